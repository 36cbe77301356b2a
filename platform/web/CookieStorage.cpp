#include "web/CookieStorage.h"

#include "desktop/RegularFile.h"
#include "desktop/StandardError.h"
#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "res/StringTable.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first 16 bytes of every SQLite database, its terminating NUL included.
constexpr char kSqliteHeader[] = "SQLite format 3";

// libsoup hands the file to SQLite, which takes an empty one as a new database and refuses
// anything else that does not begin with its header: each of WebKit's cookie queries then fails
// with a warning, and no cookie is kept in that run or any later one.
bool IsNoDatabase(const std::string& path)
{
    struct stat info = {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const CRegularFile file(path);
    if (file.Descriptor() < 0 || file.Size() == 0)
        return false;
    char head[sizeof kSqliteHeader] = {};
    std::size_t length = 0;
    while (length < sizeof head) {
        const ssize_t n = read(file.Descriptor(), head + length, sizeof head - length);
        if (n > 0)
            length += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    return length < sizeof head || std::memcmp(head, kSqliteHeader, sizeof head) != 0;
}

// Beside `path`, with the day's date; a second one set aside on the same day gets "-2", and so on.
std::string SetAsideName(const std::string& path)
{
    GDateTime* now = g_date_time_new_now_local();
    gchar* date = g_date_time_format(now, "%Y-%m-%d");
    g_date_time_unref(now);
    const std::string base = path + ".damaged-" + date;
    g_free(date);
    std::string name = base;
    struct stat info = {};
    for (int n = 2; lstat(name.c_str(), &info) == 0; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

void Report(const std::string& path, const wxString& what)
{
    gchar* name = g_filename_display_name(path.c_str());
    WriteStandardError(wxString::Format("ORVANTE: %s: %s", wxString::FromUTF8(name), what));
    g_free(name);
}

}  // namespace

std::string CookieDatabaseIn(const std::string& folder)
{
    const std::string path = folder + "/cookies.sqlite";
    if (!IsNoDatabase(path))
        return path;
    const std::string aside = SetAsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        Report(path, wxString::Format(FindResourceString(IDS_COOKIES_NOT_SET_ASIDE), SystemErrorText(errno)));
        return std::string();
    }
    gchar* asideName = g_filename_display_basename(aside.c_str());
    Report(path, wxString::Format(FindResourceString(IDS_COOKIES_SET_ASIDE), wxString::FromUTF8(asideName)));
    g_free(asideName);
    return path;
}
