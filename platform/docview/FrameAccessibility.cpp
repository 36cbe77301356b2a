#include "docview/FrameAccessibility.h"

#include "desktop/ItemsAccessible.h"
#include "docview/StatusBarItems.h"
#include "docview/TabStripItems.h"
#include "docview/ToolBarItems.h"

#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace {

void AttachTabStrips(wxAuiNotebook& notebook)
{
    // Runs at every idle event, so strips that already have their items are left alone.
    for (wxWindow* child : notebook.GetChildren())
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child); tabs != nullptr && !HasAccessibleItems(*tabs))
            AttachAccessibleItems(*tabs, std::make_unique<CTabStripItems>(*tabs));
}

// A dialog bar is one of the keyboard's stops, and says what it shows: its text.
void NameDialogBar(wxPanel& bar)
{
    for (wxWindow* control : bar.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(control)) {
            atk_object_set_name(gtk_widget_get_accessible(bar.GetHandle()), text->GetLabel().utf8_str());
            return;
        }
}

}  // namespace

void MakeFrameAccessible(wxAuiMDIParentFrame& frame, wxAuiManager& bands)
{
    const wxAuiPaneInfoArray& panes = bands.GetAllPanes();
    for (std::size_t i = 0; i < panes.GetCount(); ++i) {
        if (auto* bar = dynamic_cast<wxAuiToolBar*>(panes.Item(i).window))
            AttachAccessibleItems(*bar, std::make_unique<CToolBarItems>(*bar));
        else if (auto* dialogBar = dynamic_cast<wxPanel*>(panes.Item(i).window))
            NameDialogBar(*dialogBar);
    }
    if (wxStatusBar* status = frame.GetStatusBar())
        AttachAccessibleItems(*status, std::make_unique<CStatusBarItems>(*status));

    // A tab group is made for documents dragged beside the others, and each has a strip of its own.
    wxAuiNotebook* notebook = frame.GetNotebook();
    AttachTabStrips(*notebook);
    notebook->Bind(wxEVT_IDLE, [notebook](wxIdleEvent& event) {
        event.Skip();
        AttachTabStrips(*notebook);
    });
}
