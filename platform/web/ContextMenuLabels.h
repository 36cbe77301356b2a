#pragma once

typedef struct _WebKitContextMenu WebKitContextMenu;

/// Gives the items of a page's context menu whose labels WebKit's Korean catalogue leaves in
/// English (Back, Forward, Stop, the editing commands...) Korean labels; what each item does
/// stays WebKit's.
void RelabelInKorean(WebKitContextMenu* menu);
