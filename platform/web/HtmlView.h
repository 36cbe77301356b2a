#pragma once

#include "docview/View.h"
#include "web/EditingCommandState.h"
#include "web/NativeView.h"
#include "web/WarmWebProcess.h"
#include "web/WebContext.h"

#include <functional>
#include <utility>

class wxInfoBar;
class wxWebView;
class wxWebViewEvent;
class wxWindowDestroyEvent;

/// A view whose window is one web browser (wxWebView on WebKitGTK) in a document window of
/// its own. It reports every committed navigation as OnNavigateComplete2, handles Print, Cut,
/// Copy and Paste, and shows the address of the link under the pointer in the status bar; what
/// its pages ask for beyond themselves is decided by its CPagePolicy.
class CHtmlView : public CView, private CNativeView::IListener {
public:
    CHtmlView();
    ~CHtmlView() override;

    /// The languages the view's pages are read in, from its creation on; the desktop's when empty.
    void SetPageLanguages(PageLanguages languages) { m_languages = std::move(languages); }

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC*) override {}
    void OnChangeFilename() override;

    /// Called for every committed main-frame navigation, with its address; does nothing here.
    virtual void OnNavigateComplete2(const wxString& url);
    /// Called when the page has loaded, and after a navigation within the page; does nothing here.
    virtual void OnDocumentComplete(const wxString& url);
    /// Called when a navigation under way will not arrive: the user chose to stay on a page that
    /// asked before it was left, or the page's process was lost; does nothing here.
    virtual void OnNavigationDropped();

    /// Starts navigating to `url` (no flags, target frame, headers or post data); returns at once.
    /// Asked again before the view's first page has committed, it goes there once that has.
    void Navigate2(const wxString& url);
    /// Goes back to the page before, as the browser's Back does; nothing when there is none.
    void GoBack();
    /// Shows `text` in a bar above the page, with one button labelled `button` that hides the bar
    /// and runs `pressed`; the bar goes when the view leaves the page, by a load or by a move
    /// within the document to another address.
    void ShowNotice(const wxString& text, const wxString& button, std::function<void()> pressed);
    /// The browser's AddressBar property: wx's web view has no address bar, so it stands for nothing here.
    void PutAddressBar(bool) {}

    /// Scrolls the page at once so that the top of its view stands at `top`, in the page's pixels.
    void ScrollPageTo(double top);

    /// Waits for the page to load, then prints it without a dialog, on `printer` or the
    /// default printer when empty; false when either failed.
    bool PrintSilently(const wxString& printer);

    wxWebView* GetBrowser() const { return m_pBrowserApp; }
    /// The address of the page the view shows; empty before the first, and while the notice of a
    /// lost page or the program's error page stands in for it.
    wxString GetLocationURL() const;

protected:
    /// Whether the navigation being reported came of an input of the user's on the page; an
    /// input counts for one navigation.
    bool TakeUserNavigation();
    /// The HTTP status of the response whose commit is being reported; 0 for a navigation within
    /// the page and for a page that came from no server.
    int GetCommittedStatus() const { return m_committedStatus; }

    // Where the page's view stands and how the page is built, as its script tells; nothing is
    // done with them here.
    void OnPageScrolled(double, bool) override {}
    void OnPageOutline(const std::string&) override {}

    wxWebView* m_pBrowserApp = nullptr;

private:
    CNativeView* Native() const;
    void ListenToNativeView();
    void TakePageLoadedAhead();
    wxString SettleFirstLoad();  // ends the wait for the first page; the page held back, if any
    void OnFirstLoadSettled();
    void ShowCrashNotice();
    void HideNotice();
    void FitNoticeText(const wxString& text);
    void OnNoticeButton(wxCommandEvent& event);

    // What the native view tells of its page.
    void OnSameDocumentNavigation(const wxString& url) override;
    void OnWebProcessGone(WebProcessEnd end) override;
    void OnStayed() override { OnNavigationDropped(); }
    void OnStatusText(const wxString& text) override;
    bool OnKeyBeforePage(int key, bool ctrl, bool shift, bool alt) override;

    void OnBrowserDestroyed(wxWindowDestroyEvent& event);
    void OnNavigated(wxWebViewEvent& event);
    void OnCommitted(const wxString& url);
    void OnPageLoaded(const wxString& url);
    void OnLoadError(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnFilePrint(wxCommandEvent& event);
    void OnUpdateFilePrint(wxUpdateUIEvent& event);
    void OnNavigateCommand(wxCommandEvent& event);
    void OnUpdateNavigateCommand(wxUpdateUIEvent& event);
    void OnEditCommand(wxCommandEvent& event);
    void OnUpdateEditCommand(wxUpdateUIEvent& event);

    enum class FirstLoad { NotAsked, Pending, Settled };

    FirstLoad m_firstLoad = FirstLoad::NotAsked;
    wxString m_heldUrl;           // asked for while the first load was pending; the newest only
    wxString m_lastUrl;           // the last committed address
    wxString m_crashedUrl;        // the lost page's address, while the crash notice stands in for it
    bool m_crashRetried = false;  // the tab went back to its page after a crash on the way from it
    int m_committedStatus = 0;
    wxInfoBar* m_notice = nullptr;
    wxString m_noticeUrl;  // the address of the page the notice is about
    std::function<void()> m_noticePressed;
    CEditingCommandState m_editing;
    PageLanguages m_languages;
    PageLoadedAhead m_ahead;  // the page the view came with, until the view's first navigation

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_ABSTRACT_CLASS(CHtmlView);
};
