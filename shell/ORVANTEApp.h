#pragma once

#include "browser/IPairingApp.h"
#include "desktop/CommandLineInfo.h"
#include "res/AppIdentity.h"
#include "shell/ILookApp.h"

#include <wx/app.h>

#include <cstdint>
#include <memory>
#include <utility>

class CDocManager;
class CDocumentPairingHost;
class CEditionPairing;
class CScrollPairing;
class CProfile;
class CTerminationSignals;

/// The application object: holds the pairing state and the current look for the whole run,
/// starts the program from its command line and answers About, New, Open and Print Setup.
class CORVANTEApp : public wxApp, public IPairingApp, public ILookApp {
public:
    /// The application identifier of res/AppIdentity.h: window class, desktop entry and icon name.
    static constexpr const char* kAppId = ::kAppId;

    CORVANTEApp();
    ~CORVANTEApp() override;

    /// The command line InitInstance carries out; without one, it opens a new document.
    void SetCommandLine(CCommandLineInfo commandLine) { m_commandLine = std::move(commandLine); }

    /// Start-up: false when it failed, or when the command line's command ends the program.
    bool InitInstance();
    /// Shut-down: writes the profile back; returns the process's exit code.
    int ExitInstance(int code);
    /// The exit code for a start-up that returned false: 0 when the requested command
    /// (print, register, unregister) succeeded, 1 when start-up failed.
    int GetStartupExitCode() const { return m_startupExitCode; }

    CEditionPairing& GetEditionPairing() override;
    CScrollPairing& GetScrollPairing() override;
    std::uint32_t& GetLookCommand() override { return m_nLookCommand; }
    CDocManager& GetDocManager() { return *m_docManager; }

    /// Command identifier of the look chosen last; 0 until one is.
    std::uint32_t m_nLookCommand = 0;
    /// The restart aspects the program asks for; Linux has no restart manager to tell.
    std::uint32_t m_dwRestartManagerSupportFlags = 0;

private:
    bool OnInit() override { return InitInstance(); }
    bool ProcessShellCommand(const CCommandLineInfo& info);
    void LoadProfile();

    void OnAboutCommand(wxCommandEvent& event);
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFilePrintSetup(wxCommandEvent& event);
    void OnAppExit(wxCommandEvent& event);
    /// Closes the main frame as the Exit command does; false when there is none.
    bool CloseMainFrame();
    void OnRecentFile(wxCommandEvent& event);
    void OnScrollTogether(wxCommandEvent& event);
    void OnUpdateScrollTogether(wxUpdateUIEvent& event);

    std::unique_ptr<CTerminationSignals> m_signals;
    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CDocManager> m_docManager;
    std::unique_ptr<CDocumentPairingHost> m_pairingHost;
    std::unique_ptr<CEditionPairing> m_pairing;
    std::unique_ptr<CScrollPairing> m_scrolling;
    CCommandLineInfo m_commandLine;
    long m_nPreviewPages = 0;
    int m_startupExitCode = 1;

    wxDECLARE_EVENT_TABLE();
};
