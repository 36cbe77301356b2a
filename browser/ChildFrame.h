#pragma once

#include "docview/MDIChildWndEx.h"

/// The window of one document: a tab of the main frame holding exactly one view. It handles
/// no command of its own.
class CChildFrame : public CMDIChildWndEx {
private:
    wxDECLARE_DYNAMIC_CLASS(CChildFrame);
};
