#include "shell/MainFrame.h"

#include "browser/IPairingApp.h"
#include "desktop/Trace.h"
#include "docview/MFCStatusBar.h"
#include "looks/MFCVisualManager.h"
#include "looks/MFCVisualManagerOffice2003.h"
#include "looks/MFCVisualManagerOffice2007.h"
#include "looks/MFCVisualManagerOfficeXP.h"
#include "looks/MFCVisualManagerVS2005.h"
#include "looks/MFCVisualManagerVS2008.h"
#include "looks/MFCVisualManagerWindows.h"
#include "looks/MFCVisualManagerWindows7.h"
#include "pairing/EditionPairing.h"
#include "res/DialogResource.h"
#include "res/Resource.h"
#include "resources/ResourceDialog.h"
#include "resources/ResourceLoader.h"
#include "shell/ILookApp.h"

#include <gdk/gdk.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr char kToolBarBand[] = "toolbar";
constexpr char kDialogBarBand[] = "dialogbar";

// The panes after the message pane, with the lock key each one shows.
struct Indicator {
    int id;
    gboolean (*locked)(GdkKeymap*);
};
constexpr Indicator kIndicators[] = {{ID_INDICATOR_CAPS, gdk_keymap_get_caps_lock_state},
                                     {ID_INDICATOR_NUM, gdk_keymap_get_num_lock_state},
                                     {ID_INDICATOR_SCRL, gdk_keymap_get_scroll_lock_state}};

// The lock keys are a seat's; a display without one (a headless compositor) has none to show,
// and GDK's keymap would complain at every look.
GdkKeymap* SeatKeymap()
{
    GdkDisplay* display = gdk_display_get_default();
    return gdk_display_get_default_seat(display) != nullptr ? gdk_keymap_get_for_display(display) : nullptr;
}

template <class Manager> void Install() { CMFCVisualManager::SetDefaultManager<Manager>(); }

void InstallOffice2007(CMFCVisualManagerOffice2007::Style style)
{
    // A missing style resource keeps the style in force; the manager is installed all the same.
    CMFCVisualManagerOffice2007::SetStyle(style);
    Install<CMFCVisualManagerOffice2007>();
}

// What each look command sets, then installs. 211 to 214 have no row: they install the
// Office 2007 manager with the colour style unchanged.
struct LookRow {
    int command;
    void (*apply)();
};
const LookRow kLooks[] = {
    {ID_LOOK_WIN2000, Install<CMFCVisualManager>},
    {ID_LOOK_OFFICEXP, Install<CMFCVisualManagerOfficeXP>},
    {ID_LOOK_WINXP,
     [] {
         CMFCVisualManagerWindows::m_b3DTabsXPTheme = true;
         Install<CMFCVisualManagerWindows>();
     }},
    {ID_LOOK_OFFICE2003, Install<CMFCVisualManagerOffice2003>},
    {ID_LOOK_VS2005, Install<CMFCVisualManagerVS2005>},
    {ID_LOOK_VS2008, Install<CMFCVisualManagerVS2008>},
    {ID_LOOK_OFFICE2007_BLUE, [] { InstallOffice2007(CMFCVisualManagerOffice2007::Office2007_LunaBlue); }},
    {ID_LOOK_OFFICE2007_BLACK, [] { InstallOffice2007(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack); }},
    {ID_LOOK_OFFICE2007_SILVER, [] { InstallOffice2007(CMFCVisualManagerOffice2007::Office2007_Silver); }},
    {ID_LOOK_OFFICE2007_AQUA, [] { InstallOffice2007(CMFCVisualManagerOffice2007::Office2007_Aqua); }},
    {ID_LOOK_WIN7, Install<CMFCVisualManagerWindows7>},
};

