#include "shell/MainFrame.h"

#include "browser/IPairingApp.h"
#include "pairing/EditionPairing.h"
#include "platform/ResourceDialog.h"
#include "platform/ResourceLoader.h"
#include "res/DialogResource.h"
#include "res/Resource.h"

#include <wx/aui/auibar.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

namespace {

constexpr char kToolBarBand[] = "toolbar";
constexpr char kDialogBarBand[] = "dialogbar";

// The panes after the message pane, with the lock key each one shows.
struct Indicator {
    int id;
    wxKeyCode key;
};
constexpr Indicator kIndicators[] = {
    {ID_INDICATOR_CAPS, WXK_CAPITAL}, {ID_INDICATOR_NUM, WXK_NUMLOCK}, {ID_INDICATOR_SCRL, WXK_SCROLL}};

}  // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, CMDIFrameWndEx)
    EVT_TIMER(wxID_ANY, CMainFrame::OnTimer)
    EVT_SYS_COLOUR_CHANGED(CMainFrame::OnSettingChange)
    EVT_IDLE(CMainFrame::OnIdle)
    EVT_MENU(ID_VIEW_TOOLBAR, CMainFrame::OnViewToolBar)
    EVT_UPDATE_UI(ID_VIEW_TOOLBAR, CMainFrame::OnUpdateViewToolBar)
    EVT_MENU(ID_VIEW_STATUS_BAR, CMainFrame::OnViewStatusBar)
    EVT_UPDATE_UI(ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateViewStatusBar)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame() : m_timerOpenSecond(this, IDT_OPEN_SECOND), m_timerArmMirror(this, IDT_ARM_MIRROR) {}

int CMainFrame::OnCreate()
{
    EnableMDITabbedGroups(MDITabInfo{});

    m_wndMainToolBar = new wxAuiToolBar(this, AFX_IDW_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                                        wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    if (!LoadToolBar(*m_wndMainToolBar, IDR_MAIN_FRAME))
        return -1;

    const DialogTemplate* topBar = FindDialogResource(IDD_TOP_BAR);
    if (topBar == nullptr)
        return -1;
    m_wndTopDialogBar = new wxPanel(this, AFX_IDW_DIALOGBAR);
    CResourceDialog::CreateControls(*m_wndTopDialogBar, *topBar);

    if (!AddBand(m_wndMainToolBar, kToolBarBand, 0) || !AddBand(m_wndTopDialogBar, kDialogBarBand, 1))
        return -1;

    m_wndMainStatusBar = CreateStatusBar(4, wxSTB_DEFAULT_STYLE, AFX_IDW_STATUS_BAR);
    if (m_wndMainStatusBar == nullptr)
        return -1;
    int widths[4] = {-1, 0, 0, 0};
    for (std::size_t i = 0; i < WXSIZEOF(kIndicators); ++i)
        widths[i + 1] = m_wndMainStatusBar->GetTextExtent(LoadResourceString(kIndicators[i].id)).x + 16;
    m_wndMainStatusBar->SetStatusWidths(4, widths);
    SetStatusText(LoadResourceString(AFX_IDS_IDLEMESSAGE), 0);
    UpdateIndicators();

    EnableToolPrompts(*m_wndMainToolBar);

    m_timerOpenSecond.StartOnce(500);
    m_timerArmMirror.StartOnce(3000);
    return 0;
}

void CMainFrame::OnTimer(wxTimerEvent& event)
{
    if (event.GetId() == IDT_ARM_MIRROR) {
        m_timerArmMirror.Stop();
        TheEditionPairing().OnMirrorArmDue();
    } else if (event.GetId() == IDT_OPEN_SECOND) {
        m_timerOpenSecond.Stop();
        TheEditionPairing().OnSecondEditionDue();
    }
    event.Skip();
}

// System colour and setting changes are the toolkit's to handle.
void CMainFrame::OnSettingChange(wxSysColourChangedEvent& event) { event.Skip(); }

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    UpdateIndicators();
    event.Skip();
}

void CMainFrame::UpdateIndicators()
{
    if (m_wndMainStatusBar == nullptr)
        return;
    for (std::size_t i = 0; i < WXSIZEOF(kIndicators); ++i) {
        const wxString text = wxGetKeyState(kIndicators[i].key) ? LoadResourceString(kIndicators[i].id) : wxString();
        const int pane = static_cast<int>(i) + 1;
        if (m_wndMainStatusBar->GetStatusText(pane) != text)
            m_wndMainStatusBar->SetStatusText(text, pane);
    }
}

void CMainFrame::OnViewToolBar(wxCommandEvent&) { ShowBand(kToolBarBand, !IsBandShown(kToolBarBand)); }

void CMainFrame::OnUpdateViewToolBar(wxUpdateUIEvent& event) { event.Check(IsBandShown(kToolBarBand)); }

void CMainFrame::OnViewStatusBar(wxCommandEvent&)
{
    m_wndMainStatusBar->Show(!m_wndMainStatusBar->IsShown());
    SendSizeEvent();
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) { event.Check(m_wndMainStatusBar->IsShown()); }
