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
    // Ctrl+Tab, Ctrl+PageDown and Ctrl+F6 go to the next document window, with Shift or PageUp to
    // the one before; Alt+Left, Alt+Right and F5 are the browser's Back, Forward and Reload;
    // Ctrl+Shift+B puts the two editions side by side and back.
    static const std::vector<AcceleratorEntry> platform = {
        {A::Ctrl, A::VK_TAB, SC_NEXTWINDOW},      {A::Ctrl | A::Shift, A::VK_TAB, SC_PREVWINDOW},
        {A::Ctrl, A::VK_NEXT, SC_NEXTWINDOW},     {A::Ctrl, A::VK_PRIOR, SC_PREVWINDOW},
        {A::Ctrl, A::VK_F6, SC_NEXTWINDOW},       {A::Ctrl | A::Shift, A::VK_F6, SC_PREVWINDOW},
        {A::Alt, A::VK_LEFT, ID_NAVIGATE_BACK},   {A::Alt, A::VK_RIGHT, ID_NAVIGATE_FORWARD},
        {A::None, A::VK_F5, ID_NAVIGATE_REFRESH}, {A::Ctrl | A::Shift, 'B', ID_WINDOW_SIDE_BY_SIDE},
    };
    static const std::vector<AcceleratorEntry> none;
    switch (id) {
    case IDR_MAIN_FRAME: return mainFrame;
    case IDR_PLATFORM_KEYS: return platform;
    default: return none;
    }
}
