#include "resources/Dialog.h"

#include <gtk/gtk.h>
#include <wx/app.h>

bool CDialog::Create(wxWindow* parent, const wxString& title, long style)
{
    // wx makes a dialog transient for the window of its parent only.
    if (parent == nullptr)
        parent = wxTheApp->GetTopWindow();
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          style & ~(wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)))
        return false;
    // wx makes its dialogs of a plain GTK window, which screen readers are told is a frame;
    // GTK's own dialogs say they are dialogs.
    atk_object_set_role(gtk_widget_get_accessible(GetHandle()), ATK_ROLE_DIALOG);
    return true;
}
