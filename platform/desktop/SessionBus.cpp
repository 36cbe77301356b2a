#include "desktop/SessionBus.h"

#include "desktop/PercentEncoding.h"
#include "desktop/StandardError.h"
#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "res/StringTable.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport at all, which GLib refuses at once instead of starting a bus.
constexpr char kNoBus[] = "disabled:";

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Whether something listens on the unix socket at `path`; the error why not otherwise.
int ConnectError(const std::string& path)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0)
        return errno;
    if (!S_ISSOCK(info.st_mode))
        return ENOTSOCK;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return errno;
    const int error = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    close(fd);
    // A full backlog is a bus that is busy, not one that is gone.
    return error == EAGAIN ? 0 : error;
}

// The folder of a socket path, its last "/" included.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Why one entry of an address ("transport:key=value,...") cannot be used; empty when it can or
// cannot be told.
wxString WhyEntryUnusable(const std::string& entry)
{
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos || colon == 0)
        return FindResourceString(IDS_BUS_ADDRESS_UNREADABLE);
    std::string path, written;
    for (const std::string& pair : Split(entry.substr(colon + 1), ',')) {
        // A transport with no keys at all ("disabled:").
        if (pair.empty() && colon + 1 == entry.size())
            continue;
        const std::size_t equals = pair.find('=');
        std::string value;
        if (equals == std::string::npos || equals == 0 || !DecodePercentEscapes(pair.substr(equals + 1), value))
            return FindResourceString(IDS_BUS_ADDRESS_UNREADABLE);
        if (pair.compare(0, equals, "path") == 0) {
            path = value;
            written = pair.substr(equals + 1);
        }
    }
    if (entry.compare(0, colon, "unix") != 0 || path.empty())
        return wxString();
    // WebKit's sandbox binds the socket's folder as the address writes it, escapes and all, and
    // ends the program when no folder has that name.
    if (FolderOf(written) != FolderOf(path))
        return FindResourceString(IDS_BUS_FOLDER_ESCAPED);
    const int error = ConnectError(path);
    if (error == ENOTSOCK)
        return FindResourceString(IDS_NOT_A_SOCKET);
    return error == 0 ? wxString() : SystemErrorText(error);
}

}  // namespace

wxString CSessionBus::WhyUnusable(const char* address)
{
    // A client tries the entries in turn: the address is usable while one of them may be.
    wxString reason;
    for (const std::string& entry : Split(address, ';')) {
        const wxString why = WhyEntryUnusable(entry);
        if (why.empty())
            return why;
        if (reason.empty())
            reason = why;
    }
    return reason;
}

void CSessionBus::KeepUsableOnly()
{
    if (const char* address = std::getenv(kVariable)) {
        const wxString reason = WhyUnusable(address);
        if (reason.empty())
            return;
        WriteStandardError(wxString::Format("ORVANTE: %s=%s: %s; %s", kVariable, wxString::FromUTF8(address), reason,
                                            wxString(FindResourceString(IDS_SESSION_BUS_DROPPED))));
    }
    // GLib looks in the runtime folder next and, finding no bus there either, starts one with
    // dbus-launch, which outlives the program, starts an accessibility bus beside it and, in a
    // home it cannot write, holds each web view back by three seconds.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && ConnectError(std::string(runtime) + "/bus") == 0)
        unsetenv(kVariable);
    else
        setenv(kVariable, kNoBus, 1);
}
