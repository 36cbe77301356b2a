#include "PageInput.h"

#include "GuiTest.h"
#include "SiteLog.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteEdition.h"

#include <wx/aui/tabmdi.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

wxPoint ElementCentre(CORVANTEView& view, const wxString& id)
{
    wxString result;
    // Empty until the element is there, so that a page still loading is no script error.
    const wxString script = "(function(){const e=document.getElementById('" + id +
                            "');if(!e)return '';const r=e.getBoundingClientRect();"
                            "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()";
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
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame()))
        child->Activate();
    PumpEvents(std::chrono::milliseconds(300));
}

void Click(const wxPoint& at, int button)
{
    wxUIActionSimulator input;
    input.MouseMove(at);
    PumpEvents(std::chrono::milliseconds(100));
    input.MouseClick(button);
    PumpEvents(std::chrono::milliseconds(100));
}

bool ClickLinkTo(CORVANTEView& view, const wxString& url)
{
    const wxString escaped = wxString::FromUTF8(EncodeUriComponent(url.utf8_string()));
    // A page of its own each time, so that the link found is never the previous page's.
    static int pages = 0;
    const wxString linkPage =
        GetEditionRoot(SiteEdition::Korean) + L"link/?to=" + escaped + "&n=" + wxString::Format("%d", ++pages);
    view.Navigate2(linkPage.ToStdWstring());
    if (!WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == linkPage; }))
        return false;
    const wxPoint link = ElementCentre(view, "link");
    if (link == wxDefaultPosition)
        return false;
    Click(link);
    return true;
}
