#include "docview/MDIFrameWndEx.h"

#include "desktop/Workspace.h"
#include "docview/FrameAccessibility.h"

#include "looks/FocusMark.h"
#include "looks/MFCVisualManager.h"
#include "looks/TabArt.h"
#include "res/Resource.h"
#include "resources/AcceleratorHook.h"
#include "resources/ResourceLoader.h"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <memory>

namespace {

const wxSize kDefaultSize(1100, 800);

std::vector<CWorkspace::Display> Displays()
{
    std::vector<CWorkspace::Display> displays;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        displays.push_back({wxDisplay(i).GetGeometry(), wxDisplay(i).GetClientArea()});
    return displays;
}

// A Wayland client neither places its windows nor learns where they are: the position the
// toolkit tells is its own guess.
bool KnowsWindowPositions() { return !GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()); }

// wx's toolbar drawing with the look's face behind the buttons.
class CToolBarArt : public wxAuiDefaultToolBarArt {
public:
    explicit CToolBarArt(const wxColour& face) { m_baseColour = face; }
    wxAuiToolBarArt* Clone() override { return new CToolBarArt(*this); }

    // wx's sheen starts half-way to white, which turns the top of a dark bar mid-grey, where
    // neither dark nor light icons stand out; a quarter of the way keeps the bar behind the
    // icons on its face's side of the middle.
    void DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect) override
    {
        wxRect area = rect;
        ++area.height;
        dc.GradientFillLinear(area, m_baseColour.ChangeLightness(125), m_baseColour.ChangeLightness(90), wxSOUTH);
    }
};

// A bar in the look's face, its own text and that of the controls on it in the look's text
// colour: the toolkit's text colour is meant for its own face and fades on dark looks.
void PaintBar(wxWindow& bar, const LookColours& look)
{
    bar.SetBackgroundColour(look.barFace);
    bar.SetForegroundColour(look.barText);
    for (wxWindow* control : bar.GetChildren())
        control->SetForegroundColour(look.barText);
}

// The status bar's size grip is the toolkit's own, drawn with the window's style and a grip
// class: without the look's colours there, it stays a light square on a dark look.
void PaintSizeGrip(wxWindow& frame, const LookColours& look)
{
    static const GQuark key = g_quark_from_static_string("orvante-size-grip-style");
    GObject* window = G_OBJECT(frame.GetHandle());
    auto* provider = static_cast<GtkCssProvider*>(g_object_get_qdata(window, key));
    if (provider == nullptr) {
        provider = gtk_css_provider_new();
        gtk_style_context_add_provider(gtk_widget_get_style_context(frame.GetHandle()), GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_set_qdata_full(window, key, provider, g_object_unref);
    }
    const wxString css = "window.grip { background: " + look.barFace.GetAsString(wxC2S_HTML_SYNTAX) +
                         "; color: " + look.barText.GetAsString(wxC2S_HTML_SYNTAX) + "; }";
    gtk_css_provider_load_from_data(provider, css.utf8_str(), -1, nullptr);
}

// A dialog bar that has the keyboard shows it with a mark round its face, in the ink of the
// look that painted the bar.
void ShowKeyboardFocus(wxPanel& bar)
{
    const auto refresh = [&bar](wxFocusEvent& event) {
        event.Skip();
        bar.Refresh();
    };
    bar.Bind(wxEVT_SET_FOCUS, refresh);
    bar.Bind(wxEVT_KILL_FOCUS, refresh);
    bar.Bind(wxEVT_PAINT, [&bar](wxPaintEvent&) {
        wxPaintDC dc(&bar);
        if (bar.HasFocus())
            DrawFocusMark(dc, wxRect(bar.GetClientSize()).Deflate(1), bar.GetBackgroundColour(),
                          bar.GetForegroundColour());
    });
}

// A bar laid out from a template is as large as its least size, which holds the template's
// margins; a toolbar is as large as its buttons.
wxSize BandSize(const wxWindow& bar) { return bar.GetEffectiveMinSize(); }

void RepaintAll(wxWindow& window)
{
    window.Refresh();
    for (wxWindow* child : window.GetChildren())
        RepaintAll(*child);
}

}  // namespace

CMDIFrameWndEx::CMDIFrameWndEx()
    : m_windowList(*this, ID_WINDOW_SCROLL_TOGETHER),
      m_keyboard(*this, m_bands),
      m_sideBySide(*this)
{
}

