#include "BrowserFixture.h"
#include "DownloadWatcher.h"
#include "PageInput.h"
#include "ScratchFolder.h"

#include "FileChooserAnswerer.h"
#include "GuiTest.h"
#include "MessageBoxWatcher.h"
#include "StandInSite.h"
#include "TestFiles.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteHosts.h"
#include "web/DownloadProgress.h"
#include "web/DownloadPrompt.h"

#include <webkit2/webkit2.h>
#include <wx/aui/tabmdi.h>
#include <wx/gauge.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct ProcessInfo {
    int pid;
    int parent;
    std::string name;
};

std::vector<ProcessInfo> AllProcesses()
{
    std::vector<ProcessInfo> processes;
    DIR* proc = opendir("/proc");
    for (dirent* entry; proc != nullptr && (entry = readdir(proc)) != nullptr;) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const int parent = std::atoi(line.c_str() + close + 4);  // ") S ppid"
        processes.push_back({pid, parent, line.substr(open + 1, close - open - 1)});
    }
    if (proc != nullptr)
        closedir(proc);
    return processes;
}

// This process's web processes, each with the name of its parent.
std::vector<std::pair<int, std::string>> WebProcesses()
{
    const std::vector<ProcessInfo> all = AllProcesses();
    auto parentOf = [&](int pid) -> const ProcessInfo* {
        for (const ProcessInfo& p : all)
            if (p.pid == pid)
                return &p;
        return nullptr;
    };
    std::vector<std::pair<int, std::string>> found;
    for (const ProcessInfo& p : all) {
        if (p.name != "WebKitWebProces")  // the kernel keeps 15 characters of the name
            continue;
        for (const ProcessInfo* up = parentOf(p.parent); up != nullptr; up = parentOf(up->parent))
            if (up->pid == getpid()) {
                const ProcessInfo* parent = parentOf(p.parent);
                found.emplace_back(p.pid, parent != nullptr ? parent->name : std::string());
                break;
            }
    }
    return found;
}

wxString PageText(CORVANTEView& view)
{
    wxString text;
    view.GetBrowser()->RunScript("document.body ? document.body.innerText : ''", &text);
    return text;
}

const std::string kSampleBody = [] {
    std::string body;
    for (int i = 0; i < 64; ++i)
        body += "ORVANTE sample download\n";
    return body;
}();

using WebContentTest = BrowserFixture;