std::uint32_t& LookCommand()
{
    auto* app = dynamic_cast<ILookApp*>(wxTheApp);
    static std::uint32_t none = 0;
    return app != nullptr ? app->GetLookCommand() : none;
}

}  // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, CMDIFrameWndEx)
    EVT_TIMER(wxID_ANY, CMainFrame::OnTimer)
    EVT_SYS_COLOUR_CHANGED(CMainFrame::OnSettingChange)
    EVT_MENU_RANGE(ID_LOOK_FIRST, ID_LOOK_LAST, CMainFrame::OnLookCommand)
    EVT_UPDATE_UI_RANGE(ID_LOOK_FIRST, ID_LOOK_LAST, CMainFrame::OnUpdateLookCommand)
    EVT_MENU(ID_VIEW_TOOLBAR, CMainFrame::OnViewToolBar)
    EVT_UPDATE_UI(ID_VIEW_TOOLBAR, CMainFrame::OnUpdateViewToolBar)
    EVT_MENU(ID_VIEW_STATUS_BAR, CMainFrame::OnViewStatusBar)
    EVT_UPDATE_UI(ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateViewStatusBar)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame(bool startUpTimers)
    : m_timerOpenSecond(this, IDT_OPEN_SECOND),
      m_timerArmMirror(this, IDT_ARM_MIRROR),
      m_startUpTimers(startUpTimers)
{
}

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
    // GDK keeps the lock keys' state from the display's own notices and tells of each change;
    // asked of the X server at every idle time instead, it cost three round trips each time.
    if (GdkKeymap* keymap = SeatKeymap())
        m_keymapChanged = g_signal_connect_swapped(keymap, "state-changed", G_CALLBACK(OnKeymapStateChanged), this);
    UpdateIndicators();

    EnableToolPrompts(*m_wndMainToolBar);

    if (m_startUpTimers) {
        m_timerOpenSecond.StartOnce(500);
        m_timerArmMirror.StartOnce(3000);
    }
    return 0;
}

// The bar takes its height from the Latin letters of its font, and the Hangul of its texts
// comes from a taller one. Sized for its message before the frame takes it, the bar gets that
// height from the toolkit.
wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name)
{
    auto* bar = new CMFCStatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    bar->FitHeightTo(LoadResourceString(AFX_IDS_IDLEMESSAGE));
    return bar;
}

CMainFrame::~CMainFrame() { StopFollowingLockKeys(); }

bool CMainFrame::Destroy()
{
    StopFollowingLockKeys();
    m_timerOpenSecond.Stop();
    m_timerArmMirror.Stop();
    return CMDIFrameWndEx::Destroy();
}

void CMainFrame::OnTimer(wxTimerEvent& event)
{
    if (event.GetId() == IDT_ARM_MIRROR) {
        m_timerArmMirror.Stop();
        TheEditionPairing().OnMirrorArmDue();
        wxLogTrace(kTraceMask, "mirroring armed");
    } else if (event.GetId() == IDT_OPEN_SECOND) {
        m_timerOpenSecond.Stop();
        TheEditionPairing().OnSecondEditionDue();
    }
    event.Skip();
}

// System colour and setting changes are the toolkit's to handle.
void CMainFrame::OnSettingChange(wxSysColourChangedEvent& event) { event.Skip(); }

void CMainFrame::OnKeymapStateChanged(CMainFrame* frame) { frame->UpdateIndicators(); }

void CMainFrame::StopFollowingLockKeys()
{
    if (m_keymapChanged != 0)
        g_signal_handler_disconnect(SeatKeymap(), std::exchange(m_keymapChanged, 0));
}

void CMainFrame::UpdateIndicators()
{
    GdkKeymap* keymap = SeatKeymap();
    if (m_wndMainStatusBar == nullptr || keymap == nullptr)
        return;
    for (std::size_t i = 0; i < WXSIZEOF(kIndicators); ++i) {
        const wxString text = kIndicators[i].locked(keymap) ? LoadResourceString(kIndicators[i].id) : wxString();
        const int pane = static_cast<int>(i) + 1;
        if (m_wndMainStatusBar->GetStatusText(pane) != text)
            m_wndMainStatusBar->SetStatusText(text, pane);
    }
}

void CMainFrame::OnLookCommand(wxCommandEvent& event)
{
    wxBusyCursor wait;
    LookCommand() = static_cast<std::uint32_t>(event.GetId());
    const auto row = std::find_if(std::begin(kLooks), std::end(kLooks),
                                  [&](const LookRow& look) { return look.command == event.GetId(); });
    if (row != std::end(kLooks))
        row->apply();
    else
        Install<CMFCVisualManagerOffice2007>();
}

void CMainFrame::OnUpdateLookCommand(wxUpdateUIEvent& event)
{
    event.Check(LookCommand() == static_cast<std::uint32_t>(event.GetId()));
    event.Enable(true);
}

void CMainFrame::OnViewToolBar(wxCommandEvent&) { ShowBand(kToolBarBand, !IsBandShown(kToolBarBand)); }

void CMainFrame::OnUpdateViewToolBar(wxUpdateUIEvent& event) { event.Check(IsBandShown(kToolBarBand)); }

void CMainFrame::OnViewStatusBar(wxCommandEvent&)
{
    m_wndMainStatusBar->Show(!m_wndMainStatusBar->IsShown());
    SendSizeEvent();
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) { event.Check(m_wndMainStatusBar->IsShown()); }