CMDIFrameWndEx::~CMDIFrameWndEx()
{
    CMFCVisualManager::RemoveListener(*this);
    m_bands.UnInit();
}

bool CMDIFrameWndEx::LoadFrame(int id, wxDocManager* manager)
{
    m_resourceId = id;
    m_frameTitle = LoadResourceString(id).BeforeFirst('\n');
    if (!Create(manager, nullptr, wxID_ANY, m_frameTitle, wxDefaultPosition, kDefaultSize))
        return false;
    // The tabbed frame brings a window menu of its own; the menus are the resource's alone.
    SetWindowMenu(nullptr);
    wxMenuBar* menu = LoadMenuBar(id);
    if (menu == nullptr) {
        Destroy();
        return false;
    }
    SetMenuBar(menu);
    SetIcons(LoadIconBundle(id));
    InstallAcceleratorTable(*this, id);
    InstallAcceleratorTable(*this, IDR_PLATFORM_KEYS);

    m_bands.SetManagedWindow(this);
    m_bands.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("documents").CenterPane());
    if (OnCreate() != 0) {
        Destroy();
        return false;
    }
    m_bands.Update();
    MakeFrameAccessible(*this, m_bands);
    m_defaultPerspective = m_bands.SavePerspective();
    LoadWorkspace();
    CMFCVisualManager::AddListener(*this);
    ApplyLook(CMFCVisualManager::GetInstance().GetLook());
    UpdateFrameTitle();

    Bind(wxEVT_CLOSE_WINDOW, &CMDIFrameWndEx::OnClose, this);
    Bind(wxEVT_IDLE, &CMDIFrameWndEx::OnIdle, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        PlaceBeforeMapping();
    });
    // A command that nothing on the route carries out is shown disabled, on menus and toolbar
    // alike. These are carried out by the active view alone, which enables them itself; with no
    // view they reach the frame. Undo is carried out by nothing.
    const auto disable = [](wxUpdateUIEvent& event) { event.Enable(false); };
    for (const int command : {ID_FILE_PRINT, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO})
        Bind(wxEVT_UPDATE_UI, disable, command);
    GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMDIFrameWndEx::OnPageChanged, this);
    // Moving between and to the document windows by keys and through the Window menu.
    m_keyboard.Install();
    const auto toggleSides = [this](wxCommandEvent&) { m_sideBySide.Show(!m_sideBySide.IsShown()); };
    Bind(wxEVT_MENU, toggleSides, ID_WINDOW_SIDE_BY_SIDE);
    const auto sidesPossible = [this](wxUpdateUIEvent& event) { event.Enable(m_sideBySide.IsPossible()); };
    Bind(wxEVT_UPDATE_UI, sidesPossible, ID_WINDOW_SIDE_BY_SIDE);
    const auto listed = [this](wxCommandEvent& event) { m_windowList.Activate(event.GetId()); };
    Bind(wxEVT_MENU, listed, AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD);
    return true;
}

void CMDIFrameWndEx::EnableMDITabbedGroups(const MDITabInfo& info)
{
    m_tabInfo = info;
    long style = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT;
    style |= info.enableTabSwap ? wxAUI_NB_TAB_MOVE : 0;
    style |= info.activeTabCloseButton ? wxAUI_NB_CLOSE_ON_ACTIVE_TAB : wxAUI_NB_CLOSE_BUTTON;
    style |= info.documentMenu ? wxAUI_NB_WINDOWLIST_BUTTON : wxAUI_NB_SCROLL_BUTTONS;
    GetNotebook()->SetWindowStyleFlag(style);
}

void CMDIFrameWndEx::ApplyLook(const LookColours& look)
{
    TabPalette tabs = look.tabs;
    if (!m_tabInfo.autoColour)
        tabs.tabColours.clear();
    GetNotebook()->SetArtProvider(new CTabArt(tabs));

    wxAuiDockArt* dock = m_bands.GetArtProvider();
    dock->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, look.barFace);
    dock->SetColour(wxAUI_DOCKART_SASH_COLOUR, look.barFace);
    dock->SetColour(wxAUI_DOCKART_BORDER_COLOUR, look.barBorder);
    dock->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, look.barBorder);
    const wxAuiPaneInfoArray& panes = m_bands.GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i) {
        wxWindow* bar = panes.Item(i).window;
        if (auto* toolBar = dynamic_cast<wxAuiToolBar*>(bar)) {
            toolBar->SetArtProvider(new CToolBarArt(look.barFace));
            SetToolBarInk(*toolBar, m_resourceId, look.HasDarkBars() ? IconInk::Light : IconInk::Dark);
        } else if (panes.Item(i).IsToolbar())
            PaintBar(*bar, look);
    }
    if (GetStatusBar() != nullptr)
        PaintBar(*GetStatusBar(), look);
    PaintSizeGrip(*this, look);
    m_bands.Update();
    RepaintAll(*this);
    Update();
}

