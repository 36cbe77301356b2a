#pragma once

#include <wx/string.h>

/// The session bus that DBUS_SESSION_BUS_ADDRESS names, checked before GLib, GTK or WebKit read
/// it. WebKit's sandbox binds the folder of a unix socket path, as the address writes it, into each
/// web process and ends the program when no such folder is there; GLib, given no bus at all,
/// starts one with dbus-launch, which outlives the program.
class CSessionBus {
public:
    /// Why `address` names no usable bus; empty when it does, or when its transport cannot be
    /// checked cheaply (an abstract socket, TCP, anything but a unix socket path), which is kept.
    static wxString WhyUnusable(const char* address);

    /// Drops an unusable address from the environment, saying so once on standard error. Where no
    /// usable address is left and none is found in the runtime folder either, the program goes
    /// without a bus; none is ever started for it. Call after CEngineFolders::Prepare, which
    /// settles the runtime folder.
    static void KeepUsableOnly();
};
