/*
 * Starts the program from its command line, answers the menu commands that belong to no single
 * window, and writes the settings back at the end. InitInstance builds in order of need: profile,
 * document manager, document template, then the frame, which is loaded with that manager.
 * ProcessShellCommand then decides whether the frame is shown or the run ends with
 * m_startupExitCode. The recent files, preview pages and scroll-together switch come in through
 * LoadProfile and go out through ExitInstance.
 */
#include "shell/ORVANTEApp.h"

#include "browser/ChildFrame.h"
#include "browser/DocumentPairingHost.h"
#include "browser/ORVANTEDoc.h"
#include "browser/ORVANTEView.h"
#include "desktop/DesktopRegistration.h"
#include "desktop/KoreanLocale.h"
#include "desktop/LibraryMessages.h"
#include "desktop/PrintChoices.h"
#include "desktop/Profile.h"
#include "desktop/TerminationSignals.h"
#include "desktop/Trace.h"
#include "docview/DocManager.h"
#include "docview/MultiDocTemplate.h"
#include "pairing/EditionPairing.h"
#include "pairing/ScrollPairing.h"
#include "pairing/SiteEdition.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "web/SoftwareGlRenderer.h"
#include "web/WarmWebProcess.h"

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/uri.h>
#include <wx/webview.h>

#include <gtk/gtk.h>

namespace {

// Set as the vendor name, which InitInstance passes to CProfile::DefaultPath: changing this text
// can change which profile is read and written.
constexpr wchar_t kRegistryKey[] = L"로컬 응용 프로그램 마법사에서 생성된 응용 프로그램";
constexpr std::uint32_t kRestartManagerAll = 0x3F;

}  // namespace

// wx offers a command to the application last, so these handlers run only for commands that the
// windows before it left unhandled.
wxBEGIN_EVENT_TABLE(CORVANTEApp, wxApp)
    EVT_MENU(ID_APP_ABOUT, CORVANTEApp::OnAboutCommand)
    EVT_MENU(ID_FILE_NEW, CORVANTEApp::OnFileNew)
    EVT_MENU(ID_FILE_OPEN, CORVANTEApp::OnFileOpen)
    EVT_MENU(ID_FILE_PRINT_SETUP, CORVANTEApp::OnFilePrintSetup)
    EVT_MENU(ID_APP_EXIT, CORVANTEApp::OnAppExit)
    EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, CORVANTEApp::OnRecentFile)
    EVT_MENU(ID_WINDOW_SCROLL_TOGETHER, CORVANTEApp::OnScrollTogether)
    EVT_UPDATE_UI(ID_WINDOW_SCROLL_TOGETHER, CORVANTEApp::OnUpdateScrollTogether)
wxEND_EVENT_TABLE()

CORVANTEApp::CORVANTEApp()
    : m_dwRestartManagerSupportFlags(kRestartManagerAll),
      m_pairingHost(std::make_unique<CDocumentPairingHost>()),
      m_pairing(std::make_unique<CEditionPairing>(*m_pairingHost)),
      m_scrolling(std::make_unique<CScrollPairing>(*m_pairingHost))
{
    SetAppName("ORVANTE");
    SetVendorName(kRegistryKey);
    SetClassName(kAppId);
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
// Members go in reverse order, so both pairing objects are gone before the host they refer to.
CORVANTEApp::~CORVANTEApp() = default;

CEditionPairing& CORVANTEApp::GetEditionPairing() { return *m_pairing; }

CScrollPairing& CORVANTEApp::GetScrollPairing() { return *m_scrolling; }

// A return before ProcessShellCommand leaves m_startupExitCode at its initial 1, so a failed start
// reports failure without setting anything.
bool CORVANTEApp::InitInstance()
{
    wxLogTrace(kTraceMask, "toolkit up");
    RouteLibraryMessagesToStderr();
    // A signal to end comes in as the Exit command once the main loop runs; until then the
    // request waits.
    m_signals = std::make_unique<CTerminationSignals>([this] { return IsMainLoopRunning() && CloseMainFrame(); });
    UseKoreanUserInterface();
    // After the Korean messages, which what GL says takes; before WebKit starts its processes.
    TurnDmaBufRendererOffOnSoftwareGl();
    wxInitAllImageHandlers();

    // Failing here, before the profile exists, also makes ExitInstance skip its save.
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit)) {
        AfxMessageBox(LoadResourceString(IDS_OLE_INIT_FAILED), wxOK);
        return false;
    }

    // Before the frame: the network process then starts while the window is made.
    StartNetworkProcessAhead(wxURI(wxString(GetStartPage(SiteEdition::English))).GetServer().utf8_string());
    m_profile = std::make_unique<CProfile>(CProfile::DefaultPath(GetVendorName(), GetAppName()));
    // The settings object stays the profile's; wx only borrows it until ExitInstance takes it
    // back.
    wxConfigBase::Set(&m_profile->Settings());
    m_docManager = std::make_unique<CDocManager>();
    LoadProfile();

    // The template registers itself with the manager, which then owns it, so the pointer isn't
    // kept. It must exist before ProcessShellCommand creates a document.
    new CMultiDocTemplate(m_docManager.get(), IDR_BROWSER_DOC, wxCLASSINFO(CORVANTEDoc), wxCLASSINFO(CChildFrame),
                          wxCLASSINFO(CORVANTEView));

    // The default argument leaves the start-up timers on: 500 ms and 3000 ms, counted from the
    // frame's OnCreate and not from when it is shown.
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAIN_FRAME, m_docManager.get()))
        return false;
    SetTopWindow(frame);
    wxLogTrace(kTraceMask, "frame made");

    // Runs before Show, so a print or registration command ends without the main window appearing.
    if (!ProcessShellCommand(m_commandLine)) {
        // The frame's timers keep running while a start-up message is up and may have opened
        // a document since; its window must go before the frame's.
        m_docManager->CloseDocuments(true);
        frame->Destroy();
        return false;
    }
    frame->Show();
    frame->Update();
    wxLogTrace(kTraceMask, "frame shown");
    return true;
}

