#pragma once

#include "resources/Dialog.h"

struct DialogTemplate;

/// A dialog laid out from a dialog template of res/, in the template's dialog units.
/// Its button with the affirmative identifier ends it, and Enter and Escape do the same.
class CResourceDialog : public CDialog {
public:
    /// Creates the dialog from template `templateId`; IsOk() is false when the template is missing.
    CResourceDialog(wxWindow* parent, int templateId);

    bool IsOk() const { return m_ok; }

    /// Creates the template's controls as children of `parent`, sized in its dialog units,
    /// and sizes `parent` to the template.
    static void CreateControls(wxWindow& parent, const DialogTemplate& dialog);

private:
    bool m_ok = false;
};