bool CMDIFrameWndEx::AddBand(wxWindow* bar, const wxString& name, int position)
{
    if (auto* panel = dynamic_cast<wxPanel*>(bar))
        ShowKeyboardFocus(*panel);
    return m_bands.AddPane(bar, wxAuiPaneInfo()
                                    .Name(name)
                                    .ToolbarPane()
                                    .Top()
                                    .Row(0)
                                    .Position(position)
                                    .Gripper(true)
                                    .Floatable(false)
                                    .BestSize(BandSize(*bar)));
}

void CMDIFrameWndEx::ShowBand(const wxString& name, bool show)
{
    m_bands.GetPane(name).Show(show);
    m_bands.Update();
}

bool CMDIFrameWndEx::IsBandShown(const wxString& name) const
{
    return const_cast<wxAuiManager&>(m_bands).GetPane(name).IsShown();
}

void CMDIFrameWndEx::EnableToolPrompts(wxAuiToolBar& bar)
{
    auto shown = std::make_shared<int>(wxID_NONE);
    // The pointer may arrive on a button without moving over the bar first.
    const auto onPointer = [this, &bar, shown](wxMouseEvent& event) {
        event.Skip();
        wxAuiToolBarItem* item = bar.FindToolByPosition(event.GetX(), event.GetY());
        const int id = item != nullptr && item->GetKind() != wxITEM_SEPARATOR ? item->GetId() : wxID_NONE;
        if (id == *shown)
            return;
        *shown = id;
        DoGiveHelp(id != wxID_NONE ? item->GetLongHelp() : wxString(), id != wxID_NONE);
    };
    bar.Bind(wxEVT_MOTION, onPointer);
    bar.Bind(wxEVT_ENTER_WINDOW, onPointer);
    bar.Bind(wxEVT_LEAVE_WINDOW, [this, shown](wxMouseEvent& event) {
        event.Skip();
        if (*shown != wxID_NONE)
            DoGiveHelp(wxString(), false);
        *shown = wxID_NONE;
    });
}

void CMDIFrameWndEx::UpdateFrameTitle()
{
    wxAuiMDIChildFrame* child = GetActiveChild();
    const wxString title = child != nullptr ? child->GetTitle() + " - " + m_frameTitle : m_frameTitle;
    if (GetTitle() != title)
        SetTitle(title);
}

void CMDIFrameWndEx::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    CallAfter(&CMDIFrameWndEx::UpdateFrameTitle);
}

void CMDIFrameWndEx::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Closing the last document leaves no page to change to.
    UpdateFrameTitle();
    // The second edition's window opens half a second after the first.
    if (m_sideBySideDue && m_sideBySide.IsPossible()) {
        m_sideBySideDue = false;
        m_sideBySide.Show(true);
    }
    m_sideBySide.PlaceNewWindows();
    // The mark follows the layout, also where the user dragged a tab, and also while the menu is
    // closed, as a screen reader reads it.
    wxMenuItem* sideBySide = GetMenuBar() != nullptr ? GetMenuBar()->FindItem(ID_WINDOW_SIDE_BY_SIDE) : nullptr;
    if (sideBySide != nullptr && sideBySide->IsChecked() != m_sideBySide.IsShown())
        sideBySide->Check(m_sideBySide.IsShown());
    m_windowList.Update();
    // Every tab group has a list button of its own; each gets its tooltip once.
    for (wxWindow* child : GetNotebook()->GetChildren()) {
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        if (tabs == nullptr || tabs->GetClientData() != nullptr)
            continue;
        tabs->SetClientData(tabs);
        tabs->Bind(wxEVT_MOTION, [tabs](wxMouseEvent& motion) {
            motion.Skip();
            const wxPoint at = motion.GetPosition();
            // After the control's own handling, which clears tooltips away from the tabs.
            tabs->CallAfter([tabs, at] {
                wxAuiTabContainerButton* button = nullptr;
                if (tabs->ButtonHitTest(at.x, at.y, &button) && button->id == wxAUI_BUTTON_WINDOWLIST)
                    tabs->SetToolTip(LoadResourceString(IDS_ACTIVE_FILES));
            });
        });
    }
}

