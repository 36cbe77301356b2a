#pragma once

#include <string>

/// The runtime folder and the cache, data and configuration homes, checked before GLib, GTK or
/// WebKit read them. WebKit's sandbox binds folders under each into every web process and its
/// D-Bus proxies, and ends the program when one cannot be bound: a file where a folder should
/// be, a folder that is missing, a runtime folder it cannot write or whose path a bus address
/// escapes (the sandbox takes the escaped path as it stands). With no runtime folder at all,
/// GLib puts the runtime's sockets in the cache home, under the home's own path.
class CEngineFolders {
public:
    CEngineFolders() = default;
    /// Removes the private folder, with whatever the engine left in it.
    ~CEngineFolders();
    CEngineFolders(const CEngineFolders&) = delete;
    CEngineFolders& operator=(const CEngineFolders&) = delete;

    /// Makes each folder one the engine can use: a missing folder under the home is made; one
    /// that cannot serve is replaced, for this run, by a folder of the program's own (mode 0700)
    /// in a private folder, saying so on standard error unless the runtime folder was simply
    /// not set. False, said on standard error, when no private folder can be made.
    bool Prepare();

private:
    /// The folder `name` in the private folder, made on first use; empty, with what went wrong
    /// in `why`, when it cannot be made.
    std::string PrivateFolder(const char* name, std::string& why);

    std::string m_private;
};
