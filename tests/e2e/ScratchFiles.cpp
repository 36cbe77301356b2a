/*
 * Makes a uniquely named folder under /tmp and puts entries of different kinds in it, returning
 * full paths that hold only until the destructor deletes the folder.
 */
#include "ScratchFiles.h"

#include <cstdlib>
#include <fstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

ScratchFiles::ScratchFiles()
{
    // mkdtemp writes the unique name over the X's, so it needs a writable array.
    char name[] = "/tmp/orvante-arguments-XXXXXX";
    m_folder = mkdtemp(name);
}

ScratchFiles::~ScratchFiles() { std::system(("rm -rf '" + m_folder + "'").c_str()); }

std::string ScratchFiles::File(const std::string& name, mode_t mode) const
{
    const std::string path = m_folder + "/" + name;
    std::ofstream(path).flush();
    // Creation is subject to the umask; chmod is not, so the file gets exactly `mode`.
    chmod(path.c_str(), mode);
    return path;
}

std::string ScratchFiles::Pipe(const std::string& name) const
{
    const std::string path = m_folder + "/" + name;
    mkfifo(path.c_str(), 0644);
    return path;
}

std::string ScratchFiles::DeadSocket(const std::string& name) const
{
    const std::string path = m_folder + "/" + name;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // copy() adds no terminator; the byte held back stays zero from the initialisation.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Bound and closed unheard: the file stays, and connecting to it is refused.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    return path;
}
