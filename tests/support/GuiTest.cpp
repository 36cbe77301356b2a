#include "GuiTest.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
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
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap shot(size);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    const wxString folder = wxString(ORVANTE_SCREENSHOT_DIR);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/" + name + ".png";
    shot.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}
