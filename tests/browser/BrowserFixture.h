#pragma once

#include "browser/DocumentPairingHost.h"
#include "docview/DocManager.h"
#include "pairing/EditionPairing.h"

#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CORVANTEView;

/// The program's pairing host, with a clock the test can move on: a time the program waits out
/// by design passes at once.
class SteppedPairingHost : public CDocumentPairingHost {
public:
    std::chrono::steady_clock::time_point Now() const override { return CDocumentPairingHost::Now() + m_ahead; }
    /// Moves the clock `by` ahead of the real one, beyond what it was already.
    void Skip(std::chrono::milliseconds by) { m_ahead += by; }

private:
    std::chrono::milliseconds m_ahead{0};
};

/// A document manager with the one template, a tabbed parent frame and a fresh pairing state,
/// as the application sets them up, for tests of documents and views on real pages.
class BrowserFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs the New command's work: a new document with its window and view.
    wxDocument* NewDocument();
    /// The first view of `doc` as the browser view it is.
    static CORVANTEView& ViewOf(wxDocument* doc);
    /// Waits until `view` has committed `url`.
    static bool WaitForUrl(CORVANTEView& view, const wxString& url);
    /// Waits until `view` has committed `url` of the stand-in site, the page has loaded and the view
    /// has handled the commit.
    static bool WaitForPage(CORVANTEView& view, const wxString& url);
    /// A new document's view with `url` of the stand-in site loaded in it; null, and a test
    /// failure, when the page never loads.
    CORVANTEView* ViewOnPage(const std::wstring& url);

    struct ViewPair {
        CORVANTEView& korean;
        CORVANTEView& english;
    };
    /// The Korean view and then the English one, as the program opens them, each once its start
    /// page has loaded and the view has handled that load; `opened` runs after each. Empty, and
    /// a test failure, when a start page never loads.
    std::optional<ViewPair> OpenPair(const std::function<void(CORVANTEView&)>& opened = {});
    /// Arms mirroring once what the views have been told so far has been handled, so that none
    /// of it is mirrored.
    void ArmMirroring();
    /// OpenPair, then ArmMirroring.
    std::optional<ViewPair> ArmedPair(const std::function<void(CORVANTEView&)>& opened = {});
    /// Runs a trivial script in `view`'s page and dispatches what is pending: what the page sent
    /// the program before has been handled when it returns.
    static bool RoundTrip(CORVANTEView& view);

    std::unique_ptr<CDocManager> m_manager;
    std::unique_ptr<SteppedPairingHost> m_host;
    std::unique_ptr<CEditionPairing> m_pairing;
    wxDocParentFrameAny<wxAuiMDIParentFrame>* m_frame = nullptr;
};
