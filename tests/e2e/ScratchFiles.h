#pragma once

#include <sys/types.h>

#include <string>

/// A scratch folder holding files with awkward names and kinds, for command lines and the
/// program's environment; removed with everything in it.
class ScratchFiles {
public:
    ScratchFiles();
    ~ScratchFiles();
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    /// An empty file of `mode`.
    std::string File(const std::string& name, mode_t mode = 0644) const;
    /// A named pipe.
    std::string Pipe(const std::string& name) const;
    /// A unix socket that nobody listens on any more.
    std::string DeadSocket(const std::string& name) const;
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};
