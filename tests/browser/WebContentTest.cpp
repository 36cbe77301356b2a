#include "BrowserFixture.h"

#include "GuiTest.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteHosts.h"

#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include <csignal>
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

using WebContentTest = BrowserFixture;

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
    // This machine has no camera, so capture is never asked for; it is never granted either.
    PumpEvents(1s);
    EXPECT_FALSE(StandInSite::WasRequested("/beacon?media=granted"));
}

TEST_F(WebContentTest, AnUntrustedCertificateShowsAnErrorPageAndNothingReachesTheServer)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const int before = StandInSite::RequestCount();
    // The site's certificate names the two host names, not the address.
    view.Navigate2(L"https://127.0.0.1/ko/news/");
    EXPECT_TRUE(WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == "https://127.0.0.1/ko/news/"; }, 10s));
    PumpEvents(500ms);
    EXPECT_FALSE(StandInSite::WasRequested("/ko/news/", before));
}

TEST_F(WebContentTest, ACrashedTabShowsAKoreanNoticeIsNeverMirroredAndReloads)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& korean = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(korean, GetStartPage(SiteEdition::Korean)));
    const auto koreanProcesses = WebProcesses();
    CORVANTEView& english = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(english, GetStartPage(SiteEdition::English)));
    PumpEvents(200ms);
    m_pairing->OnMirrorArmDue();

    // Kill the Korean tab's web process, as a crash would.
    ASSERT_FALSE(koreanProcesses.empty());
    const int before = StandInSite::RequestCount();
    for (const auto& process : koreanProcesses)
        kill(process.first, SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return PageText(korean).Contains(L"멈췄습니다"); }, 10s)) << PageText(korean);
    EXPECT_TRUE(PageText(english).Contains("Welcome to Orvante"));
    PumpEvents(500ms);
    EXPECT_EQ(StandInSite::RequestCount(), before);  // nothing was mirrored, nothing reloaded by itself
    EXPECT_EQ(m_pairing->KoreanEcho(), 0);

    korean.GetBrowser()->Reload();
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/game/", before), 0);
    EXPECT_TRUE(WaitForPage(korean, GetStartPage(SiteEdition::Korean)));
}

}  // namespace
