#include "web/WarmWebProcess.h"

#include <webkit2/webkit2.h>

#include <cstring>
#include <utility>

namespace {

WebKitWebView* g_waiting = nullptr;   // the hidden view that holds the process started ahead
WebKitWebView* g_relative = nullptr;  // while a view is made: the view it is made related to
GObject* (*g_construct)(GType, guint, GObjectConstructParam*) = nullptr;  // WebKit's own

// wxWidgets makes its view with a bare webkit_web_view_new(); the view's relative is a
// construct-only property, so it is set here, on its way into WebKit's constructor.
GObject* ConstructRelated(GType type, guint count, GObjectConstructParam* params)
{
    for (guint i = 0; g_relative != nullptr && i < count; ++i)
        if (std::strcmp(g_param_spec_get_name(params[i].pspec), "related-view") == 0)
            g_value_set_object(params[i].value, g_relative);
    return g_construct(type, count, params);
}

gboolean StartNow(gpointer)
{
    if (g_waiting == nullptr) {
        g_waiting = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new()));
        webkit_web_view_load_uri(g_waiting, "about:blank");
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

// A GLib idle source, not the toolkit's CallAfter: that one runs later, and measured, it held
// the first page's own request up.
void StartWebProcessAhead() { g_idle_add(StartNow, nullptr); }

void TakeOverWebProcess(const std::function<void()>& makeView)
{
    WebKitWebView* warmed = std::exchange(g_waiting, nullptr);
    if (warmed == nullptr) {
        makeView();
        return;
    }
    auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    if (viewClass->constructor != ConstructRelated) {
        g_construct = viewClass->constructor;
        viewClass->constructor = ConstructRelated;
    }
    g_relative = warmed;
    makeView();
    g_relative = nullptr;
    gtk_widget_destroy(GTK_WIDGET(warmed));
    g_object_unref(warmed);
}