TEST(DownloadFileName, ProposalKeepsOnlyASafeLastComponent)
{
    const struct {
        const char* suggested;
        const char* proposed;
    } cases[] = {
        {"orvante-sample.bin", "orvante-sample.bin"},
        {"../../.hidden run.sh", "hidden run.sh"},
        {"C:\\Windows\\evil.exe", "evil.exe"},
        {"a\x01"
         "b\tc\x7f.txt",
         "abc.txt"},
        {"  spaced.txt  ", "spaced.txt"},
        {"..", "download"},
        {"dir/", "download"},
        {"", "download"},
        {"\xEC\x98\xA4\xEB\xA5\xB4\xEB\xB0\x98\xED\x85\x8C.zip",
         "\xEC\x98\xA4\xEB\xA5\xB4\xEB\xB0\x98\xED\x85\x8C.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposeDownloadFileName(c.suggested), c.proposed) << c.suggested;

    // 100 three-byte characters: cut at 255 bytes, on a character boundary.
    std::string korean;
    for (int i = 0; i < 100; ++i)
        korean += "\xED\x95\x9C";
    const std::string cut = ProposeDownloadFileName(korean);
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut, korean.substr(0, 255));
}

// A server's name for its file is refused when it holds a folder separator or a control
// character, as sent or percent-decoded, whatever else in it is no escape at all.
TEST(DownloadFileName, ANameWithAFolderOrControlCharacterIsRefused)
{
    const struct {
        const char* disposition;
        bool unsafe;
    } cases[] = {
        {"attachment; filename=\"report.pdf\"", false},
        {"attachment; filename=\"100% sure.txt\"", false},
        {"attachment; filename*=UTF-8''%ED%95%9C.txt", false},
        {"attachment; filename=\"../etc/passwd\"", true},
        {"attachment; filename=\"..\\evil.exe\"", true},
        {"attachment; filename=\"a\x01b\"", true},
        {"attachment; filename=\"a%2Fb\"", true},
        {"attachment; filename=\"a%5Cb\"", true},
        {"attachment; filename=\"a%00b\"", true},
        {"attachment; filename=\"100%zz%2F..%2Frun.sh\"", true},
        {"attachment; filename=\"cut%2\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesUnsafeFile(c.disposition), c.unsafe) << c.disposition;
}

std::string Repeated(const std::string& piece, int times)
{
    std::string whole;
    for (int i = 0; i < times; ++i)
        whole += piece;
    return whole;
}

const std::string kHan = "\xED\x95\x9C";  // 한: three bytes of UTF-8

// A name longer than the file system allows loses the end of its stem, not its extension, and
// is cut between whole characters.
TEST(DownloadFileName, ALongNameIsShortenedInItsStem)
{
    const std::string x300 = std::string(300, 'x');
    const struct {
        const char* name;
        std::string given;
        std::size_t longest;
        std::string shortened;
    } cases[] = {
        {"ASCII", std::string(296, 'x') + ".bin", 255, std::string(251, 'x') + ".bin"},
        {"Korean", Repeated(kHan, 100) + ".bin", 255, Repeated(kHan, 83) + ".bin"},
        {"a cut inside a character backs off to its start", "x" + Repeated(kHan, 100) + ".bin", 255,
         "x" + Repeated(kHan, 83) + ".bin"},
        {"a Korean extension", x300 + "." + kHan + kHan, 255, std::string(248, 'x') + "." + kHan + kHan},
        {"no extension", x300, 255, std::string(255, 'x')},
        {"Korean, no extension", Repeated(kHan, 100), 255, Repeated(kHan, 85)},
        {"only a leading dot", "." + x300, 255, "." + std::string(254, 'x')},
        {"an extension longer than any", "a." + x300, 255, "a." + std::string(253, 'x')},
        {"a double extension keeps only its last", x300 + ".tar.gz", 255, std::string(252, 'x') + ".gz"},
        {"exactly at the limit", std::string(251, 'x') + ".bin", 255, std::string(251, 'x') + ".bin"},
        {"one byte over", std::string(252, 'x') + ".bin", 255, std::string(251, 'x') + ".bin"},
        {"a smaller limit", "abcdefghij.txt", 8, "abcd.txt"},
        {"an extension of half a smaller limit or more", "ab.longext", 8, "ab.longe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shortened = ShortenFileName(c.given, c.longest);
        EXPECT_EQ(shortened, c.shortened);
        EXPECT_LE(shortened.size(), c.longest);
        EXPECT_TRUE(g_utf8_validate(shortened.c_str(), static_cast<gssize>(shortened.size()), nullptr));
    }
    EXPECT_EQ(ProposeDownloadFileName(x300 + ".bin"), std::string(251, 'x') + ".bin");
}

TEST_F(WebContentTest, WebProcessesRunInTheSandbox)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const auto processes = WebProcesses();
    ASSERT_FALSE(processes.empty());
    for (const auto& [pid, parent] : processes)
        EXPECT_EQ(parent, "bwrap") << "web process " << pid << " runs outside the sandbox";
}

TEST_F(WebContentTest, EveryPermissionRequestIsDenied)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    view.Navigate2(GetEditionRoot(SiteEdition::Korean) + L"permissions/");
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?location=denied"), 0);
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?notifications=denied"), 0);
    // This machine has no camera, so capture is never asked for; it is never granted either. The
    // page reports what it got in every case.
    std::string media;
    EXPECT_TRUE(WaitUntil([&] {
        for (const LoggedRequest& request : ReadSiteLog())
            if (request.path.rfind("/beacon?media=", 0) == 0)
                media = request.path;
        return !media.empty();
    }));
    EXPECT_NE(media, "/beacon?media=granted");
}

TEST_F(WebContentTest, AnUntrustedCertificateShowsAKoreanErrorPageWithNoWayPastAndNothingReachesTheServer)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const int before = StandInSite::RequestCount();
    // The site's certificate names the two host names, not the address.
    view.Navigate2(L"https://127.0.0.1/ko/news/");
    EXPECT_TRUE(WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == "https://127.0.0.1/ko/news/"; }, 10s));
    EXPECT_TRUE(WaitUntil([&] { return PageText(view).Contains(L"인증서를 신뢰할 수 없습니다"); }, 10s))
        << PageText(view);
    EXPECT_TRUE(PageText(view).Contains("https://127.0.0.1/ko/news/")) << PageText(view);
    // Nothing on the page to press, follow or fill in: no way to go on to the server anyway.
    wxString controls;
    view.GetBrowser()->RunScript("String(document.querySelectorAll('a, button, input, form').length)", &controls);
    EXPECT_EQ(controls, "0");
    SaveScreenshot("error-page-certificate");
    // The connection failed before any request was sent, and the error page shown is its end.
    EXPECT_FALSE(StandInSite::WasRequested("/ko/news/", before));
}

