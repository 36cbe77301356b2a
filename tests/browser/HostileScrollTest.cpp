// Pages that scroll against the program: by themselves for ever, in answer to every scroll, a
// million pixels tall, or growing as they are scrolled. The program stays responsive, follows
// only the user's scrolls, and never sends a page's own scrolling on.
#include "BrowserFixture.h"
#include "PageInput.h"

#include "GuiTest.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteEdition.h"

#include <wx/aui/tabmdi.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

namespace {

class HostileScrollTest : public BrowserFixture {
protected:
    // Both views on the page `name` of their edition, side by side, each once its outline is
    // told; the Korean page has the keyboard after a click on its heading, unless `click` is false.
    std::optional<ViewPair> PairOn(const std::wstring& name, bool click = true)
    {
        std::optional<ViewPair> pair = ArmedPair();
        if (!pair)
            return pair;
        auto& [korean, english] = *pair;
        korean.Navigate2(GetEditionRoot(SiteEdition::Korean) + L"scroll/" + name + L"/");
        const bool there = WaitForPage(korean, GetEditionRoot(SiteEdition::Korean) + L"scroll/" + name + L"/") &&
                           WaitForPage(english, GetEditionRoot(SiteEdition::English) + L"scroll/" + name + L"/");
        EXPECT_TRUE(there) << "both views came to the page";
        auto* tabs = dynamic_cast<wxAuiMDIParentFrame*>(m_frame)->GetNotebook();
        tabs->Split(static_cast<std::size_t>(tabs->GetPageIndex(english.GetFrame())), wxRIGHT);
        ActivateTab(korean);
        EXPECT_TRUE(WaitUntil([&] {
            return !korean.GetPageScroll().outline.IsEmpty() && !english.GetPageScroll().outline.IsEmpty();
        })) << "both pages told their outline";
        if (click) {
            EXPECT_TRUE(ClickElement(korean, "heading"));
        }
        return there ? pair : std::nullopt;
    }

    static void Key(int key)
    {
        wxUIActionSimulator input;
        input.Char(key);
    }

    static wxString Title(CORVANTEView& view) { return view.GetBrowser()->GetCurrentTitle(); }

    static double Evaluate(CORVANTEView& view, const wxString& script)
    {
        wxString answer;
        double value = -1;
        return view.GetBrowser()->RunScript(script, &answer) && answer.ToCDouble(&value) ? value : -1;
    }

    static double ScrollTop(CORVANTEView& view) { return Evaluate(view, "scrollY"); }
    static double MaxTop(CORVANTEView& view)
    {
        return Evaluate(view, "document.scrollingElement.scrollHeight - document.scrollingElement.clientHeight");
    }
    // The part at the top of the page's view, counted from 1.
    static double PartAtTop(CORVANTEView& view)
    {
        return Evaluate(view, "[...document.querySelectorAll('section')].findIndex(s => "
                              "s.getBoundingClientRect().bottom > 1) + 1");
    }
};

TEST_F(HostileScrollTest, APageScrollingItselfForEverIsFollowedByNothing)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = PairOn(L"loop", false);
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    ASSERT_TRUE(WaitUntil([&] { return Title(korean) == "looped" && Title(english) == "looped"; }));
    ASSERT_TRUE(RoundTrip(korean) && RoundTrip(english));
    EXPECT_FALSE(korean.GetPageScroll().followed);
    EXPECT_FALSE(english.GetPageScroll().followed);
}

// The user's scroll goes over once, and so does each answer's count: the Korean page's answer is
// not the user's, nor is the English page's answer to being followed.
TEST_F(HostileScrollTest, PagesAnsweringEveryScrollDoNotDriveEachOther)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = PairOn(L"answer");
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    for (const char* answered : {"answered 1", "answered 2"}) {
        SCOPED_TRACE(answered);
        Key(WXK_PAGEDOWN);
        ASSERT_TRUE(WaitUntil([&] { return Title(korean) == answered && Title(english) == answered; }))
            << Title(korean) << " / " << Title(english);
        ASSERT_TRUE(RoundTrip(korean) && RoundTrip(english));
        EXPECT_FALSE(korean.GetPageScroll().followed);
        EXPECT_TRUE(english.GetPageScroll().followed);
    }
}

TEST_F(HostileScrollTest, AMillionPixelsTallEndsAtTheEndAndComesBack)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = PairOn(L"tall");
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    ASSERT_GE(MaxTop(english), 990000);
    Key(WXK_END);
    EXPECT_TRUE(WaitUntil([&] { return ScrollTop(korean) > 0 && ScrollTop(english) == MaxTop(english); }))
        << ScrollTop(english);
    Key(WXK_HOME);
    EXPECT_TRUE(WaitUntil([&] { return ScrollTop(korean) == 0 && ScrollTop(english) == 0; })) << ScrollTop(english);
}

// The Korean text moves down under its view as a picture above it arrives; the English page goes
// on showing the part the Korean one shows.
TEST_F(HostileScrollTest, APageGrowingAsItIsScrolledKeepsTheOtherInStep)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = PairOn(L"growing");
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    for (int i = 0; i < 4; ++i)
        Key(WXK_PAGEDOWN);
    ASSERT_TRUE(WaitUntil([&] { return Title(korean) == "grown"; }));
    EXPECT_TRUE(WaitUntil([&] { return PartAtTop(korean) > 1 && PartAtTop(english) == PartAtTop(korean); }))
        << PartAtTop(korean) << " / " << PartAtTop(english);
}

}  // namespace
