#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

/// The application's message box: the application title as caption, warning icon by default.
int AfxMessageBox(const wxString& text, long style = wxOK | wxICON_EXCLAMATION, wxWindow* parent = nullptr);