// Counts the ends of a view's web process, which WebKit reports once each.
class ProcessEnds {
public:
    explicit ProcessEnds(CORVANTEView& view) : m_native(view.GetBrowser()->GetNativeBackend())
    {
        const auto count =
            +[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer n) { ++*static_cast<int*>(n); };
        m_handler = g_signal_connect(m_native, "web-process-terminated", G_CALLBACK(count), &m_ended);
    }
    ~ProcessEnds() { g_signal_handler_disconnect(m_native, m_handler); }
    ProcessEnds(const ProcessEnds&) = delete;
    ProcessEnds& operator=(const ProcessEnds&) = delete;

    int Count() const { return m_ended; }

private:
    void* m_native;
    gulong m_handler = 0;
    int m_ended = 0;
};

std::set<int> WebProcessIds()
{
    std::set<int> ids;
    for (const auto& process : WebProcesses())
        ids.insert(process.first);
    return ids;
}

// Each tab runs in a web process of its own: a crash of one takes only its own tab down. With one
// process per tab, killing one of the two ends one tab's; once that tab has come back in a new
// process, the other of the first two is the other tab's.
TEST_F(WebContentTest, ACrashedTabShowsAKoreanNoticeIsNeverMirroredAndReloads)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = ArmedPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    const std::set<int> processes = WebProcessIds();
    ASSERT_EQ(processes.size(), 2u);
    const ProcessEnds koreanEnds(korean), englishEnds(english);

    const wchar_t* const text[] = {L"오르반테에 오신 것을 환영합니다", L"Welcome to Orvante"};
    std::vector<CORVANTEView*> crashedViews;
    for (const int process : processes) {
        SCOPED_TRACE(process);
        const int before = StandInSite::RequestCount();
        const int koreanBefore = koreanEnds.Count(), englishBefore = englishEnds.Count();
        kill(process, SIGKILL);
        ASSERT_TRUE(
            WaitUntil([&] { return koreanEnds.Count() > koreanBefore || englishEnds.Count() > englishBefore; }));
        const bool koreanCrashed = koreanEnds.Count() > koreanBefore;
        CORVANTEView& crashed = koreanCrashed ? korean : english;
        CORVANTEView& other = koreanCrashed ? english : korean;
        crashedViews.push_back(&crashed);
        const SiteEdition edition = koreanCrashed ? SiteEdition::Korean : SiteEdition::English;
        EXPECT_TRUE(WaitUntil([&] { return PageText(crashed).Contains(L"멈췄습니다"); }, 10s)) << PageText(crashed);
        // The other tab's page still answers from its own process.
        EXPECT_TRUE(PageText(other).Contains(text[koreanCrashed ? 1 : 0])) << PageText(other);
        EXPECT_EQ(koreanEnds.Count() + englishEnds.Count(), koreanBefore + englishBefore + 1);
        EXPECT_EQ(m_pairing->KoreanEcho(), 0);
        EXPECT_EQ(m_pairing->EnglishEcho(), 0);

        // The user brings the tab forward and presses the notice's own button, the first time by
        // its key (it has the page's focus), then with the pointer; that reload is the first
        // request since the crash: nothing was mirrored, nothing reloaded by itself.
        ActivateTab(crashed);
        if (crashedViews.size() == 1) {
            crashed.GetFrame()->SetFocus();
            wxUIActionSimulator().Char(WXK_RETURN);
        } else {
            EXPECT_TRUE(ClickElement(crashed, "reload"));
        }
        EXPECT_EQ(StandInSite::WaitForRequest(koreanCrashed ? KoreanSiteHost : EnglishSiteHost,
                                              koreanCrashed ? "/ko/game/" : "/en/game/", before),
                  before);
        EXPECT_TRUE(WaitForPage(crashed, GetStartPage(edition)));
    }
    // The two processes were the two tabs'.
    ASSERT_EQ(crashedViews.size(), 2u);
    EXPECT_NE(crashedViews[0], crashedViews[1]);
    EXPECT_EQ(koreanEnds.Count(), 1);
    EXPECT_EQ(englishEnds.Count(), 1);
}

