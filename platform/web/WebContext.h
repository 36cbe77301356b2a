#pragma once

#include <string>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

/// The languages a tab's pages are read in: language tags, the most wanted first.
using PageLanguages = std::vector<std::string>;

/// The web context of the tabs whose pages are read in `languages`, made at its first use,
/// before any of its web processes starts; WebKit's default context for an empty list, which
/// leaves the desktop's languages. All of them share the default context's cookies, cache and
/// stored data, run every web process in WebKit's sandbox and ask before every download. Each
/// other has its pages send `languages` in every request (the program's web process extension
/// does that), and its web processes start with them for scripts.
WebKitWebContext* WebContextFor(const PageLanguages& languages);

/// Has every page `view` shows, and each of its frames, tell its scripts `languages` as the
/// reader's (navigator.language and navigator.languages), whichever web process it runs in; and
/// run no service or shared worker, which neither the pages' languages nor their header reach.
void TellScriptsTheLanguages(WebKitWebView* view, const PageLanguages& languages);

/// The Accept-Language header for `languages`: each after the first weighed a tenth less.
std::string AcceptLanguageOf(const PageLanguages& languages);
