#pragma once

#include <sys/types.h>

#include <string>

/// A private folder under the temporary directory, for one test: whatever is made in it or
/// mounted on it goes with it, also when the test fails half way.
class ScratchFolder {
public:
    /// `purpose` names the folder (orvante-<purpose>-XXXXXX), for whoever finds it.
    explicit ScratchFolder(const std::string& purpose = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    /// The path of `name` in the folder, made or not.
    std::string At(const std::string& name) const;

    /// An empty file of `mode`.
    std::string File(const std::string& name, mode_t mode = 0644) const;
    /// A named pipe.
    std::string Pipe(const std::string& name) const;
    /// A unix socket that nobody listens on any more.
    std::string DeadSocket(const std::string& name) const;

    /// Mounts a tmpfs with `options` ("size=64k") on the folder, which needs root; it is
    /// unmounted before the folder goes. False when the mount failed.
    bool Mount(const std::string& options);

private:
    std::string m_path;
    bool m_mounted = false;
};
