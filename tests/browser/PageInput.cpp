#include "PageInput.h"

#include "GuiTest.h"
#include "SiteLog.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteEdition.h"

#include <gtk/gtk.h>
#include <wx/aui/tabmdi.h>
#include <wx/uiaction.h>
#include <wx/uri.h>
#include <wx/utils.h>
#include <wx/webview.h>

wxPoint ElementCentre(CORVANTEView& view, const wxString& id)
{
    wxString result;
    // Empty until the element is there, so that a page still loading is no script error. The
    // centre of the part in view: a long link runs on past the page's edge.
    const wxString script = "(function(){const e=document.getElementById('" + id +
                            "');if(!e)return '';const r=e.getBoundingClientRect();"
                            "const x0=Math.max(r.left,0),y0=Math.max(r.top,0),"
                            "x1=Math.min(r.right,innerWidth),y1=Math.min(r.bottom,innerHeight);"
                            "if(x1<=x0||y1<=y0)return '';"
                            "return Math.round((x0+x1)/2)+','+Math.round((y0+y1)/2);})()";
    if (!WaitUntil([&] { return view.GetBrowser()->RunScript(script, &result) && !result.empty(); },
                   std::chrono::seconds(10)))
        return wxDefaultPosition;
    long x = 0, y = 0;
    result.BeforeFirst(',').ToLong(&x);
    result.AfterFirst(',').ToLong(&y);
    return view.GetBrowser()->GetScreenPosition() + wxPoint(static_cast<int>(x), static_cast<int>(y));
}

void ActivateTab(CORVANTEView& view)
{
    view.GetDocument()->GetDocumentManager()->ActivateView(&view);
    view.GetFrame()->Raise();
    auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame());
    if (child != nullptr)
        child->Activate();
    WaitUntil([&] {
        wxAuiMDIClientWindow* tabs = child != nullptr ? child->GetMDIParentFrame()->GetClientWindow() : nullptr;
        return view.GetBrowser()->IsShownOnScreen() &&
               (tabs == nullptr ||
                (tabs->GetSelection() >= 0 && tabs->GetPage(static_cast<std::size_t>(tabs->GetSelection())) == child));
    });
    Drain();
}

bool ClickElement(CORVANTEView& view, const wxString& id, int button)
{
    const wxPoint at = ElementCentre(view, id);
    if (at == wxDefaultPosition)
        return false;
    // Two moves, so that the pointer moves over the element even when it was there already.
    wxUIActionSimulator input;
    const wxPoint aside = at - wxPoint(1, 1);
    input.MouseMove(aside);
    WaitUntil([&] { return wxGetMousePosition() == aside; });
    input.MouseMove(at);
    // The press lands on the element once the page itself has the pointer over it.
    const wxString hovered =
        "(function(){const e=document.getElementById('" + id + "');return e&&e.matches(':hover')?'yes':'no';})()";
    wxString answer;
    const bool over = WaitUntil([&] { return view.GetBrowser()->RunScript(hovered, &answer) && answer == "yes"; });
    // The page marks a left button's release, and the click is through once the mark is there
    // or the page is gone, left for the one the click opened. Another button's release goes to
    // the menu it brings up, which the caller waits for.
    const bool left = button == wxMOUSE_BTN_LEFT;
    const bool marked = !left || view.GetBrowser()->RunScript(
                                     "window.orvanteReleased = false; document.addEventListener('mouseup', () => "
                                     "{ window.orvanteReleased = true; }, {capture: true, once: true}); 'ok'");
    input.MouseClick(button);
    const bool through = !left || WaitUntil([&] {
        return view.GetBrowser()->RunScript("String(window.orvanteReleased !== false)", &answer) && answer == "true";
    });
    gdk_display_sync(gdk_display_get_default());
    Drain();
    if (!over || !marked || !through)
        fprintf(stderr, "ClickElement %s: over %d, marked %d, released %d (%s)\n",
                static_cast<const char*>(id.utf8_str()), over, marked, through,
                static_cast<const char*>(answer.utf8_str()));
    return over && marked && through;
}

bool ClickLinkTo(CORVANTEView& view, const wxString& url)
{
    const wxString escaped = wxString::FromUTF8(EncodeUriComponent(url.utf8_string()));
    // A page of its own each time, so that the link found is never the previous page's.
    static int pages = 0;
    const wxString linkPage =
        GetEditionRoot(SiteEdition::Korean) + L"link/?to=" + escaped + "&n=" + wxString::Format("%d", ++pages);
    view.Navigate2(linkPage.ToStdWstring());
    // The address changes as the load starts, while the page before is still shown; a click
    // belongs to the page it is given on, so the link page must have loaded.
    if (!WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == linkPage && !view.GetBrowser()->IsBusy(); },
                   std::chrono::seconds(20)))
        return false;
    const wxURI uri(linkPage);
    const std::string loaded = LoadedBeacon((uri.GetPath() + "?" + uri.GetQuery()).utf8_string());
    if (StandInSite::WaitForRequest(uri.GetServer(), wxString::FromUTF8(loaded)) < 0)
        return false;
    return ClickElement(view, "link");
}
