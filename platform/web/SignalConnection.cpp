/*
 * Pairs a handler's id with a weak reference to its instance, so that disconnecting neither keeps
 * the instance alive nor touches one already gone.
 */
#include "web/SignalConnection.h"

#include <glib-object.h>

struct CSignalConnection::Link {
    GWeakRef instance;
    gulong handler;
};

CSignalConnection::CSignalConnection(void* instance, const char* signal, Callback handler, void* data)
    : m_link(new Link)
{
    g_weak_ref_init(&m_link->instance, instance);
    m_link->handler = g_signal_connect(instance, signal, handler, data);
}

CSignalConnection::~CSignalConnection()
{
    // A moved-from connection has no link.
    if (!m_link)
        return;
    if (gpointer instance = g_weak_ref_get(&m_link->instance)) {
        g_signal_handler_disconnect(instance, m_link->handler);
        g_object_unref(instance);
    }
    g_weak_ref_clear(&m_link->instance);
}

CSignalConnection::CSignalConnection(CSignalConnection&&) noexcept = default;

CSignalConnection& CSignalConnection::operator=(CSignalConnection&& other) noexcept
{
    // The local's destructor disconnects the old handler; a defaulted assignment would only free
    // its link.
    CSignalConnection gone(std::move(*this));
    m_link = std::move(other.m_link);
    return *this;
}
