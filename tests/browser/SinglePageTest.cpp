#include "BrowserFixture.h"
#include "FakeLauncher.h"
#include "PageInput.h"

#include "GuiTest.h"
#include "MessageBoxWatcher.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/MirrorLane.h"
#include "pairing/SiteEdition.h"
#include "pairing/SiteHosts.h"

#include <wx/webview.h>

namespace {

using namespace std::chrono_literals;
using SinglePageTest = BrowserFixture;

// WebKit counts a tab as loading from an address asked for until a load finishes, and a
// navigation inside the document finishes none: only the address tells it arrived.
bool WaitForAddress(CORVANTEView& view, const wxString& url)
{
    return WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == url; }, std::chrono::seconds(20));
}

// The view the section drew last in a tab, from its report to the request log.
wxString Drawn(const wxString& where) { return "/beacon?spa=" + where; }

// The single-page section of `edition`.
std::wstring Section(SiteEdition edition) { return GetEditionRoot(edition) + L"spa/"; }

// Both tabs load the section at `query`, and draw it.
void OpenSection(CORVANTEView& korean, CORVANTEView& english, const std::wstring& query)
{
    const int mark = StandInSite::RequestCount();
    korean.Navigate2(Section(SiteEdition::Korean) + query);
    english.Navigate2(Section(SiteEdition::English) + query);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, Drawn("%2Fko%2Fspa%2F"), mark), 0);
    ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, Drawn("%2Fen%2Fspa%2F"), mark), 0);
}

// A site that changes its address by script, and a fragment, and Back within the page, mirror
// as loads do, through the same echo flags; a tidied address is no navigation.
TEST_F(SinglePageTest, AddressChangesWithoutALoadAreMirroredAndATidiedAddressIsNot)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = OpenPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    const std::wstring ko = Section(SiteEdition::Korean);
    const std::wstring en = Section(SiteEdition::English);
    // Each tab loads the section at an address it tidies with replaceState once loaded.
    ASSERT_NO_FATAL_FAILURE(OpenSection(korean, english, L"?from=start"));
    EXPECT_TRUE(WaitForAddress(korean, ko)) << korean.GetBrowser()->GetCurrentURL();
    EXPECT_TRUE(WaitForAddress(english, en)) << english.GetBrowser()->GetCurrentURL();
    // A long session has filled the Korean tab's history: each later entry pushes the oldest out.
    int mark = StandInSite::RequestCount();
    korean.Navigate2(GetEditionRoot(SiteEdition::Korean) + L"fill/?n=110");
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, Drawn("%2Fko%2Fspa%2F"), mark), 0);
    ASSERT_TRUE(WaitForAddress(korean, ko));
    ArmMirroring();

    const auto clickIn = [](CORVANTEView& view, const char* element) {
        ActivateTab(view);
        EXPECT_TRUE(ClickElement(view, element));
    };
    // A push in the Korean tab: the English tab loads the same view of its edition.
    mark = StandInSite::RequestCount();
    clickIn(korean, "spa-news");
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/spa/news/", mark), 0);
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, Drawn("%2Fen%2Fspa%2Fnews%2F"), mark), 0);
    EXPECT_TRUE(WaitForUrl(english, en + L"news/"));
    EXPECT_EQ(korean.GetBrowser()->GetCurrentURL(), ko + L"news/");

    // A push in the English tab: the Korean one follows; nothing comes back.
    mark = StandInSite::RequestCount();
    clickIn(english, "spa-about");
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/spa/about/", mark), 0);
    EXPECT_TRUE(WaitForUrl(korean, ko + L"about/"));
    EXPECT_EQ(english.GetBrowser()->GetCurrentURL(), en + L"about/");
    const int pushed = mark;
    EXPECT_TRUE(WaitUntil([&] { return m_pairing->KoreanEcho() == 0 && m_pairing->EnglishEcho() == 0; }));
    // A page's own move in the quiet spell after an arrival answers the arrival and is not
    // mirrored, by design; the Back below is the page's own, so the spell is let pass.
    m_host->Skip(CMirrorLane::kQuiet);

    // A fragment in the Korean tab: the English tab, on the same view, only moves to it.
    mark = StandInSite::RequestCount();
    clickIn(korean, "spa-top");
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, Drawn("%2Fen%2Fspa%2Fabout%2F%23top"), mark), 0);
    EXPECT_TRUE(WaitForAddress(english, en + L"about/#top"));
    // The fragment's mirror comes after anything the English push had brought back.
    EXPECT_FALSE(StandInSite::WasRequested("/en/spa/about/", pushed));
    EXPECT_TRUE(WaitUntil([&] { return m_pairing->KoreanEcho() == 0 && m_pairing->EnglishEcho() == 0; }));

    // Back within the Korean page, to the view before the fragment: the English tab follows.
    mark = StandInSite::RequestCount();
    korean.GetBrowser()->GoBack();
    EXPECT_TRUE(WaitForAddress(korean, ko + L"about/"));
    EXPECT_TRUE(WaitForAddress(english, en + L"about/")) << english.GetBrowser()->GetCurrentURL().utf8_string();
    EXPECT_TRUE(WaitUntil([&] { return m_pairing->KoreanEcho() == 0 && m_pairing->EnglishEcho() == 0; }));

    // A tidied address in the Korean tab is no navigation: the English tab stays.
    mark = StandInSite::RequestCount();
    ASSERT_TRUE(korean.GetBrowser()->RunScript("history.replaceState({}, '', '?tidy=1'); 'ok'"));
    EXPECT_TRUE(WaitForAddress(korean, ko + L"about/?tidy=1"));
    EXPECT_EQ(english.GetBrowser()->GetCurrentURL(), en + L"about/");
    EXPECT_EQ(m_pairing->KoreanEcho(), 0);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    // A later move is mirrored after anything the tidy had set off.
    ASSERT_TRUE(korean.GetBrowser()->RunScript("document.getElementById('spa-news').click(); 'ok'"));
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/spa/news/", mark), 0);
    EXPECT_TRUE(WaitForAddress(english, en + L"news/"));
    EXPECT_FALSE(StandInSite::WasRequested("/en/spa/about/?tidy=1", mark));
    EXPECT_FALSE(StandInSite::WasRequested("/en/spa/about/", mark));
}

