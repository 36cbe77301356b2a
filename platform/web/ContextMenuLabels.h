#pragma once

typedef struct _WebKitWebView WebKitWebView;

/// From now on, the items of `view`'s context menu whose labels WebKit's Korean catalogue
/// leaves in English (Back, Forward, Stop, the editing commands...) carry Korean labels; what
/// each item does stays WebKit's.
void ShowKoreanContextMenus(WebKitWebView* view);
