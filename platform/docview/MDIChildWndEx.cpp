#include "docview/MDIChildWndEx.h"

#include "docview/MDIFrameWndEx.h"

void CMDIChildWndEx::SetTitle(const wxString& title)
{
    wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>::SetTitle(title);
    if (auto* frame = dynamic_cast<CMDIFrameWndEx*>(GetMDIParentFrame()))
        frame->UpdateFrameTitle();
}
