/*
 * Builds a dialog window from a template found by its identifier. The constructor creates the
 * window, has CreateControls fill it, and only then sets m_ok, so each early return leaves a
 * dialog that must not be shown. CreateControls is static and works on whatever window it is
 * given, which becomes the parent of the controls.
 */
#include "resources/ResourceDialog.h"

#include "res/DialogResource.h"
#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

wxRect DialogUnitsToPixels(const wxWindow& parent, int x, int y, int cx, int cy)
{
    return {parent.ConvertDialogToPixels(wxPoint(x, y)), parent.ConvertDialogToPixels(wxSize(cx, cy))};
}

// The template names a 9-point dialog font; the desktop's own face at that size keeps Korean legible.
wxFont TemplateFont(const DialogTemplate& dialog)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(dialog.fontPoints);
    return font;
}

}  // namespace

CResourceDialog::CResourceDialog(wxWindow* parent, int templateId)
{
    const DialogTemplate* dialog = FindDialogResource(templateId);
    if (dialog == nullptr)
        return;
    // A template without the caption flag gets no title bar, system menu or close box.
    const long style = (dialog->style & kWsCaption) != 0 ? wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX : 0;
    if (!Create(parent, dialog->caption != nullptr ? dialog->caption : L"", style))
        return;
    CreateControls(*this, *dialog);
    // Escape is mapped to the same identifier as the affirmative button, so the template needs no
    // Cancel button.
    SetAffirmativeId(IDOK);
    SetEscapeId(IDOK);
    CentreOnParent();
    m_ok = true;
}

void CResourceDialog::CreateControls(wxWindow& parent, const DialogTemplate& dialog)
{
    // The font has to be set first: dialog units are measured from the window's font, so the
    // client size and every control's rectangle below depend on it.
    parent.SetFont(TemplateFont(dialog));
    parent.SetClientSize(parent.ConvertDialogToPixels(wxSize(dialog.cx, dialog.cy)));
    wxWindow* firstTabStop = nullptr;
    for (const DialogControl& control : dialog.controls) {
        const wxRect r = DialogUnitsToPixels(parent, control.x, control.y, control.cx, control.cy);
        switch (control.kind) {
        case DialogControl::Kind::Icon: {
            // An icon control shows the icon at its natural size, whatever the template's box.
            const wxIconBundle icons = LoadIconBundle(control.iconId);
            new wxStaticBitmap(&parent, control.id, icons.GetIcon(wxSize(32, 32)), r.GetPosition());
            break;
        }
        case DialogControl::Kind::Static: {
            auto* label =
                new wxStaticText(&parent, control.id, wxString(), r.GetPosition(), r.GetSize(), wxST_NO_AUTORESIZE);
            // SetLabelText shows an ampersand as it stands, while SetLabel takes it as a mnemonic
            // marker: "A&B" reads A&B with the first and AB with the second.
            if ((control.style & kSsNoPrefix) != 0)
                label->SetLabelText(control.text);
            else
                label->SetLabel(control.text);
            break;
        }
        case DialogControl::Kind::Button: {
            auto* button = new wxButton(&parent, control.id, control.text, r.GetPosition(), r.GetSize());
            if ((control.style & kBsDefPushButton) != 0)
                button->SetDefault();
            // Only the first button in template order is remembered; it takes the focus once all
            // the controls exist. A template without buttons leaves the focus alone.
            if (firstTabStop == nullptr)
                firstTabStop = button;
            break;
        }
        }
    }
    if (firstTabStop != nullptr)
        firstTabStop->SetFocus();
}
