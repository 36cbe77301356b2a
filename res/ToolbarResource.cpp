/*
 * Describes the main toolbar's button size and item order, and returns it by identifier.
 */
#include "res/ToolbarResource.h"

#include "res/Resource.h"

const ToolbarResource& GetToolbarResource(int id)
{
    // The eight commands must keep the order of the images from FindToolbarImages, which skip
    // separators: Cut is item 4 but image 3, counting from 0.
    static const ToolbarResource mainFrame = {1,
                                              16,
                                              15,
                                              {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT,
                                               ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT}};
    static const ToolbarResource none;
    return id == IDR_MAIN_FRAME ? mainFrame : none;
}
