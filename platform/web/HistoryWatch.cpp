#include "web/HistoryWatch.h"

#include <webkit2/webkit2.h>

namespace {

std::string AddressOf(WebKitWebView* view)
{
    const char* uri = webkit_web_view_get_uri(view);
    return uri != nullptr ? uri : "";
}

}  // namespace

CHistoryWatch::CHistoryWatch(WebKitWebView* view, Listener listener)
    : m_view(view),
      m_history(G_OBJECT(g_object_ref(webkit_web_view_get_back_forward_list(view)))),
      m_listener(std::move(listener))
{
    Rebase();
}

CHistoryWatch::~CHistoryWatch()
{
    if (m_check != 0)
        g_source_remove(m_check);
    if (m_entry != nullptr)
        g_object_unref(m_entry);
    g_object_unref(m_history);
}

void CHistoryWatch::OnCommitted()
{
    m_loading = false;
    m_address = AddressOf(m_view);
    Rebase();
}

// The entry the tab stands on now is where the next move is looked for from; it is held, so that
// no later entry can take its place in memory.
void CHistoryWatch::Rebase()
{
    GObject* entry = G_OBJECT(webkit_back_forward_list_get_current_item(WEBKIT_BACK_FORWARD_LIST(m_history)));
    if (entry != nullptr)
        g_object_ref(entry);
    if (m_entry != nullptr)
        g_object_unref(m_entry);
    m_entry = entry;
}

// An entry under the page's own address, as a frame's navigation adds, is taken at once for where
// the tab stands: a replaceState that follows before the check could not be told from a move.
void CHistoryWatch::OnHistoryChanged()
{
    WebKitBackForwardListItem* entry = webkit_back_forward_list_get_current_item(WEBKIT_BACK_FORWARD_LIST(m_history));
    const char* entryAddress = entry != nullptr ? webkit_back_forward_list_item_get_uri(entry) : nullptr;
    if (!m_loading && entryAddress != nullptr && m_address == entryAddress && AddressOf(m_view) == m_address)
        Rebase();
    Recheck();
}

// The address and the history change apart, in either order; both are looked at once both
// changes are in.
void CHistoryWatch::Recheck()
{
    if (m_check != 0)
        return;
    m_check = g_idle_add(
        [](gpointer data) -> gboolean {
            auto* watch = static_cast<CHistoryWatch*>(data);
            watch->m_check = 0;
            watch->Check();
            return G_SOURCE_REMOVE;
        },
        this);
}

// A navigation in the document moves the tab to another entry of its history: one added (the
// oldest may make room for it) or a step back or forward. A replaced address leaves the tab on its
// entry, and a frame's navigation gives it an entry under the page's own address, no move of the
// page's. An address asked for (a load requested, Back asked) is not reached until the entry the
// tab stands on has that address too.
void CHistoryWatch::Check()
{
    if (m_loading)
        return;
    WebKitBackForwardListItem* entry = webkit_back_forward_list_get_current_item(WEBKIT_BACK_FORWARD_LIST(m_history));
    if (entry == nullptr || G_OBJECT(entry) == m_entry)
        return;
    const char* entryAddress = webkit_back_forward_list_item_get_uri(entry);
    const std::string address = AddressOf(m_view);
    if (entryAddress == nullptr || address != entryAddress)
        return;  // the address may follow
    Rebase();
    if (address == m_address)
        return;
    m_address = address;
    m_listener(wxString::FromUTF8(address));
}
