#pragma once

#include <wx/dialog.h>

/// A dialog of the program's, as the desktop and screen readers know dialogs: over the window
/// of its parent (the main window when it has none) and kept above it, with no minimise or
/// maximise box nor a resizing edge, and a dialog, not a frame, to screen readers.
class CDialog : public wxDialog {
public:
    CDialog() = default;
    CDialog(wxWindow* parent, const wxString& title, long style) { Create(parent, title, style); }

    /// Creates the dialog with the wx `style` given, less what a dialog of the program's has not.
    bool Create(wxWindow* parent, const wxString& title, long style);
};