void CORVANTEApp::LoadProfile()
{
    m_docManager->LoadRecentFileList(*m_profile);
    m_nPreviewPages = m_profile->GetPreviewPages();
    m_scrolling->SetEnabled(m_profile->GetScrollTogether());
}

// True lets start-up go on to the main loop; false ends the program, after a success as well as a
// failure.
bool CORVANTEApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.nShellCommand) {
    case CCommandLineInfo::FileNew: {
        wxCommandEvent command(wxEVT_MENU, ID_FILE_NEW);
        ProcessEvent(command);
        // The handler returns nothing, so success is read from whether the manager now holds a
        // document.
        return !m_docManager->GetDocumentsVector().empty();
    }
    case CCommandLineInfo::FileOpen: return m_docManager->CreateDocument(info.strFileName, wxDOC_SILENT) != nullptr;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister: {
        const bool done = info.nShellCommand == CCommandLineInfo::AppRegister
                              ? RegisterDesktopEntry(wxStandardPaths::Get().GetExecutablePath())
                              : UnregisterDesktopEntry();
        m_startupExitCode = done ? 0 : 1;
        return false;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // The document's page is printed without a dialog, then the program ends.
        wxDocument* doc =
            m_docManager->CreateDocument(info.strFileName, info.strFileName.empty() ? wxDOC_NEW : wxDOC_SILENT);
        auto* view = doc != nullptr ? dynamic_cast<CHtmlView*>(doc->GetFirstView()) : nullptr;
        // No document, a first view of another kind and a failed print each give 1; only a
        // completed PrintSilently gives 0.
        m_startupExitCode = view != nullptr && view->PrintSilently(info.strPrinterName) ? 0 : 1;
        return false;
    }
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    case CCommandLineInfo::ShowHelp:
    case CCommandLineInfo::ShowVersion: break;
    }
    return true;
}

int CORVANTEApp::ExitInstance(int code)
{
    const bool registration = m_commandLine.nShellCommand == CCommandLineInfo::AppRegister ||
                              m_commandLine.nShellCommand == CCommandLineInfo::AppUnregister;
    // Runs after a failed start too, when either pointer may be null. Registering or unregistering
    // leaves the profile unwritten.
    if (m_profile && m_docManager && !registration) {
        m_docManager->SaveRecentFileList(*m_profile);
        m_profile->SetPreviewPages(m_nPreviewPages);
        m_profile->SetScrollTogether(m_scrolling->IsEnabled());
        m_profile->Save();
    }
    // wx deletes whatever configuration is still set when it shuts down, and this one is the
    // profile's to delete.
    wxConfigBase::Set(nullptr);
    // Only now: a second signal while the profile is written must not end the program midway.
    m_signals.reset();
    return code;
}

void CORVANTEApp::OnAboutCommand(wxCommandEvent&)
{
    CAboutDlg about(GetTopWindow());
    about.ShowModal();
}

void CORVANTEApp::OnFileNew(wxCommandEvent&)
{
    if (m_docManager->CreateDocument(wxString(), wxDOC_NEW) == nullptr)
        AfxMessageBox(LoadResourceString(AFX_IDP_FAILED_TO_CREATE_DOC));
}

void CORVANTEApp::OnFileOpen(wxCommandEvent& event) { m_docManager->OnFileOpen(event); }

void CORVANTEApp::OnFilePrintSetup(wxCommandEvent&)
{
    wxWindow* frame = GetTopWindow();
    // The title is what follows the last line break: "prompt\ntitle" gives "title", and a string
    // without a break is used whole.
    CPrintChoices::OfRun().RunSetupDialog(frame != nullptr ? GTK_WINDOW(frame->GetHandle()) : nullptr,
                                          LoadResourceString(ID_FILE_PRINT_SETUP).AfterLast('\n'));
}

void CORVANTEApp::OnAppExit(wxCommandEvent&) { CloseMainFrame(); }

bool CORVANTEApp::CloseMainFrame()
{
    wxWindow* frame = GetTopWindow();
    if (frame == nullptr)
        return false;
    // A repeated request while the frame awaits deletion counts as taken but doesn't close it
    // again. True means a frame was there, not that it agreed to close.
    if (!frame->IsBeingDeleted())
        frame->Close();
    return true;
}

void CORVANTEApp::OnRecentFile(wxCommandEvent& event)
{
    wxFileHistory* history = m_docManager->GetFileHistory();
    // The first entry's identifier gives 0, the third's 2. The command range can be longer than
    // the list, hence the check before the lookup.
    const auto index = static_cast<std::size_t>(event.GetId() - ID_FILE_MRU_FILE1);
    if (index < history->GetCount())
        m_docManager->CreateDocument(history->GetHistoryFile(index), wxDOC_SILENT);
}

// Flips the live state only; the profile gets it in ExitInstance.
void CORVANTEApp::OnScrollTogether(wxCommandEvent&) { m_scrolling->SetEnabled(!m_scrolling->IsEnabled()); }

void CORVANTEApp::OnUpdateScrollTogether(wxUpdateUIEvent& event) { event.Check(m_scrolling->IsEnabled()); }