// WebKit on its own saves a download silently; here the user is asked first, in Korean, and
// the download goes where the user says, or nowhere on Cancel.
TEST_F(WebContentTest, ADownloadAsksWhereToSaveAndWritesOnlyThereOrNothingOnCancel)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const auto downloadsBefore = FilesIn(DownloadFolder());
    const struct {
        const char* name;
        const wchar_t* path;
        const char* chosen;  // empty: Cancel
        const char* proposed;
    } cases[] = {
        {"saved", L"/download/named?name=..x%20run.sh", "chosen.bin", "x run.sh"},
        {"cancelled", L"/download/orvante-sample.bin", "", "orvante-sample.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("download-test");
        const DownloadWatcher downloads;
        m_frame->SetStatusText(wxString(), 0);
        const bool save = *c.chosen != 0;
        FileChooserAnswerer answerer(save ? wxString::FromUTF8(folder.At(c.chosen)) : wxString());
        ASSERT_TRUE(ClickLinkTo(view, L"https://" + std::wstring(KoreanSiteHost) + c.path));
        ASSERT_TRUE(WaitUntil([&] { return answerer.Answered() == 1; }, 15s));
        EXPECT_EQ(answerer.Title(), L"\uB2E4\uB978 \uC774\uB984\uC73C\uB85C \uC800\uC7A5");  // 다른 이름으로 저장
        EXPECT_EQ(answerer.ProposedName(), c.proposed);
        EXPECT_EQ(answerer.ProposedFolder().utf8_string(), DownloadFolder());
        const wxString saved = L"\uB0B4\uB824\uBC1B\uC740 \uD30C\uC77C\uC744 \uC800\uC7A5\uD588\uC2B5\uB2C8\uB2E4: ";
        if (save) {
            EXPECT_TRUE(WaitUntil([&] { return Contents(folder.At(c.chosen)) == kSampleBody; }, 10s));
            EXPECT_TRUE(downloads.WaitUntilFinished(1));
            EXPECT_EQ(downloads.Failed(), 0);
            EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{c.chosen});  // no partial file beside it
            // 내려받은 파일을 저장했습니다: <the file>
            EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), saved + wxString::FromUTF8(folder.At(c.chosen)));
        } else {
            EXPECT_TRUE(downloads.WaitUntilFinished(1));
            EXPECT_EQ(downloads.Failed(), 1);
            EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{});
            EXPECT_FALSE(m_frame->GetStatusBar()->GetStatusText(0).StartsWith(saved));
        }
        EXPECT_EQ(FilesIn(DownloadFolder()), downloadsBefore);
        EXPECT_EQ(answerer.Answered(), 1);
    }
}

// The network process of this program's web views: WebKit's downloads and page loads go through it.
int NetworkProcess()
{
    const std::vector<ProcessInfo> all = AllProcesses();
    for (const ProcessInfo& p : all)
        if (p.name.rfind("WebKitNetwork", 0) == 0)
            for (int up = p.parent; up > 1;) {
                if (up == getpid())
                    return p.pid;
                auto parent = std::find_if(all.begin(), all.end(), [&](const ProcessInfo& q) { return q.pid == up; });
                up = parent != all.end() ? parent->parent : 0;
            }
    return -1;
}

wxString Hex(const std::string& bytes)
{
    wxString text;
    for (const char c : bytes)
        text += wxString::Format("%02x", static_cast<unsigned char>(c));
    return text;
}

