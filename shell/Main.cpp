// The program's entry point. Help and version are answered before any display is needed; the
// exit status is 0 when the requested command succeeded and 1 when start-up failed.
#include "desktop/AccessibleApplication.h"
#include "desktop/CommandLineInfo.h"
#include "desktop/DesktopRegistration.h"
#include "desktop/EngineFolders.h"
#include "desktop/SessionBus.h"
#include "desktop/StandardError.h"
#include "desktop/WindowClass.h"
#include "res/AppIdentity.h"
#include "res/CommandLineHelp.h"
#include "res/Resource.h"
#include "res/StringTable.h"
#include "shell/ORVANTEApp.h"
#include "web/CollectorSignal.h"

#include <gdk/gdk.h>

#include <cstdio>

namespace {

constexpr char kUsageHead[] = "사용법: ORVANTE [옵션] [파일]\n"
                              "게임 공식 사이트의 한국어판과 미국 영어판을 한 창의 두 탭에 나란히 보여 줍니다.\n"
                              "\n";
constexpr char kUsageFoot[] = "\n"
                              "스위치는 \"-\" 또는 \"/\"로 시작합니다. 그 밖의 스위치는 무시합니다.\n";

// The arguments after the program name. File names need not be valid UTF-8: the toolkit's
// file-name conversion, set up with the display, takes them to the file system unchanged.
CCommandLineInfo ParseArguments(int argc, char** argv)
{
    std::vector<wxString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i], *wxConvFileName);
    return CCommandLineInfo::Parse(arguments);
}

}  // namespace

int main(int argc, char** argv)
{
    UseLocaleCharacterSet();
    // Switches are plain ASCII, so help and version are known before the display is opened.
    const CCommandLineInfo info = ParseArguments(argc, argv);
    if (info.nShellCommand == CCommandLineInfo::ShowHelp) {
        std::fputs(kUsageHead, stdout);
        std::fputs(kSwitchHelp, stdout);
        std::fputs(kUsageFoot, stdout);
        return 0;
    }
    if (info.nShellCommand == CCommandLineInfo::ShowVersion) {
        std::printf("ORVANTE %s\n", kVersion);
        return 0;
    }

    MoveCollectorSignalOffSigusr1();
    // Before any library has read the folders or the bus address: GLib and WebKit keep what
    // they find first. The folders go before the address, which may be in the runtime folder.
    CEngineFolders folders;
    if (!folders.Prepare())
        return 1;
    CSessionBus::KeepUsableOnly();
    // The desktop groups the program's windows under this name (their WM_CLASS); it must be set
    // before the toolkit opens the display.
    g_set_prgname(CORVANTEApp::kAppId);
    gdk_set_program_class(CORVANTEApp::kAppId);
    auto* app = new CORVANTEApp;
    wxApp::SetInstance(app);
    // The toolkit gets the program name only: wx would drop, with an English warning box, every
    // argument that is not valid UTF-8; the arguments are parsed below, with its conversion.
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv)) {
        WriteStandardError("ORVANTE: " + wxString(FindResourceString(IDS_DISPLAY_NOT_OPENED)));
        return 1;
    }
    // X11 desktops find the windows by their class; Wayland goes by the program name above.
    GiveEveryWindowTheClass(CORVANTEApp::kAppId);
    // Before the user interface is made Korean, which changes the language GLib reads.
    NameAccessibleApplication(DesktopEntryName());
    app->SetCommandLine(ParseArguments(argc, argv));
    int code;
    if (app->CallOnInit())
        code = app->ExitInstance(app->OnRun());
    else
        code = app->ExitInstance(app->GetStartupExitCode());
    wxEntryCleanup();
    return code;
}
