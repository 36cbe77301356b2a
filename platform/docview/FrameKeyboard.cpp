#include "docview/FrameKeyboard.h"

#include "docview/MDIChildWndEx.h"
#include "res/Resource.h"

#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/panel.h>

// GTK's signals, handed to the keyboard they were connected for.
struct FrameKeyboardHandlers {
    // A page that runs out of links moves the keyboard on through the window, as GTK would
    // through its widgets.
    static gboolean OnFocus(GtkWidget*, GtkDirectionType direction, gpointer self)
    {
        if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD)
            return FALSE;
        return static_cast<CFrameKeyboard*>(self)->OnPageLeft(direction == GTK_DIR_TAB_BACKWARD);
    }

    static void OnIsActive(GtkWidget* window, GParamSpec*, gpointer self)
    {
        static_cast<CFrameKeyboard*>(self)->OnActiveChanged(gtk_window_is_active(GTK_WINDOW(window)));
    }
};

CFrameKeyboard::CFrameKeyboard(wxAuiMDIParentFrame& frame, wxAuiManager& bands) : m_frame(frame), m_bands(bands) {}

CFrameKeyboard::~CFrameKeyboard()
{
    GtkWidget* window = m_frame.GetHandle();
    if (window != nullptr && m_focusMove != 0) {
        g_signal_handler_disconnect(window, m_focusMove);
        g_signal_handler_disconnect(window, m_activeChange);
    }
    Forget();
}

void CFrameKeyboard::Install()
{
    m_frame.Bind(wxEVT_CHAR_HOOK, &CFrameKeyboard::OnTabKey, this);
    m_frame.Bind(wxEVT_MENU, &CFrameKeyboard::OnNextPane, this, ID_NEXT_PANE, ID_PREV_PANE);
    m_frame.Bind(wxEVT_MENU, &CFrameKeyboard::OnNextWindow, this, SC_NEXTWINDOW);
    m_frame.Bind(wxEVT_MENU, &CFrameKeyboard::OnNextWindow, this, SC_PREVWINDOW);
    m_frame.GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& event) {
        event.Skip();
        m_frame.CallAfter([this] { KeepKeyboardAtAStop(); });
    });
    GtkWidget* window = m_frame.GetHandle();
    m_focusMove = g_signal_connect(window, "focus", G_CALLBACK(FrameKeyboardHandlers::OnFocus), this);
    m_activeChange = g_signal_connect(window, "notify::is-active", G_CALLBACK(FrameKeyboardHandlers::OnIsActive), this);
}

bool CFrameKeyboard::HasKeyboardIn(const wxWindow* window) const
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(m_frame.GetHandle()));
    return window != nullptr && focus != nullptr &&
           (focus == window->GetHandle() || gtk_widget_is_ancestor(focus, window->GetHandle()));
}

wxAuiTabCtrl* CFrameKeyboard::TabStripOf(wxWindow* child) const
{
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    return child != nullptr && m_frame.GetNotebook()->FindTab(child, &tabs, &index) ? tabs : nullptr;
}

// Tab's stops in the frame: each dialog bar, the active window's tab strip, the bars shown above
// its page (a notice), its page.
std::vector<wxWindow*> CFrameKeyboard::Stops() const
{
    std::vector<wxWindow*> stops;
    const wxAuiPaneInfoArray& panes = m_bands.GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
        if (panes.Item(i).IsShown() && dynamic_cast<wxPanel*>(panes.Item(i).window) != nullptr)
            stops.push_back(panes.Item(i).window);
    wxAuiMDIChildFrame* child = m_frame.GetActiveChild();
    if (wxAuiTabCtrl* tabs = TabStripOf(child)) {
        stops.push_back(tabs);
        if (const auto* window = dynamic_cast<const CMDIChildWndEx*>(child))
            for (wxWindow* bar : child->GetChildren())
                if (bar->IsShown() && !window->HoldsPage(*bar))
                    stops.push_back(bar);
        stops.push_back(child);
    }
    return stops;
}

int CFrameKeyboard::CurrentStop(const std::vector<wxWindow*>& stops) const
{
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (HasKeyboardIn(stops[i]))
            return static_cast<int>(i);
    return -1;
}

// The page is entered at the end the keyboard comes from: its first link going forward, its
// last going back.
void CFrameKeyboard::MoveToStop(int from, bool backward)
{
    const std::vector<wxWindow*> stops = Stops();
    const auto count = static_cast<int>(stops.size());
    if (count == 0)
        return;
    const int next = from < 0 ? (backward ? count - 1 : 0) : (from + (backward ? count - 1 : 1)) % count;
    wxWindow* stop = stops[static_cast<std::size_t>(next)];
    if (auto* child = dynamic_cast<CMDIChildWndEx*>(stop); child != nullptr && next == count - 1)
        child->EnterPage(backward);
    else
        GiveKeyboardTo(*stop, backward);
}

