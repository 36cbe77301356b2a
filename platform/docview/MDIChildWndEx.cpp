#include "docview/MDIChildWndEx.h"

#include "docview/MDIFrameWndEx.h"

void CMDIChildWndEx::SetTitle(const wxString& title)
{
    wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>::SetTitle(title);
    if (auto* frame = dynamic_cast<CMDIFrameWndEx*>(GetMDIParentFrame()))
        frame->UpdateFrameTitle();
}

// A tab's frame is a wxFrame by class but a plain child widget in the toolkit: the top-level
// window's step would set window-manager hints and ask for a resize grip of a GtkWindow it does
// not have. wx's own GTK MDI child frame steps past it the same way.
void CMDIChildWndEx::GTKHandleRealized() { wxTopLevelWindowBase::GTKHandleRealized(); }
