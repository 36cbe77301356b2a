#pragma once

#include <wx/string.h>

/// Installs the desktop entry and the icons of the application for the current user (under
/// XDG_DATA_HOME), starting `executable`; false when a file could not be written.
bool RegisterDesktopEntry(const wxString& executable);

/// Removes what RegisterDesktopEntry installed; false when a file could not be removed.
bool UnregisterDesktopEntry();

/// The application's name as its desktop entry gives it in the session's language ("오르반테" in a
/// Korean session, "ORVANTE" otherwise); empty when the entry has none.
wxString DesktopEntryName();
