#pragma once

#include <wx/defs.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

typedef struct _GtkWidget GtkWidget;

/// A document window shown as a tab of the main frame; the main frame's title follows the
/// title of the active one. The keyboard given to the window goes to its page.
class CMDIChildWndEx : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
public:
    void SetTitle(const wxString& title) override;

    /// The widget that takes the keyboard given to the window; the window itself never does.
    void SetPage(GtkWidget* page);
    /// Whether `window` is the page or holds it, rather than a bar beside it.
    bool HoldsPage(const wxWindow& window) const;
    void SetFocus() override;
    /// Makes the window the active one, its page with the keyboard.
    void Activate() override;
    /// Gives the page the keyboard as Tab would arrive there: at its first stop, or going back
    /// at its last.
    void EnterPage(bool backward);

    /// Realized as the child window it is, not as the top-level window its class derives from.
    void GTKHandleRealized() override;

private:
    GtkWidget* m_page = nullptr;
};