// A click on an address of another program starts a load that fails, and the page stays, asked
// about once; the page's own moves after it are mirrored as before.
TEST_F(SinglePageTest, MovesAfterAClickOnAnotherProgramsAddressAreMirrored)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    const auto pair = OpenPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    ASSERT_NO_FATAL_FAILURE(OpenSection(korean, english, L""));
    ArmMirroring();

    MessageBoxWatcher boxes(wxID_NO);
    ActivateTab(korean);
    ASSERT_TRUE(
        korean.GetBrowser()->RunScript("document.querySelector('nav').insertAdjacentHTML('beforeend', "
                                       "'<a id=\"spa-mail\" href=\"mailto:news@example.org\">mail</a>'); 'ok'"));
    ASSERT_TRUE(ClickElement(korean, "spa-mail"));
    ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1; }));
    EXPECT_TRUE(boxes.Texts()[0].Contains("mailto:news@example.org")) << boxes.Texts()[0];
    EXPECT_TRUE(WaitUntil([&] { return !korean.GetBrowser()->IsBusy(); }));

    const int mark = StandInSite::RequestCount();
    ASSERT_TRUE(ClickElement(korean, "spa-news"));
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/spa/news/", mark), 0);
    EXPECT_TRUE(WaitForUrl(english, Section(SiteEdition::English) + L"news/"));
    EXPECT_EQ(korean.GetBrowser()->GetCurrentURL(), Section(SiteEdition::Korean) + L"news/");
    EXPECT_TRUE(launcher.Opened().empty());
}

// A frame's navigation gives the tab a history entry but leaves the page's address: no move of the
// page's, and a tidied address after it is none either.
TEST_F(SinglePageTest, ATidiedAddressAfterAFramesNavigationIsNoNavigation)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = OpenPair();
    ASSERT_TRUE(pair);
    CORVANTEView& korean = pair->korean;
    korean.Navigate2(GetEditionRoot(SiteEdition::Korean) + L"frames/");
    ASSERT_TRUE(WaitForPage(korean, GetEditionRoot(SiteEdition::Korean) + L"frames/"));
    ArmMirroring();

    const int from = StandInSite::RequestCount();
    for (const char* page : {"search", "only-kr"}) {
        ASSERT_TRUE(korean.GetBrowser()->RunScript(
            wxString::Format("document.getElementById('inner').src = '/ko/%s/'; 'ok'", page)));
        ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, wxString::Format("/beacon?loaded=%%2Fko%%2F%s%%2F", page),
                                              from),
                  0);
    }
    ASSERT_TRUE(korean.GetBrowser()->RunScript("history.replaceState({}, '', '?tidy=1'); 'ok'"));
    ASSERT_TRUE(WaitForAddress(korean, GetEditionRoot(SiteEdition::Korean) + L"frames/?tidy=1"));

    // A later move is mirrored after anything told before it.
    korean.Navigate2(GetEditionRoot(SiteEdition::Korean) + L"news/");
    ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/news/", from), 0);
    EXPECT_FALSE(StandInSite::WasRequested("/en/frames/?tidy=1", from));
    EXPECT_FALSE(StandInSite::WasRequested("/en/frames/", from));
}

}  // namespace
