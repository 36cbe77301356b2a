#pragma once

#include "pairing/IPairedView.h"
#include "pairing/ScrollPairing.h"
#include "web/HtmlView.h"

#include <cstdint>

class CEditionPairing;

/// The browser view of one edition. The first view ever takes the Korean edition, every
/// later one the English edition; the view titles its document after the edition, opens the
/// edition's start page and hands every completed navigation to the mirroring logic. Where a
/// mirrored move finds no such page in its edition, the view says so and offers the way back.
/// What its user scrolls, the other view of the pair follows.
class CORVANTEView : public CHtmlView, public IPairedView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnInitialUpdate() override;
    void OnNavigateComplete2(const wxString& url) override;
    void OnDocumentComplete(const wxString& url) override;
    void OnNavigationDropped() override;

    SiteEdition GetEdition() const override;
    std::wstring GetLocationURL() const override;
    void Navigate2(const std::wstring& url) override;
    PageScroll& GetPageScroll() override { return m_pageScroll; }
    void ScrollPageTo(double top) override { CHtmlView::ScrollPageTo(top); }

    /// 1 while the view shows the Korean edition, 0 for the English edition.
    std::int32_t m_bKoreanEdition = 1;

private:
    void SayThePageIsMissing(const wxString& url);
    void OnPageScrolled(double top, bool byUser) override;
    void OnPageOutline(const std::string& text) override;

    CEditionPairing* m_pairing = nullptr;  // the program's pairing state, from the initial update on
    PageScroll m_pageScroll;

    wxDECLARE_DYNAMIC_CLASS(CORVANTEView);
};
