#pragma once

#include <memory>

/// One handler connected to a GObject's signal for as long as this object lives: it is
/// disconnected when this goes, unless the instance has gone first. Every native signal the web
/// wing handles is held by one, kept by the object its handler's data points to, so a handler
/// can never run on data that is gone.
class CSignalConnection {
public:
    using Callback = void (*)();  // GCallback, as G_CALLBACK() makes it

    CSignalConnection(void* instance, const char* signal, Callback handler, void* data);
    ~CSignalConnection();
    CSignalConnection(CSignalConnection&&) noexcept;
    CSignalConnection& operator=(CSignalConnection&&) noexcept;
    CSignalConnection(const CSignalConnection&) = delete;
    CSignalConnection& operator=(const CSignalConnection&) = delete;

private:
    struct Link;  // kept in place: GLib holds the address of its weak reference
    std::unique_ptr<Link> m_link;
};
