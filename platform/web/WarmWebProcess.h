#pragma once

#include <functional>

/// A web process started ahead of the web view that is to run in it, so that its launch (the
/// sandbox, the process itself) is off the path of that view's first page. Until the view is
/// made, the process runs a hidden view on about:blank. The next web view is made related to
/// the hidden one, which is how WebKit gives a new view a running process, and the hidden view
/// goes at once: the process is then that view's alone, and a crash still takes one tab down.

/// Starts one at the next idle moment, unless one is waiting already: after the load just asked
/// for has launched its own process, beside which this one starts.
void StartWebProcessAhead();

/// Runs `makeView`, which makes one WebKit view, so that the view takes the waiting process over.
void TakeOverWebProcess(const std::function<void()>& makeView);
