#pragma once

#include <wx/string.h>

/// Gives the program `name` as its application name (GLib's), which screen readers announce it
/// by. The program name, which the desktop finds its entry and windows by, stays as it is. Call
/// it once the toolkit has started.
void NameAccessibleApplication(const wxString& name);
