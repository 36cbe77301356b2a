#include "docview/MDIChildWndEx.h"

#include "docview/MDIFrameWndEx.h"

#include <gtk/gtk.h>

void CMDIChildWndEx::SetTitle(const wxString& title)
{
    wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>::SetTitle(title);
    if (auto* frame = dynamic_cast<CMDIFrameWndEx*>(GetMDIParentFrame()))
        frame->UpdateFrameTitle();
}

// The window and the page's scrolled frame are containers with nothing of their own to say:
// given the keyboard, either would hold it as an unnamed panel, which a screen reader announces
// as such.
void CMDIChildWndEx::SetPage(GtkWidget* page)
{
    m_page = page;
    for (GtkWidget* container = gtk_widget_get_parent(page); container != nullptr;
         container = container == GetHandle() ? nullptr : gtk_widget_get_parent(container))
        gtk_widget_set_can_focus(container, FALSE);
}

bool CMDIChildWndEx::HoldsPage(const wxWindow& window) const
{
    return m_page != nullptr && (window.GetHandle() == m_page || gtk_widget_is_ancestor(m_page, window.GetHandle()));
}

void CMDIChildWndEx::SetFocus()
{
    if (m_page == nullptr)
        wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>::SetFocus();
    else
        gtk_widget_grab_focus(m_page);
}

// The notebook gives the keyboard to the tab strip of a window activated while its tab is
// selected already, as it does when that tab is clicked again.
void CMDIChildWndEx::Activate()
{
    wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame>::Activate();
    if (m_page != nullptr)
        SetFocus();
}

void CMDIChildWndEx::EnterPage(bool backward)
{
    if (m_page == nullptr || gtk_widget_has_focus(m_page))
        SetFocus();
    else
        gtk_widget_child_focus(m_page, backward ? GTK_DIR_TAB_BACKWARD : GTK_DIR_TAB_FORWARD);
}

// A tab's frame is a wxFrame by class but a plain child widget in the toolkit: the top-level
// window's step would set window-manager hints and ask for a resize grip of a GtkWindow it does
// not have. wx's own GTK MDI child frame steps past it the same way.
void CMDIChildWndEx::GTKHandleRealized() { wxTopLevelWindowBase::GTKHandleRealized(); }