// A name too long for the file system, as a server sends it, is saved with its stem shortened
// and its extension kept; nothing else is left in the folder.
TEST_F(WebContentTest, ADownloadNamedTooLongIsSavedUnderItsShortenedStem)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView* const viewPage = ViewOnPage(GetEditionRoot(SiteEdition::Korean) + L"hostile/long-name/");
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    // The page's links send stems of 300 bytes: 300 letters, and 100 Korean characters.
    const struct {
        const char* link;
        std::string saved;
    } cases[] = {
        {"ascii", std::string(251, 'x') + ".bin"},
        {"korean", Repeated(kHan, 83) + ".bin"},
    };
    const std::string folder = DownloadFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::set<std::string> before = FilesIn(folder);
        FileChooserAnswerer answerer{FileChooserAnswerer::AsProposed()};
        EXPECT_TRUE(ClickElement(view, c.link));
        ASSERT_TRUE(WaitUntil([&] { return answerer.Answered() == 1; }, 15s));
        EXPECT_TRUE(WaitUntil([&] { return Contents(folder + "/" + c.saved) == kSampleBody; }, 10s))
            << answerer.ProposedName();
        std::set<std::string> added;
        for (const std::string& file : FilesIn(folder))
            if (before.count(file) == 0)
                added.insert(file);
        EXPECT_EQ(added, std::set<std::string>{c.saved});
        for (const std::string& file : added) {
            EXPECT_LE(file.size(), 255u);
            EXPECT_EQ(file.substr(file.size() - 4), ".bin");
            EXPECT_TRUE(g_utf8_validate(file.c_str(), static_cast<gssize>(file.size()), nullptr));
            std::remove((folder + "/" + file).c_str());
        }
    }
}

// Waits until WebKit has no load under way in `view`, also after a round trip to its page: a
// failed load's error page is asked for as the failure is reported, and wx's own busy flag is
// cleared by the failed load's end.
bool LoadsEnd(CORVANTEView& view)
{
    auto* native = static_cast<WebKitWebView*>(view.GetBrowser()->GetNativeBackend());
    const auto idle = [&] { return !webkit_web_view_is_loading(native); };
    wxString answer;
    const bool first = WaitUntil(idle, 15s);
    const bool ran = view.GetBrowser()->RunScript("'sync'", &answer);
    Drain();
    return first && ran && WaitUntil(idle, 15s);
}

// WebKit's network process dies on some suggested names (a folder part, among others): each name
// here is either refused with a Korean message or proposed in a safe form, and the network process
// survives all of them; nothing is written anywhere.
TEST_F(WebContentTest, HostileDownloadNamesAreRefusedOrMadeSafeAndTheNetworkProcessSurvives)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const int network = NetworkProcess();
    ASSERT_GT(network, 0);
    const auto downloadsBefore = FilesIn(DownloadFolder());
    enum Outcome {
        Refused,    // a Korean message says why
        Proposed,   // the save dialog proposes a safe name
        Malformed,  // no valid response at all: the load fails, and nothing asks
    };
    const struct {
        std::string name;
        bool star;  // also sent as an RFC 5987 extended parameter
        Outcome outcome;
    } cases[] = {
        {"a/b.txt", false, Refused},
        {"../../.bashrc", false, Refused},
        {"%2e%2e%2fup.txt", false, Refused},
        {"..\\..\\win.txt", false, Refused},
        {"../../star.txt", true, Refused},
        {"tab\there.txt", false, Refused},
        {"del\x7f.txt", false, Refused},
        {std::string("nul\0.txt", 8), false, Malformed},
        {"new\nline.txt", false, Proposed},  // the header ends at the line feed
        {"..", false, Proposed},
        {"...", false, Proposed},
        {"", false, Proposed},
        {"\xED\x95\x9C\xEA\xB8\x80.txt", true, Proposed},
        {std::string(300, 'x'), false, Proposed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        MessageBoxWatcher boxes;
        FileChooserAnswerer answerer{wxString()};
        const DownloadWatcher downloads;
        const int before = StandInSite::RequestCount();
        const wxString query = "hex=" + Hex(c.name) + (c.star ? "&star=1" : "");
        ASSERT_TRUE(ClickLinkTo(view, L"https://" + std::wstring(KoreanSiteHost) + L"/download/named?" + query));
        ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/download/named?" + query, before), 0);
        const auto answered = [&] { return !boxes.Texts().empty() || answerer.Answered() > 0; };
        if (c.outcome != Malformed) {
            EXPECT_TRUE(WaitUntil(answered, 15s));
        }
        // The tab's load has ended, refused, failed or turned into a download, and any download
        // has ended too: what the program was to ask has been asked.
        EXPECT_TRUE(LoadsEnd(view));
        EXPECT_TRUE(downloads.WaitUntilFinished(c.outcome == Proposed ? 1 : 0));
        EXPECT_TRUE(LoadsEnd(view));
        EXPECT_EQ(answered(), c.outcome != Malformed);
        EXPECT_EQ(boxes.Texts().size(), c.outcome == Refused ? 1u : 0u);
        EXPECT_EQ(answerer.Answered(), c.outcome == Proposed ? 1 : 0);
        if (c.outcome == Refused && !boxes.Texts().empty()) {
            EXPECT_TRUE(boxes.Texts()[0].Contains(L"\uC548\uC804\uD558\uC9C0 \uC54A\uC544"))
                << boxes.Texts()[0];  // 안전하지 않아
        }
        if (c.outcome == Proposed && answerer.Answered() > 0) {
            const std::string proposed = answerer.ProposedName().utf8_string();
            ASSERT_FALSE(proposed.empty());
            EXPECT_LE(proposed.size(), 255u);
            EXPECT_EQ(proposed.find('/'), std::string::npos) << proposed;
            EXPECT_NE(proposed[0], '.') << proposed;
        }
        EXPECT_EQ(NetworkProcess(), network);
    }
    EXPECT_EQ(FilesIn(DownloadFolder()), downloadsBefore);
    const wxString news = GetEditionRoot(SiteEdition::Korean) + L"news/";
    view.Navigate2(news.ToStdWstring());
    EXPECT_TRUE(WaitForPage(view, news));
}

