#include "web/WarmWebProcess.h"

#include <webkit2/webkit2.h>

#include <cstring>
#include <utility>

namespace {

WebKitWebView* g_waiting = nullptr;     // the hidden view that holds the process started ahead
PageLanguages g_waitingLanguages;       // the languages of the next tab, for the idle moment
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

gboolean StartNow(gpointer)
{
    g_startPending = false;
    if (g_waiting == nullptr) {
        g_waiting =
            WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_context(WebContextFor(g_waitingLanguages))));
        webkit_web_view_load_uri(g_waiting, "about:blank");
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

// A GLib idle source, not the toolkit's CallAfter: that one runs later, and measured, it held
// the first page's own request up.
void StartWebProcessAhead(const PageLanguages& languages)
{
    if (g_waiting != nullptr || g_startPending)
        return;
    g_waitingLanguages = languages;
    g_startPending = true;
    g_idle_add(StartNow, nullptr);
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
