/*
 * Opens a path and checks the descriptor itself, ending with either an open regular file and its
 * size or a reason and no descriptor.
 */
#include "desktop/RegularFile.h"

#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "res/StringTable.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CRegularFile::CRegularFile(const std::string& path)
{
    // Not blocking, so that a named pipe is found out by the check rather than waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info = {};
    if (fd < 0) {
        // Tested first, since SystemErrorText may change errno.
        m_missing = errno == ENOENT;
        m_reason = SystemErrorText(errno);
        return;
    }
    // A folder opens read-only without error, so this check is what turns it away.
    if (fstat(fd, &info) != 0)
        m_reason = SystemErrorText(errno);
    else if (S_ISDIR(info.st_mode))
        m_reason = SystemErrorText(EISDIR);
    else if (!S_ISREG(info.st_mode))
        m_reason = FindResourceString(IDS_NOT_A_REGULAR_FILE);
    if (!m_reason.empty()) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_size = static_cast<unsigned long long>(info.st_size);
}

CRegularFile::~CRegularFile()
{
    if (m_fd >= 0)
        close(m_fd);
}