// The progress window of the one download under way, or null.
CDownloadProgress* DownloadProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<CDownloadProgress*>(window); progress != nullptr && progress->IsShown())
            return progress;
    return nullptr;
}

int GaugeValue(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (auto* gauge = dynamic_cast<wxGauge*>(child))
            return gauge->GetValue();
    return -1;
}

// A long download shows how far it is in a small Korean window; its Cancel stops the transfer
// and leaves nothing behind, without a further word.
TEST_F(WebContentTest, ALongDownloadShowsItsProgressAndCancelStopsIt)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    ScratchFolder folder("download-test");
    FileChooserAnswerer answerer(wxString::FromUTF8(folder.At("slow.bin")));
    const DownloadWatcher downloads;
    ASSERT_TRUE(ClickLinkTo(view, L"https://" + std::wstring(KoreanSiteHost) + L"/download/slow.bin"));
    ASSERT_TRUE(WaitUntil([&] { return answerer.Answered() == 1; }, 15s));
    ASSERT_TRUE(WaitUntil([] { return DownloadProgressWindow() != nullptr; }, 5s));
    CDownloadProgress* progress = DownloadProgressWindow();
    EXPECT_EQ(progress->GetTitle(), L"\uB0B4\uB824\uBC1B\uAE30");  // 내려받기
    // A dialog over the main window, as the desktop and screen readers know dialogs.
    auto* window = GTK_WINDOW(progress->GetHandle());
    EXPECT_EQ(gtk_window_get_transient_for(window), GTK_WINDOW(m_frame->GetHandle()));
    EXPECT_EQ(gtk_window_get_type_hint(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    EXPECT_FALSE(gtk_window_get_resizable(window));
    EXPECT_EQ(atk_object_get_role(gtk_widget_get_accessible(progress->GetHandle())), ATK_ROLE_DIALOG);
    GdkWMDecoration decorations{};
    ASSERT_TRUE(gdk_window_get_decorations(gtk_widget_get_window(progress->GetHandle()), &decorations));
    EXPECT_EQ(decorations & (GDK_DECOR_ALL | GDK_DECOR_MINIMIZE | GDK_DECOR_MAXIMIZE | GDK_DECOR_RESIZEH), 0);
    ASSERT_TRUE(WaitUntil([&] { return GaugeValue(progress) > 0; }, 5s));
    const int early = GaugeValue(progress);
    ASSERT_TRUE(WaitUntil([&] { return GaugeValue(progress) > early; }, 5s));
    EXPECT_LT(GaugeValue(progress), 1000);
    SaveScreenshot("download-progress");

    MessageBoxWatcher boxes;
    auto* cancel = progress->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetLabel(), L"\uCDE8\uC18C");  // 취소
    wxUIActionSimulator input;
    input.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
    // The button takes the click once the pointer is over it.
    EXPECT_TRUE(WaitUntil(
        [&] { return (gtk_widget_get_state_flags(cancel->GetHandle()) & GTK_STATE_FLAG_PRELIGHT) != 0; }, 5s));
    input.MouseClick();
    EXPECT_TRUE(WaitUntil([] { return DownloadProgressWindow() == nullptr; }, 5s));
    EXPECT_TRUE(downloads.WaitUntilFinished(1));
    EXPECT_EQ(downloads.Failed(), 1);
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{});
    EXPECT_TRUE(boxes.Texts().empty());
}

