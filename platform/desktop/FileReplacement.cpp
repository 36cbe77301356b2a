#include "desktop/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMostLinks = 40;  // the kernel's own limit on the links of one path

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links ends; the path itself when it names no link. A link whose
// file is not there yet leads to where that file is to be made.
std::string FollowLinks(std::string path, int& error)
{
    for (int hops = 0; hops < kMostLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return path;
        if (static_cast<std::size_t>(length) == sizeof target) {
            error = ENAMETOOLONG;
            return path;
        }
        const std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    error = ELOOP;
    return path;
}

int WriteAll(int fd, std::string_view contents)
{
    for (std::size_t done = 0; done < contents.size();) {
        const ssize_t n = pwrite(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// A short hidden name beside the target: the target's own name may be as long as a name can be.
// The file is made with the usual mode of a new file; an existing file's mode comes later.
int CreateTemporary(const std::string& folder, std::string& path)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/.orv";
        for (int i = 0; i < 8; ++i)
            path += kLetters[pick(random)];
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

CFileReplacement::CFileReplacement(const std::string& path)
{
    m_target = FollowLinks(path, m_error);
    if (m_error != 0)
        return;
    if (stat(m_target.c_str(), &m_info) == 0)
        m_exists = true;
    else if (errno != ENOENT)
        m_error = errno;
}

int CFileReplacement::Write(std::string_view contents) const
{
    if (m_error != 0)
        return m_error;
    if (const int refused = CheckWritable())
        return refused;
    // A file with several names keeps them all only when written in place.
    if (m_exists && S_ISREG(m_info.st_mode) && m_info.st_nlink > 1)
        return WriteInPlace(contents);
    return WriteBeside(contents);
}

int CFileReplacement::CheckWritable() const
{
    if (!m_exists)
        return 0;
    if (S_ISDIR(m_info.st_mode))
        return EISDIR;
    // A file no one may write was made so on purpose; root keeps to that as well.
    if ((m_info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    // The rename would replace a file that may not be written whenever its folder may be. The
    // effective identity decides, as it does for the write itself.
    return faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int CFileReplacement::WriteInPlace(std::string_view contents) const
{
    const int fd = open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const auto size = static_cast<off_t>(contents.size());
    // Room for the new contents first, so that a full file system refuses before a byte changes.
    int error = 0;
    if (size > 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP)
        error = errno;
    if (error == 0)
        error = WriteAll(fd, contents);
    if (error == 0 && ftruncate(fd, size) != 0)
        error = errno;
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int CFileReplacement::WriteBeside(std::string_view contents) const
{
    std::string temporary;
    const int fd = CreateTemporary(FolderOf(m_target), temporary);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, contents);
    if (error == 0 && m_exists)
        error = TakeIdentity(fd);
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    // The rename replaces the old file in one step or not at all.
    if (error == 0 && std::rename(temporary.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temporary.c_str());
    return error;
}

// On the descriptor, before the file takes the target's name: under that name it never shows
// another owner or mode.
int CFileReplacement::TakeIdentity(int fd) const
{
    // Only root may give a file away, and anyone may keep a group of their own; where neither
    // is allowed the file becomes the saver's, as a new one would.
    [[maybe_unused]] const bool owned =
        fchown(fd, m_info.st_uid, m_info.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), m_info.st_gid) == 0;
    // After the owner, whose change clears the set-user and set-group bits.
    return fchmod(fd, m_info.st_mode & 07777) == 0 ? 0 : errno;
}
