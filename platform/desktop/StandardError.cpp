#include "desktop/StandardError.h"

#include <glib.h>

#include <clocale>

void UseLocaleCharacterSet() { std::setlocale(LC_CTYPE, ""); }

void WriteStandardError(const wxString& line)
{
    // GLib converts its own messages from UTF-8 to the locale's set this way, so the program's
    // lines and the libraries' read alike.
    g_printerr("%s\n", static_cast<const char*>(line.utf8_str()));
}