// wx skips a window it believes has the keyboard already, which it can believe of a window that
// lost it to a page without wx hearing. A bar of the toolkit's own (a notice) takes the keyboard
// in its first control, or its last going back.
void CFrameKeyboard::GiveKeyboardTo(wxWindow& window, bool backward)
{
    GtkWidget* widget = window.m_wxwindow != nullptr ? window.m_wxwindow : window.GetHandle();
    if (gtk_widget_get_can_focus(widget))
        gtk_widget_grab_focus(widget);
    else
        gtk_widget_child_focus(widget, backward ? GTK_DIR_TAB_BACKWARD : GTK_DIR_TAB_FORWARD);
}

// Tab and Shift+Tab go round the stops; in the page they are the page's, which goes through its
// own links and fields and hands the keyboard on at either end.
void CFrameKeyboard::OnTabKey(wxKeyEvent& key)
{
    const bool backward = key.GetModifiers() == wxMOD_SHIFT;
    if (key.GetKeyCode() != WXK_TAB || (key.GetModifiers() != wxMOD_NONE && !backward)) {
        key.Skip();
        return;
    }
    const std::vector<wxWindow*> stops = Stops();
    const int current = CurrentStop(stops);
    // WebKit hands back the Tab that took the keyboard out of its page, after the move.
    const guint32 time = gtk_get_current_event_time();
    if (time != GDK_CURRENT_TIME && time == m_leavingKeyTime)
        return;
    if (current >= 0 && current == static_cast<int>(stops.size()) - 1 && m_frame.GetActiveChild() != nullptr) {
        m_pageKeyTime = time;
        key.Skip();
        return;
    }
    MoveToStop(current, backward);
}

// The frame's stops take over from the page's last or first, where GTK would go on to the next
// widget that takes the keyboard, whether a stop or not.
bool CFrameKeyboard::OnPageLeft(bool backward)
{
    if (!HasKeyboardIn(m_frame.GetActiveChild()))
        return false;
    m_leavingKeyTime = m_pageKeyTime;
    MoveToStop(static_cast<int>(Stops().size()) - 1, backward);
    return true;
}

// F6 takes the keyboard from the page to the tab strip of its window, and from anywhere else in
// the frame into the page.
void CFrameKeyboard::OnNextPane(wxCommandEvent&)
{
    wxAuiMDIChildFrame* child = m_frame.GetActiveChild();
    if (child == nullptr)
        return;
    wxAuiTabCtrl* tabs = TabStripOf(child);
    if (HasKeyboardIn(child) && tabs != nullptr)
        GiveKeyboardTo(*tabs, false);
    else
        child->SetFocus();
}

// The keyboard stays where it was, on the tabs or in a page: in the page of the window made
// active then.
void CFrameKeyboard::OnNextWindow(wxCommandEvent& event)
{
    const bool onTabs = HasKeyboardIn(TabStripOf(m_frame.GetActiveChild()));
    if (event.GetId() == SC_NEXTWINDOW)
        m_frame.ActivateNext();
    else
        m_frame.ActivatePrevious();
    if (!onTabs && m_frame.GetActiveChild() != nullptr)
        m_frame.GetActiveChild()->SetFocus();
}

// The toolkit gives the keyboard to the first window that takes it, or to none; a window that
// is no stop does nothing with it and shows nothing of it. The page shown takes it instead, where
// a reader starts.
void CFrameKeyboard::KeepKeyboardAtAStop()
{
    if (CurrentStop(Stops()) < 0 && m_frame.GetActiveChild() != nullptr)
        m_frame.GetActiveChild()->SetFocus();
}

// A modal dialog disables the frame while it runs, and the toolkit takes the keyboard from a
// window being disabled; wx gives a window made active the first of its children that takes the
// keyboard. The keyboard goes back where it was when the frame was left, or, the first time the
// frame is active, into the page shown, where a reader starts.
void CFrameKeyboard::OnActiveChanged(bool active)
{
    if (active)
        m_frame.CallAfter([this] { Restore(); });
    else
        Remember();
}

void CFrameKeyboard::Remember()
{
    Forget();
    m_remembered = gtk_window_get_focus(GTK_WINDOW(m_frame.GetHandle()));
    if (m_remembered != nullptr)
        g_object_add_weak_pointer(G_OBJECT(m_remembered), reinterpret_cast<gpointer*>(&m_remembered));
}

void CFrameKeyboard::Forget()
{
    if (m_remembered != nullptr)
        g_object_remove_weak_pointer(G_OBJECT(m_remembered), reinterpret_cast<gpointer*>(&m_remembered));
    m_remembered = nullptr;
}

void CFrameKeyboard::Restore()
{
    GtkWidget* window = m_frame.GetHandle();
    if (!gtk_window_is_active(GTK_WINDOW(window)))
        return;
    // The dialog's end enables the frame again only after the window manager may have made it
    // active.
    if (!gtk_widget_is_sensitive(window)) {
        m_frame.CallAfter([this] { Restore(); });
        return;
    }
    if (m_remembered != nullptr && gtk_widget_is_ancestor(m_remembered, window) && gtk_widget_get_mapped(m_remembered))
        gtk_widget_grab_focus(m_remembered);
    else if (!m_wasActive && m_frame.GetActiveChild() != nullptr)
        m_frame.GetActiveChild()->SetFocus();
    m_wasActive = true;
    Forget();
    KeepKeyboardAtAStop();
}
