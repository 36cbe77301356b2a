#include "web/WarmWebProcess.h"

#include "desktop/Trace.h"
#include "web/NativeView.h"
#include "web/PageAccessible.h"

#include <webkit2/webkit2.h>
#include <wx/log.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <cstring>
#include <utility>

namespace {

// The view made ahead of its tab, from the moment it is asked for until a tab takes it.
struct ViewAhead {
    wxWeakRef<wxWindow> window;
    PageLanguages languages;
    wxWebView* view = nullptr;
    PageLoadedAhead page;
    bool awaited = false;  // the idle moment that makes it is awaited
};

ViewAhead g_ahead;
WebKitWebContext* g_context = nullptr;  // while a view is made: the context it is made in
GObject* (*g_construct)(GType, guint, GObjectConstructParam*) = nullptr;  // WebKit's own

// wxWidgets makes its view with a bare webkit_web_view_new(); the view's context is a
// construct-only property, so it is set here, on its way into WebKit's constructor.
GObject* ConstructInContext(GType type, guint count, GObjectConstructParam* params)
{
    for (guint i = 0; g_context != nullptr && i < count; ++i)
        if (std::strcmp(g_param_spec_get_name(params[i].pspec), "web-context") == 0)
            g_value_set_object(params[i].value, G_OBJECT(g_context));
    return g_construct(type, count, params);
}

// The program's parts are in place before wx's view loads anything of its own, and after wx has
// connected its handlers, which the native view's follow.
wxWebView* NewWebView(wxWindow* parent, const PageLanguages& languages, bool shown)
{
    CPageAccessible::AnswerForViews();
    auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    if (viewClass->constructor != ConstructInContext) {
        g_construct = viewClass->constructor;
        viewClass->constructor = ConstructInContext;
    }
    wxWebView* view = wxWebView::New();
    if (view == nullptr)
        return nullptr;
    if (!shown)
        view->Hide();
    g_context = WebContextFor(languages);
    const bool made = view->Create(parent, wxID_ANY, wxString());
    g_context = nullptr;
    if (!made) {
        delete view;
        return nullptr;
    }
    auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend());
    TellScriptsTheLanguages(native, languages);
    // wx's handler of WebKit's "create" returns the parent view, which aborts WebKit; the
    // native view's own handler takes its place.
    const guint create = g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW);
    g_signal_handlers_disconnect_matched(native, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                         create, 0, nullptr, nullptr, view);
    CNativeView::Attach(native, nullptr);
    return view;
}

// What wx reports of the page loaded ahead is kept for its tab, and goes no further: no window
// above the hidden view has a tab of it.
void OnCommittedAhead(wxWebViewEvent& event)
{
    if (event.GetURL() == wxWebViewDefaultURLStr || event.GetURL().empty())
        return;
    g_ahead.page.committed = event.GetURL();
    g_ahead.page.loaded = false;
}

void OnLoadedAhead(wxWebViewEvent& event)
{
    if (!g_ahead.page.committed.empty() && event.GetURL() == g_ahead.page.committed)
        g_ahead.page.loaded = true;
}

void OnFailedAhead(wxWebViewEvent&) { g_ahead.page.failed = true; }

void OnGoneAhead(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == g_ahead.view)
        g_ahead = ViewAhead();
    event.Skip();
}

void Watch(wxWebView* view, bool watched)
{
    if (watched) {
        view->Bind(wxEVT_WEBVIEW_NAVIGATED, OnCommittedAhead);
        view->Bind(wxEVT_WEBVIEW_LOADED, OnLoadedAhead);
        view->Bind(wxEVT_WEBVIEW_ERROR, OnFailedAhead);
        view->Bind(wxEVT_DESTROY, OnGoneAhead);
    } else {
        view->Unbind(wxEVT_WEBVIEW_NAVIGATED, OnCommittedAhead);
        view->Unbind(wxEVT_WEBVIEW_LOADED, OnLoadedAhead);
        view->Unbind(wxEVT_WEBVIEW_ERROR, OnFailedAhead);
        view->Unbind(wxEVT_DESTROY, OnGoneAhead);
    }
}

// wx's view has a parent, as it must, where it is laid out by nothing and never drawn.
gboolean MakeAheadNow(gpointer)
{
    if (!std::exchange(g_ahead.awaited, false) || g_ahead.window == nullptr)
        return G_SOURCE_REMOVE;
    g_ahead.view = NewWebView(g_ahead.window, g_ahead.languages, false);
    if (g_ahead.view == nullptr)
        return G_SOURCE_REMOVE;
    Watch(g_ahead.view, true);
    g_ahead.view->LoadURL(g_ahead.page.asked);
    wxLogTrace(kTraceMask, "web process started ahead, loading %s", g_ahead.page.asked);
    return G_SOURCE_REMOVE;
}

}  // namespace

// A GLib idle source, not the toolkit's CallAfter: that one runs later, and measured, it held
// the first page's own request up.
void LoadPageAhead(wxWindow* window, const PageLanguages& languages, const wxString& firstPage)
{
    if (g_ahead.view != nullptr || g_ahead.awaited)
        return;
    g_ahead.window = window;
    g_ahead.languages = languages;
    g_ahead.page = PageLoadedAhead();
    g_ahead.page.asked = firstPage;
    g_ahead.awaited = true;
    g_idle_add(MakeAheadNow, nullptr);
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

// A tab made before the idle moment makes its own view, and none is made ahead for it after.
wxWebView* MakeWebView(wxWindow* parent, const PageLanguages& languages, PageLoadedAhead& ahead)
{
    ahead = PageLoadedAhead();
    if (g_ahead.languages != languages)
        return NewWebView(parent, languages, true);
    g_ahead.awaited = false;
    if (g_ahead.view == nullptr)
        return NewWebView(parent, languages, true);
    wxWebView* view = g_ahead.view;
    Watch(view, false);
    ahead = std::exchange(g_ahead, ViewAhead()).page;
    view->Reparent(parent);
    view->Show();
    return view;
}
