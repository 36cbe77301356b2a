#pragma once

#include "web/WebContext.h"

#include <wx/string.h>

#include <string>

class wxWebView;
class wxWindow;

/// A web view made ahead of the tab that is to show it: hidden in the window of the tab that asked
/// for it, it starts its web process and loads the tab's first page while the program waits to
/// open the tab. The tab takes the view over, page and all, and asks for nothing again; until then nothing
/// else hears of the page, which is mirrored nowhere.

/// How far the page loaded ahead had come when its tab took the view: what wx reported of it.
struct PageLoadedAhead {
    wxString asked;       ///< the address the view was asked for; empty for a view made for its tab
    wxString committed;   ///< the address of its last commit, wx's own blank document left out
    bool loaded = false;  ///< that commit's page has loaded
    bool failed = false;  ///< a load of the view's failed
};

/// Makes, at the next idle moment, the web view of the next tab read in `languages`, hidden in
/// `window`, and has it load `firstPage`, unless one is made or awaited already: after the load
/// just asked for has launched its own web process, beside which this one starts. The view goes
/// with `window` if no tab has taken it by then.
void LoadPageAhead(wxWindow* window, const PageLanguages& languages, const wxString& firstPage);

/// Has WebKit start its network process now, before any view asks it for a page, where WebKit
/// can connect ahead: the connection the next tab's process asks for is then made while the
/// first tab's processes start. `host` is looked up, which is what starts it.
void StartNetworkProcessAhead(const std::string& host);

/// The web view of a tab read in `languages`, shown in `parent`: the one made ahead for such a
/// tab, moved there, with how far its page has come in `ahead`; else one made now, in the
/// languages' web context. Either has the program's own parts (CNativeView, the languages told
/// to its scripts) from before its first load, and tells its CNativeView's listener nothing
/// until the tab sets one. Null when none can be made.
wxWebView* MakeWebView(wxWindow* parent, const PageLanguages& languages, PageLoadedAhead& ahead);
