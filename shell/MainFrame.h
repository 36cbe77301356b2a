#pragma once

#include "docview/MDIFrameWndEx.h"

#include <wx/timer.h>

class wxAuiToolBar;
class wxPanel;
class wxStatusBar;

/// The application's one top-level window: documents as coloured tabs, the toolbar and the
/// dialog bar as two bands along the top, the status bar with its lock-key indicators, and the
/// two one-shot start-up timers that open the second edition and arm mirroring.
class CMainFrame : public CMDIFrameWndEx {
public:
    /// Without `startUpTimers` the frame starts neither start-up timer, and whoever made it
    /// delivers their events (IDT_OPEN_SECOND, IDT_ARM_MIRROR) when it chooses.
    explicit CMainFrame(bool startUpTimers = true);
    ~CMainFrame() override;

    /// A frame being closed takes neither start-up step any more, also where one is due before
    /// the frame is deleted at the next idle time.
    bool Destroy() override;

    wxAuiToolBar* GetToolBarBand() const { return m_wndMainToolBar; }
    wxPanel* GetDialogBarBand() const { return m_wndTopDialogBar; }

protected:
    int OnCreate() override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

private:
    void UpdateIndicators();
    static void OnKeymapStateChanged(CMainFrame* frame);
    void StopFollowingLockKeys();

    void OnTimer(wxTimerEvent& event);
    void OnSettingChange(wxSysColourChangedEvent& event);
    void OnLookCommand(wxCommandEvent& event);
    void OnUpdateLookCommand(wxUpdateUIEvent& event);
    void OnViewToolBar(wxCommandEvent& event);
    void OnUpdateViewToolBar(wxUpdateUIEvent& event);
    void OnViewStatusBar(wxCommandEvent& event);
    void OnUpdateViewStatusBar(wxUpdateUIEvent& event);

    wxAuiToolBar* m_wndMainToolBar = nullptr;
    wxPanel* m_wndTopDialogBar = nullptr;
    wxStatusBar* m_wndMainStatusBar = nullptr;
    wxTimer m_timerOpenSecond;
    wxTimer m_timerArmMirror;
    bool m_startUpTimers;
    unsigned long m_keymapChanged = 0;  // the keymap's state-changed handler

    wxDECLARE_EVENT_TABLE();
};
