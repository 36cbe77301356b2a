#pragma once

#include "web/WebContext.h"

#include <functional>
#include <string>

/// A web process started ahead of the web view that is to run in it, so that its launch (the
/// sandbox, the process itself) is off the path of that view's first page. Until the view is
/// made, the process runs a hidden view on about:blank. The next web view is made related to
/// the hidden one, which is how WebKit gives a new view a running process, and the hidden view
/// goes at once: the process is then that view's alone, and a crash still takes one tab down.

/// Starts one for the next tab read in `languages` at the next idle moment, unless one is
/// waiting already: after the load just asked for has launched its own process, beside which
/// this one starts. Where WebKit can, it also connects to the host of `firstPage`, the address
/// that tab asks for first, so that its first request finds the connection made.
void StartWebProcessAhead(const PageLanguages& languages, const std::string& firstPage = {});

/// Has WebKit start its network process now, before any view asks it for a page, where WebKit
/// can connect ahead: the connection the next tab's process asks for is then made while the
/// first tab's processes start. `host` is looked up, which is what starts it.
void StartNetworkProcessAhead(const std::string& host);

/// Runs `makeView`, which makes one WebKit view (as wx does, in WebKit's default context), so
/// that the view is made in `context` instead, and takes the waiting process over when that
/// was started in the same context.
void TakeOverWebProcess(WebKitWebContext* context, const std::function<void()>& makeView);