void CMDIFrameWndEx::OnClose(wxCloseEvent& event)
{
    SaveWorkspace();
    event.Skip();
}

bool CMDIFrameWndEx::Show(bool show)
{
    if (show)
        LayOutBeforeRealizing();
    const bool changed = wxDocParentFrameAny<wxAuiMDIParentFrame>::Show(show);
    if (show && changed)
        PlaceBeforeMapping();
    return changed;
}

// For its first show the toolkit realizes the window in a size of 2x1 unless it has been laid
// out already, and then lays the bars out in that size when it maps the window: the menu bar's
// items do not fit in 2 pixels and GTK complains. Laid out here in the size it opens in, the
// window is realized in that size as well.
void CMDIFrameWndEx::LayOutBeforeRealizing()
{
    GtkWidget* window = GetHandle();
    // A Wayland window draws its own title bar inside its allocation, which the content's size
    // would leave out: the window would open that much taller than it was.
    if (gtk_widget_get_realized(window) || !KnowsWindowPositions())
        return;
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window), &width, &height);
    GtkRequisition minimum;
    gtk_widget_get_preferred_size(window, &minimum, nullptr);
    GtkAllocation allocation{0, 0, std::max(width, minimum.width), std::max(height, minimum.height)};
    gtk_widget_size_allocate(window, &allocation);
}

// The toolkit realizes the window at 0,0 and maps it only once the window manager has told the
// frame's extents, right after a last size event. The window manager places a window where it
// is when mapped, and gives a maximised one back that size when the user restores it.
void CMDIFrameWndEx::PlaceBeforeMapping()
{
    GdkWindow* window = gtk_widget_get_window(GetHandle());
    if (window == nullptr || gdk_window_is_visible(window))
        return;
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(GetHandle()), &width, &height);
    const wxPoint placed = GetPosition();
    gdk_window_move_resize(window, placed.x, placed.y, width, height);
}

void CMDIFrameWndEx::SaveWorkspace()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr)
        return;
    // A maximised or minimised window keeps the placement it is restored to, as stored.
    const std::optional<wxRect> stored = CWorkspace::Read(*config, Displays()).placement;
    CWorkspace workspace;
    workspace.maximized = IsMaximized();
    workspace.placement = stored;
    if (!workspace.maximized && !IsIconized()) {
        workspace.placement = GetRect();
        // Where the position is unknown, the stored one stays for the next run that knows it;
        // without one, the window is where a first run opens it.
        if (!KnowsWindowPositions())
            workspace.placement->SetPosition(
                stored ? stored->GetPosition()
                       : CWorkspace::Centred(GetSize(), wxDisplay(0u).GetClientArea()).GetPosition());
    }
    workspace.bars = m_bands.SavePerspective();
    workspace.statusBar = GetStatusBar() != nullptr && GetStatusBar()->IsShown();
    workspace.sideBySide = m_sideBySideDue || m_sideBySide.IsShown();
    workspace.Write(*config);
    config->Flush();
}

void CMDIFrameWndEx::LoadWorkspace()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr)
        return;
    const CWorkspace workspace = CWorkspace::Read(*config, Displays());
    SetSize(workspace.placement ? *workspace.placement
                                : CWorkspace::Centred(kDefaultSize, wxDisplay(0u).GetClientArea()));
    if (workspace.maximized)
        Maximize();

    // A layout that lost a band, or that the manager cannot read, gives way to the default.
    const wxString& bars = workspace.bars;
    bool restored = false;
    if (!bars.empty()) {
        restored = true;
        const wxAuiPaneInfoArray& panes = m_bands.GetAllPanes();
        for (std::size_t i = 0; i < panes.GetCount(); ++i)
            restored = restored && bars.Contains("name=" + panes.Item(i).name + ";");
        restored = restored && m_bands.LoadPerspective(bars, false);
    }
    if (!restored)
        m_bands.LoadPerspective(m_defaultPerspective, false);
    // The layout holds the sizes the bars had in the run that wrote it, at that run's text size.
    wxAuiPaneInfoArray& panes = m_bands.GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
        if (panes.Item(i).IsToolbar())
            panes.Item(i).BestSize(BandSize(*panes.Item(i).window));
    if (GetStatusBar() != nullptr)
        GetStatusBar()->Show(workspace.statusBar);
    m_sideBySideDue = workspace.sideBySide;
    m_bands.Update();
    SendSizeEvent();
}
