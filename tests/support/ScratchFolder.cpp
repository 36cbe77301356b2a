/*
 * Creates a uniquely named folder on disk, fills it with fixtures on request and clears it away on
 * destruction. The constructor settles m_path, and At builds the paths that File, Pipe and
 * DeadSocket create. Mount lays a tmpfs over the same path, hiding entries made before it, so the
 * destructor has to detach that before it can delete the folder.
 */
#include "ScratchFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

ScratchFolder::ScratchFolder(const std::string& purpose)
{
    std::string path = (std::filesystem::temp_directory_path() / ("orvante-" + purpose + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer.
    if (mkdtemp(path.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "no scratch folder " + path);
    m_path = path;
}

ScratchFolder::~ScratchFolder()
{
    if (m_path.empty())
        return;
    // A mount point cannot be removed, so this comes first; MNT_DETACH works even while files
    // there are open.
    if (m_mounted)
        umount2(m_path.c_str(), MNT_DETACH);
    // A test may have taken the write bit off the folder or files in it.
    std::error_code ignored;
    chmod(m_path.c_str(), 0700);
    std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchFolder::At(const std::string& name) const { return m_path + "/" + name; }

std::string ScratchFolder::File(const std::string& name, mode_t mode) const
{
    const std::string path = At(name);
    std::ofstream(path).flush();
    // The mode given at creation is cut by the umask; chmod sets it exactly.
    chmod(path.c_str(), mode);
    return path;
}

std::string ScratchFolder::Pipe(const std::string& name) const
{
    const std::string path = At(name);
    mkfifo(path.c_str(), 0644);
    return path;
}

std::string ScratchFolder::DeadSocket(const std::string& name) const
{
    const std::string path = At(name);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Bound and closed unheard: the file stays, and connecting to it is refused.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    return path;
}

bool ScratchFolder::Mount(const std::string& options)
{
    if (m_mounted || mount("tmpfs", m_path.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return false;
    m_mounted = true;
    return true;
}
