#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>

/// Replaces a file's contents and keeps what makes it the user's file: its mode, its owner
/// where the caller may keep it, the symbolic links that lead to it and its other hard links.
/// The new contents take the file's place in one step, or the file stays as it was; a file
/// that no one may write is never replaced, not even by root.
class CFileReplacement {
public:
    /// Prepares to replace the file at `path`; symbolic links are followed to the file itself.
    explicit CFileReplacement(const std::string& path);

    /// Writes `contents` in place of the file's: 0, or the errno value that stopped it.
    int Write(std::string_view contents) const;

private:
    int CheckWritable() const;
    int WriteInPlace(std::string_view contents) const;
    int WriteBeside(std::string_view contents) const;
    int TakeIdentity(int fd) const;

    std::string m_target;
    struct stat m_info = {};
    bool m_exists = false;
    int m_error = 0;
};
