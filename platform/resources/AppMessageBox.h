#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

/// The application's message box: the application title as caption, warning icon by default.
/// A run of more than 120 characters without a space (a long path) is shown with its middle
/// left out, so that the box stays on screen.
int AfxMessageBox(const wxString& text, long style = wxOK | wxICON_EXCLAMATION, wxWindow* parent = nullptr);
