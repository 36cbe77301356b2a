#include "GuiTest.h"

#include "Wait.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <thread>

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return WaitFor(done, timeout, [] {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
}

void Drain()
{
    // A page can keep the loop busy for ever; a bound keeps a test from hanging here.
    for (int round = 0; round < 10000; ++round) {
        const bool native = g_main_context_iteration(nullptr, FALSE);
        const bool own = wxTheApp->Pending();
        if (own)
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        if (!native && !own && !wxTheApp->HasPendingEvents())
            return;
    }
}

void PumpEvents(std::chrono::milliseconds period)
{
    const auto until = std::chrono::steady_clock::now() + period;
    WaitUntil([&] { return std::chrono::steady_clock::now() >= until; }, period + std::chrono::seconds(1));
}

wxString SaveScreenshot(const wxString& name, const wxRect& area)
{
    PumpEvents(std::chrono::milliseconds(100));
    const wxString folder = wxString(ORVANTE_SCREENSHOT_DIR);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/" + name + ".png";
    // What the X server shows, taken by a separate client.
    wxArrayString output, errors;
    wxString command = "import -window root ";
    if (!area.IsEmpty())
        command += wxString::Format("-crop %dx%d+%d+%d +repage ", area.width, area.height, area.x, area.y);
    if (wxExecute(command + "\"" + path + "\"", output, errors, wxEXEC_SYNC) != 0)
        for (const wxString& line : errors)
            fprintf(stderr, "import: %s\n", static_cast<const char*>(line.utf8_str()));
    return path;
}

std::string DownloadFolder()
{
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    return folder != nullptr ? folder : g_get_home_dir();
}
