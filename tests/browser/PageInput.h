#pragma once

#include <wx/gdicmn.h>
#include <wx/mousestate.h>
#include <wx/string.h>

class CORVANTEView;

/// Centre of the page element `id` in screen coordinates, once the page has laid it out;
/// wxDefaultPosition when it never appears.
wxPoint ElementCentre(CORVANTEView& view, const wxString& id);

/// Makes `view`'s tab the active one, as a click on it would, so that its page can be clicked.
void ActivateTab(CORVANTEView& view);

/// Moves the pointer onto the page element `id` and, once the page has it there, clicks through
/// the X server, as a user would; false when the element never appeared or never had the pointer.
bool ClickElement(CORVANTEView& view, const wxString& id, int button = wxMOUSE_BTN_LEFT);

/// Opens the stand-in site's page with one link to `url` in `view` and clicks the link, so that
/// the navigation is the user's own; false when the page never showed the link.
bool ClickLinkTo(CORVANTEView& view, const wxString& url);