// A download into a folder that fills up says so in Korean and leaves nothing there.
TEST_F(WebContentTest, ADownloadOntoAFullDiskSaysSoAndLeavesNothing)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting the small file system needs root";
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    ScratchFolder folder("download-test");
    ASSERT_TRUE(folder.Mount("size=256k"));
    FileChooserAnswerer answerer(wxString::FromUTF8(folder.At("slow.bin")));
    MessageBoxWatcher boxes;
    const DownloadWatcher downloads;
    ASSERT_TRUE(ClickLinkTo(view, L"https://" + std::wstring(KoreanSiteHost) + L"/download/slow.bin"));
    EXPECT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1; }, 20s));
    EXPECT_TRUE(downloads.WaitUntilFinished(1));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].Contains(L"\uB514\uC2A4\uD06C\uAC00 \uAC00\uB4DD"))
        << boxes.Texts()[0];  // 디스크가 가득
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{});
    EXPECT_EQ(DownloadProgressWindow(), nullptr);
}

// The server promises 1 MiB and drops the connection after a part: nothing may be left, and a
// file being replaced keeps its old contents.
TEST_F(WebContentTest, ACutOffDownloadLeavesNoPartialFileAndKeepsTheReplacedOne)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    ScratchFolder folder("download-test");
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "over an existing file" : "to a new file");
        const std::string target = folder.At(replacing ? "existing.bin" : "new.bin");
        if (replacing)
            std::ofstream(target) << "old contents";
        FileChooserAnswerer answerer(wxString::FromUTF8(target));
        const int before = StandInSite::RequestCount();
        MessageBoxWatcher boxes;
        const DownloadWatcher downloads;
        ASSERT_TRUE(ClickLinkTo(view, L"https://" + std::wstring(KoreanSiteHost) + L"/download/cut-off.bin"));
        ASSERT_TRUE(WaitUntil([&] { return answerer.Answered() == 1; }, 15s));
        ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/download/cut-off.bin", before), 0);
        // The hidden transfer files appear once the data flows, and go with the failure.
        auto transferring = [&] {
            for (const std::string& name : FilesIn(folder.Path()))
                if (name.rfind(".orvante-download-", 0) == 0)
                    return true;
            return false;
        };
        EXPECT_TRUE(WaitUntil(transferring, 5s));
        EXPECT_TRUE(WaitUntil([&] { return !transferring(); }, 10s));
        EXPECT_TRUE(downloads.WaitUntilFinished(1));
        EXPECT_EQ(downloads.Failed(), 1);
        EXPECT_EQ(FilesIn(folder.Path()), replacing ? std::set<std::string>{"existing.bin"} : std::set<std::string>{});
        if (replacing) {
            EXPECT_EQ(Contents(target), "old contents");
        }
        // The user is told, in Korean, which file did not arrive and why.
        ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1; }, 5s));
        EXPECT_TRUE(boxes.Texts()[0].Contains(L"\uB0B4\uB824\uBC1B\uC9C0 \uBABB\uD588\uC2B5\uB2C8\uB2E4"))
            << boxes.Texts()[0];  // 내려받지 못했습니다
        EXPECT_TRUE(boxes.Texts()[0].Contains(wxString::FromUTF8(target))) << boxes.Texts()[0];
    }
}

}  // namespace
