#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxWindow;

/// The application's message box: the application title as caption, warning icon by default.
/// A run of more than 120 characters without a space (a long path) is shown with its middle
/// left out, so that the box stays on screen.
int AfxMessageBox(const wxString& text, long style = wxOK | wxICON_EXCLAMATION, wxWindow* parent = nullptr);
/// The same with a headline and, below it in the toolkit's smaller text, the sentence that says
/// why or what now.
int AfxMessageBox(const wxString& headline, const wxString& details, long style = wxOK | wxICON_EXCLAMATION,
                  wxWindow* parent = nullptr);
