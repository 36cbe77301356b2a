// Test runner for GUI tests: wx is initialised on the display the runner was given, every
// test runs on the GUI thread with a home of its own, and library warnings go to standard error
// instead of dialogs.
#include "ScratchFolder.h"
#include "desktop/KoreanLocale.h"
#include "desktop/LibraryMessages.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// Each GUI test binary says which application object its tests run under.
wxApp* CreateTestApplication();

namespace {

// A home as a desktop session has it, made for this run and removed after it: what the toolkit
// writes there (its settings, recent files) stays apart from the user's, and the download folder
// is one of its own, in which only downloads appear.
class TestHome {
public:
    TestHome()
    {
        const std::filesystem::path home = m_folder.Path();
        std::filesystem::create_directories(home / ".config");
        std::filesystem::create_directories(home / "Downloads");
        std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
        setenv("HOME", home.c_str(), 1);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            unsetenv(variable);
    }

private:
    const ScratchFolder m_folder{"home"};
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return RUN_ALL_TESTS();

    const TestHome home;
    wxApp::SetInstance(CreateTestApplication());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start: is DISPLAY set?\n");
        return 1;
    }
    RouteLibraryMessagesToStderr();
    // A test that leaves no configuration set must not have wx make one of its own in the home.
    wxConfigBase::DontCreateOnDemand();
    // As the application does: the tests see the Korean texts a user sees.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ORVANTE_LOCALE_DIR);
    UseKoreanUserInterface();
    wxInitAllImageHandlers();
    wxTheApp->CallOnInit();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
