#pragma once

#include <wx/defs.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

/// A document window shown as a tab of the main frame.
using CMDIChildWndEx = wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>;
