/*
 * Checks the folders that four XDG variables name, or their defaults under the home, and points a
 * variable whose folder cannot be used at a private one. Prepare walks kFolders, WhyUnusable gives
 * a reason or an empty text, and PrivateFolder makes the replacement. The replacements share one
 * base folder, m_private, made on first need and removed by the destructor. Since the result is
 * passed on through the environment, Prepare has to run before anything reads these variables, and
 * the object has to outlive their use.
 */
#include "desktop/EngineFolders.h"

#include "desktop/StandardError.h"
#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "res/StringTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Folder {
    const char* variable;
    const char* inHome;  // where it is when the variable is not set; null: nowhere
    const char* privateName;
    bool holdsSockets;  // bus addresses name sockets in it
};

// Each privateName must differ, as PrivateFolder fails on a folder that already exists.
constexpr Folder kFolders[] = {
    {"XDG_RUNTIME_DIR", nullptr, "runtime", true},
    {"XDG_CACHE_HOME", ".cache", "cache", false},
    {"XDG_DATA_HOME", ".local/share", "data", false},
    {"XDG_CONFIG_HOME", ".config", "config", false},
};

wxString Text(int id) { return wxString(FindResourceString(id)); }

// What a D-Bus address holds as it is; every other byte is written as a %XX escape.
bool NeedsEscaping(const std::string& path)
{
    return path.find_first_not_of("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_/.\\*") !=
           std::string::npos;
}

// Compares text only. The added slash keeps "/home/u2" from counting as under "/home/u", and the
// one added to `path` lets a final ".." be found too. An empty home contains nothing.
bool IsUnder(const std::string& path, const std::string& home)
{
    return !home.empty() && path.compare(0, home.size() + 1, home + "/") == 0 &&
           (path + "/").find("/../") == std::string::npos;
}

// As `mkdir -p -m 0700`; the error of the first folder that could not be made.
int MakeFolders(const std::string& path)
{
    // For "/home/u/.cache" this makes "/home", "/home/u" and then the whole path, as substr with
    // npos takes everything. EEXIST also covers a plain file, which the caller's S_ISDIR test
    // catches.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

// Why the engine cannot use `path`; empty when it can. A folder missing under the home is made,
// as GLib makes it; one missing anywhere else is not.
wxString WhyUnusable(const std::string& path, const std::string& home, bool holdsSockets)
{
    // front() needs a non-empty path; both callers test for that first.
    if (path.front() != '/')
        return Text(IDS_NOT_ABSOLUTE_PATH);
    if (holdsSockets && NeedsEscaping(path))
        return Text(IDS_PATH_NEEDS_ESCAPING);
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT || !IsUnder(path, home))
            return SystemErrorText(errno);
        if (const int error = MakeFolders(path))
            return SystemErrorText(error);
        if (stat(path.c_str(), &info) != 0)
            return SystemErrorText(errno);
    }
    if (!S_ISDIR(info.st_mode))
        return SystemErrorText(ENOTDIR);
    // Only a folder for sockets is tested for write and search access; the others pass once they
    // are directories.
    if (holdsSockets && access(path.c_str(), W_OK | X_OK) != 0)
        return SystemErrorText(errno);
    return wxString();
}

std::string Home()
{
    const char* home = std::getenv("HOME");
    std::string path = home != nullptr ? home : "";
    // "/home/u//" becomes "/home/u", so that one slash can be appended. A relative home or "/"
    // counts as none.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return !path.empty() && path.front() == '/' && path != "/" ? path : std::string();
}

// A non-zero result ends the nftw walk at the first entry that cannot be removed.
int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return std::remove(path) == 0 ? 0 : -1; }

}  // namespace

CEngineFolders::~CEngineFolders()
{
    // FTW_DEPTH visits a folder after its contents, since only an empty one can be removed.
    // FTW_PHYS removes symbolic links themselves instead of following them.
    if (!m_private.empty())
        nftw(m_private.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool CEngineFolders::Prepare()
{
    const std::string home = Home();
    for (const Folder& folder : kFolders) {
        const char* value = std::getenv(folder.variable);
        // An empty variable counts as not set.
        const bool set = value != nullptr && *value != '\0';
        const std::string path =
            set ? value : (folder.inHome != nullptr && !home.empty() ? home + "/" + folder.inHome : "");
        const wxString why = path.empty() ? Text(IDS_VARIABLE_NOT_SET) : WhyUnusable(path, home, folder.holdsSockets);
        // A usable default leaves its variable unset.
        if (why.empty())
            continue;
        const wxString which = set ? wxString::Format("%s=%s", folder.variable, wxString::FromUTF8(value))
                                   : wxString::FromUTF8(path.empty() ? folder.variable : path);
        std::string failure;
        const std::string replacement = PrivateFolder(folder.privateName, failure);
        if (replacement.empty()) {
            WriteStandardError(wxString::Format("ORVANTE: %s: %s; ", which, why) +
                               wxString::Format(Text(IDS_PRIVATE_FOLDER_FAILED), wxString::FromUTF8(failure)));
            // Variables replaced in earlier rounds keep their new values.
            return false;
        }
        // Without a runtime folder, as under su or ssh, the program's own is what it should be.
        if (!path.empty())
            WriteStandardError(wxString::Format("ORVANTE: %s: %s; ", which, why) +
                               wxString::Format(Text(IDS_PRIVATE_FOLDER_USED), wxString::FromUTF8(replacement)));
        setenv(folder.variable, replacement.c_str(), 1);
    }
    return true;
}

std::string CEngineFolders::PrivateFolder(const char* name, std::string& why)
{
    if (m_private.empty()) {
        const char* temporary = std::getenv("TMPDIR");
        // The empty home means a missing TMPDIR is not created. It is held to the socket rules
        // because the runtime folder may be placed in it.
        const bool usable = temporary != nullptr && *temporary != '\0' && WhyUnusable(temporary, "", true).empty();
        const std::string base = usable ? temporary : "/tmp";
        std::string pattern = base + "/orvante-XXXXXX";
        // mkdtemp fills in the X's in place and creates the folder with mode 0700.
        if (mkdtemp(pattern.data()) == nullptr) {
            why = base + ": " + SystemErrorText(errno).utf8_string();
            return std::string();
        }
        // Set only on success, so the destructor removes nothing that was not made here.
        m_private = pattern;
    }
    const std::string folder = m_private + "/" + name;
    if (mkdir(folder.c_str(), 0700) != 0) {
        why = folder + ": " + SystemErrorText(errno).utf8_string();
        return std::string();
    }
    return folder;
}
