#include "GuiTest.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <thread>

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void PumpEvents(std::chrono::milliseconds period)
{
    const auto until = std::chrono::steady_clock::now() + period;
    WaitUntil([&] { return std::chrono::steady_clock::now() >= until; }, period + std::chrono::seconds(1));
}

wxString SaveScreenshot(const wxString& name)
{
    PumpEvents(std::chrono::milliseconds(100));
    const wxString folder = wxString(ORVANTE_SCREENSHOT_DIR);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/" + name + ".png";
    // What the X server shows, taken by a separate client.
    const wxScopedCharBuffer file = path.utf8_str();
    const char* argv[] = {"import", "-window", "root", file.data(), nullptr};
    wxExecute(argv, wxEXEC_SYNC);
    return path;
}
