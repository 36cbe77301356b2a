#include "desktop/StandardError.h"

#include <glib.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// What the C library calls ASCII, the set of its plain C and POSIX locales.
constexpr char kAscii[] = "ANSI_X3.4-1968";
constexpr char kUtf8Locale[] = "C.UTF-8";

}  // namespace

void UseLocaleCharacterSet()
{
    std::setlocale(LC_CTYPE, "");
    // As Python does (PEP 538): a set that would turn every syllable into "?" gives way to UTF-8,
    // which differs from ASCII in nothing ASCII holds. The environment carries it to the web
    // processes, whose libraries write on the same standard error; wx takes file names as UTF-8
    // under either. A user's LC_ALL still decides for those processes.
    if (std::strcmp(nl_langinfo(CODESET), kAscii) == 0 && std::setlocale(LC_CTYPE, kUtf8Locale) != nullptr)
        setenv("LC_CTYPE", kUtf8Locale, 1);
}

void WriteStandardError(const wxString& line)
{
    // GLib converts its own messages from UTF-8 to the locale's set this way, so the program's
    // lines and the libraries' read alike.
    g_printerr("%s\n", static_cast<const char*>(line.utf8_str()));
}
