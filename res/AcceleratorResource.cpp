#include "res/AcceleratorResource.h"

#include "res/Resource.h"

const std::vector<AcceleratorEntry>& GetAcceleratorResource(int id)
{
    using A = AcceleratorEntry;
    static const std::vector<AcceleratorEntry> mainFrame = {
        {A::Ctrl, 'N', ID_FILE_NEW},           {A::Ctrl, 'O', ID_FILE_OPEN},
        {A::Ctrl, 'S', ID_FILE_SAVE},          {A::Ctrl, 'P', ID_FILE_PRINT},
        {A::Ctrl, 'Z', ID_EDIT_UNDO},          {A::Ctrl, 'X', ID_EDIT_CUT},
        {A::Ctrl, 'C', ID_EDIT_COPY},          {A::Ctrl, 'V', ID_EDIT_PASTE},
        {A::Alt, A::VK_BACK, ID_EDIT_UNDO},    {A::Shift, A::VK_DELETE, ID_EDIT_CUT},
        {A::Ctrl, A::VK_INSERT, ID_EDIT_COPY}, {A::Shift, A::VK_INSERT, ID_EDIT_PASTE},
        {A::None, A::VK_F6, ID_NEXT_PANE},     {A::Shift, A::VK_F6, ID_PREV_PANE},
    };
    static const std::vector<AcceleratorEntry> none;
    return id == IDR_MAIN_FRAME ? mainFrame : none;
}
