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

// A control at least as tall as a line of its own text, grown about its middle: dialog units
// come from the font's Latin letters, and a line of Hangul stands taller.
wxRect FitToText(wxWindow& control, wxRect rect)
{
    const int missing = control.GetBestSize().y - rect.height;
    if (missing <= 0)
        return rect;
    rect.y -= missing / 2;
    rect.height += missing;
    control.SetSize(rect);
    return rect;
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

// The window is as large as its template, or larger where a control grew for its text; that
// is its least size too, which a bar that holds the template is given as its band's.
void CResourceDialog::CreateControls(wxWindow& parent, const DialogTemplate& dialog)
{
    parent.SetFont(TemplateFont(dialog));
    wxRect bounds(parent.ConvertDialogToPixels(wxSize(dialog.cx, dialog.cy)));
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
            if ((control.style & kSsNoPrefix) != 0)
                label->SetLabelText(control.text);
            else
                label->SetLabel(control.text);
            bounds.Union(FitToText(*label, r));
            break;
        }
        case DialogControl::Kind::Button: {
            auto* button = new wxButton(&parent, control.id, control.text, r.GetPosition(), r.GetSize());
            if ((control.style & kBsDefPushButton) != 0)
                button->SetDefault();
            if (firstTabStop == nullptr)
                firstTabStop = button;
            bounds.Union(FitToText(*button, r));
            break;
        }
        }
    }
    parent.SetClientSize(bounds.GetSize());
    parent.SetMinClientSize(bounds.GetSize());
    if (firstTabStop != nullptr)
        firstTabStop->SetFocus();
}
