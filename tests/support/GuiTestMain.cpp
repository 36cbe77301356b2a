// Test runner for GUI tests: wx is initialised on the display the runner was given, every
// test runs on the GUI thread, and library warnings go to standard error instead of dialogs.
#include "desktop/KoreanLocale.h"
#include "desktop/LibraryMessages.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/translation.h>

#include <clocale>
#include <cstring>

// Each GUI test binary says which application object its tests run under.
wxApp* CreateTestApplication();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return RUN_ALL_TESTS();

    wxApp::SetInstance(CreateTestApplication());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start: is DISPLAY set?\n");
        return 1;
    }
    RouteLibraryMessagesToStderr();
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
