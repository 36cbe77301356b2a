#pragma once

#include "resources/ToolbarImage.h"

#include <wx/iconbndl.h>
#include <wx/string.h>

class wxMenuBar;
class wxAuiToolBar;

// Turns the resource tables of res/ into wx objects. Every text is wide, so Korean survives
// whatever the C locale's encoding.

/// String resource `id`, or an empty string when the table has none.
wxString LoadResourceString(int id);

/// A new menu bar built from menu resource `id`; the caller owns it. Null when unknown.
wxMenuBar* LoadMenuBar(int id);

/// Adds the buttons and separators of toolbar resource `id`, with its images in `ink`, tooltips
/// and status prompts from the string table. False when any is missing.
bool LoadToolBar(wxAuiToolBar& toolBar, int id, IconInk ink = IconInk::Dark);

/// Draws the buttons that `toolBar` holds of toolbar resource `id` in `ink` from now on.
void SetToolBarInk(wxAuiToolBar& toolBar, int id, IconInk ink);

/// Every size of icon resource `id`; empty when unknown.
wxIconBundle LoadIconBundle(int id);
