#include "web/WarmWebProcess.h"

#include "desktop/Trace.h"

#include <webkit2/webkit2.h>
#include <wx/log.h>

#include <cstring>
#include <utility>

namespace {

WebKitWebView* g_waiting = nullptr;     // the hidden view that holds the process started ahead
PageLanguages g_waitingLanguages;       // the languages of the next tab, for the idle moment
std::string g_waitingFirstPage;         // the next tab's first address, for the idle moment
WebKitWebContext* g_context = nullptr;  // while a view is made: the context it is made in
WebKitWebView* g_relative = nullptr;    // while a view is made: the view it is made related to
bool g_startPending = false;            // an idle moment is awaited to start one
GObject* (*g_construct)(GType, guint, GObjectConstructParam*) = nullptr;  // WebKit's own

// wxWidgets makes its view with a bare webkit_web_view_new(); the view's context and relative
// are construct-only properties, so they are set here, on their way into WebKit's constructor.
// A related view is made in its relative's context, and WebKit will have no context beside it.
GObject* ConstructInContext(GType type, guint count, GObjectConstructParam* params)
{
    const char* const property = g_relative != nullptr ? "related-view" : "web-context";
    GObject* const value = g_relative != nullptr ? G_OBJECT(g_relative) : G_OBJECT(g_context);
    for (guint i = 0; value != nullptr && i < count; ++i)
        if (std::strcmp(g_param_spec_get_name(params[i].pspec), property) == 0)
            g_value_set_object(params[i].value, value);
    return g_construct(type, count, params);
}

#if ORVANTE_WEBKIT_CONNECTS_AHEAD
gboolean RefuseEveryNavigation(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType, gpointer)
{
    webkit_policy_decision_ignore(decision);
    return TRUE;
}
#endif

gboolean StartNow(gpointer)
{
    g_startPending = false;
    if (g_waiting == nullptr) {
        g_waiting =
            WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_context(WebContextFor(g_waitingLanguages))));
#if ORVANTE_WEBKIT_CONNECTS_AHEAD
        // On libsoup 3, WebKit has its network process connect (TCP and TLS, no request) to the
        // host of every address a view is asked to load, before the navigation is decided; that
        // connection stays open, idle, for the next request to the host. Refused, the load sends
        // nothing and the view stays blank, so the next tab's first request finds its host's
        // connection made, whereas a preconnect hint in a page only came from the web process,
        // too late for that tab. On libsoup 2 WebKit connects only for a request.
        if (!g_waitingFirstPage.empty()) {
            g_signal_connect(g_waiting, "decide-policy", G_CALLBACK(RefuseEveryNavigation), nullptr);
            webkit_web_view_load_uri(g_waiting, g_waitingFirstPage.c_str());
            wxLogTrace(kTraceMask, "web process started ahead, connecting to %s", g_waitingFirstPage);
            return G_SOURCE_REMOVE;
        }
#endif
        webkit_web_view_load_uri(g_waiting, "about:blank");
        wxLogTrace(kTraceMask, "web process started ahead");
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

// A GLib idle source, not the toolkit's CallAfter: that one runs later, and measured, it held
// the first page's own request up.
void StartWebProcessAhead(const PageLanguages& languages, const std::string& firstPage)
{
    if (g_waiting != nullptr || g_startPending)
        return;
    g_waitingLanguages = languages;
    g_waitingFirstPage = firstPage;
    g_startPending = true;
    g_idle_add(StartNow, nullptr);
}

void StartNetworkProcessAhead([[maybe_unused]] const std::string& host)
{
#if ORVANTE_WEBKIT_CONNECTS_AHEAD
    // Measured over a delayed link: with the network process started only by the first tab's
    // load, the connection made ahead was still being made when the next tab asked, which then
    // made one of its own; on libsoup 2, where nothing connects ahead, this gained nothing.
    webkit_web_context_prefetch_dns(webkit_web_context_get_default(), host.c_str());
    wxLogTrace(kTraceMask, "network process started ahead");
#endif
}

void TakeOverWebProcess(WebKitWebContext* context, const std::function<void()>& makeView)
{
    WebKitWebView* warmed = g_waiting != nullptr && webkit_web_view_get_context(g_waiting) == context
                                ? std::exchange(g_waiting, nullptr)
                                : nullptr;
    auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    if (viewClass->constructor != ConstructInContext) {
        g_construct = viewClass->constructor;
        viewClass->constructor = ConstructInContext;
    }
    g_context = context;
    g_relative = warmed;
    makeView();
    g_context = nullptr;
    g_relative = nullptr;
    if (warmed != nullptr) {
        gtk_widget_destroy(GTK_WIDGET(warmed));
        g_object_unref(warmed);
    }
}
