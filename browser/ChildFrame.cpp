/*
 * Registers the tab window class with wxWidgets for creation at run time.
 */
#include "browser/ChildFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(CChildFrame, wxAuiMDIChildFrame);
