#include "browser/ORVANTEView.h"

#include "browser/IPairingApp.h"
#include "browser/ORVANTEDoc.h"
#include "desktop/Trace.h"
#include "pairing/EditionPairing.h"
#include "res/Resource.h"
#include "resources/ResourceLoader.h"
#include "web/WarmWebProcess.h"

#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(CORVANTEView, CHtmlView);

// The web view is made here, before the initial update takes the edition; it is made for the
// edition the initial update will take, to read its pages in the edition's languages.
bool CORVANTEView::OnCreate(wxDocument* doc, long flags)
{
    SetPageLanguages(GetEditionLanguages(TheEditionPairing().NextViewEdition()));
    return CHtmlView::OnCreate(doc, flags);
}

void CORVANTEView::OnInitialUpdate()
{
    CHtmlView::OnInitialUpdate();
    PutAddressBar(true);
    m_pairing = &TheEditionPairing();
    const SiteEdition edition = m_pairing->TakeNextViewEdition();
    m_bKoreanEdition = edition == SiteEdition::Korean ? 1 : 0;
    if (auto* doc = dynamic_cast<CORVANTEDoc*>(GetDocument()))
        doc->SetTitle(GetEditionTitle(edition));
    CHtmlView::Navigate2(GetStartPage(m_bKoreanEdition == 1 ? SiteEdition::Korean : SiteEdition::English));
    // The English view follows the Korean one by the start-up timer; its page can load now.
    if (edition == SiteEdition::Korean)
        LoadPageAhead(GetFrame(), GetEditionLanguages(SiteEdition::English), GetStartPage(SiteEdition::English));
}

namespace {

const char* OutcomeName(MirrorOutcome outcome)
{
    switch (outcome) {
    case MirrorOutcome::Ignored: return "ignored";
    case MirrorOutcome::NoTarget: return "no target";
    case MirrorOutcome::Echo: return "echo";
    case MirrorOutcome::Answer: return "answer";
    case MirrorOutcome::Mirrored: return "mirrored";
    }
    return "";
}

// What a server answers for a page it does not have, or no longer has.
bool IsMissingPage(int status) { return status == 404 || status == 410; }

}  // namespace

void CORVANTEView::OnNavigateComplete2(const wxString& url)
{
    const Mover mover = TakeUserNavigation() ? Mover::User : Mover::Page;
    if (m_pairing == nullptr)
        return;
    const MirrorOutcome outcome = m_pairing->MirrorNavigation(*this, url.ToStdWstring(), mover);
    wxLogTrace(kTraceMask, "complete %s: %s", url, OutcomeName(outcome));
    if (outcome != MirrorOutcome::Echo)
        return;
    if (IsMissingPage(GetCommittedStatus()) && url.StartsWith(GetEditionRoot(GetEdition())))
        SayThePageIsMissing(url);
    CHtmlView::OnNavigateComplete2(url);
}

// The way back is the tab's alone: the other tab stays on the page it has.
void CORVANTEView::SayThePageIsMissing(const wxString& url)
{
    const int text = GetEdition() == SiteEdition::Korean ? IDS_MISSING_IN_KOREAN : IDS_MISSING_IN_ENGLISH;
    ShowNotice(wxString::Format(LoadResourceString(text), url), LoadResourceString(IDS_MISSING_GO_BACK), [this] {
        if (m_pairing != nullptr)
            m_pairing->GoesAlone(*this);
        GoBack();
    });
}

void CORVANTEView::OnDocumentComplete(const wxString&)
{
    if (m_pairing != nullptr)
        m_pairing->OnDocumentComplete(*this);
}

void CORVANTEView::OnPageScrolled(double top, bool byUser)
{
    if (m_pairing == nullptr)
        return;
    CScrollPairing& scrolling = TheScrollPairing();
    if (!byUser) {
        scrolling.OnScrolled(*this, top);
        return;
    }
    const ScrollOutcome outcome = scrolling.OnUserScrolled(*this, top);
    wxLogTrace(kTraceMask, "scrolled %.0f: %s", top, outcome == ScrollOutcome::Followed ? "followed" : "alone");
}

// A page that told no outline, or one that cannot be read, is paired by nothing.
void CORVANTEView::OnPageOutline(const std::string& text)
{
    m_pageScroll.outline = CPageOutline::Parse(text).value_or(CPageOutline());
    if (text.empty())
        m_pageScroll.followed = false;
    else if (m_pairing != nullptr)
        TheScrollPairing().OnOutlineChanged(*this);
}

SiteEdition CORVANTEView::GetEdition() const
{
    return m_bKoreanEdition != 0 ? SiteEdition::Korean : SiteEdition::English;
}

void CORVANTEView::OnNavigationDropped()
{
    if (m_pairing != nullptr)
        m_pairing->OnNavigationDropped(*this);
}

std::wstring CORVANTEView::GetLocationURL() const { return CHtmlView::GetLocationURL().ToStdWstring(); }

void CORVANTEView::Navigate2(const std::wstring& url) { CHtmlView::Navigate2(url); }
