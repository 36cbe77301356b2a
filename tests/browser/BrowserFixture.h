#pragma once

#include "browser/DocumentPairingHost.h"
#include "docview/DocManager.h"
#include "pairing/EditionPairing.h"

#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <memory>

class CORVANTEView;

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
    /// Waits until `view` has committed `url` of the stand-in site and the page has loaded.
    static bool WaitForPage(CORVANTEView& view, const wxString& url);
    /// A new document's view with `url` of the stand-in site loaded in it; a test failure when
    /// the page never loads.
    CORVANTEView& ViewOnPage(const std::wstring& url);

    std::unique_ptr<CDocManager> m_manager;
    std::unique_ptr<CDocumentPairingHost> m_host;
    std::unique_ptr<CEditionPairing> m_pairing;
    wxDocParentFrameAny<wxAuiMDIParentFrame>* m_frame = nullptr;
};
