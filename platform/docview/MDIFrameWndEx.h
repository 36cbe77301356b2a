#pragma once

#include "docview/FrameKeyboard.h"
#include "docview/SideBySide.h"
#include "docview/WindowMenuList.h"
#include "looks/MFCVisualManager.h"

#include <wx/defs.h>

#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

class wxAuiToolBar;

/// How the document tabs look and behave.
struct MDITabInfo {
    bool activeTabCloseButton = true;  ///< the close button on the active tab itself
    bool tabIcons = false;             ///< document icons on the tabs
    bool autoColour = true;            ///< every tab a colour of its own
    bool documentMenu = true;          ///< a button at the right end opens a menu of the documents
    bool enableTabSwap = true;         ///< tabs can be reordered by dragging
};

/// The main frame of a tabbed multiple-document application: documents as tabs in groups
/// that can be split side by side, bands of bars along the top, a title that names the active
/// document first, and the window's placement and bar layout kept in the profile.
class CMDIFrameWndEx : public wxDocParentFrameAny<wxAuiMDIParentFrame>, public ILookListener {
public:
    CMDIFrameWndEx();
    ~CMDIFrameWndEx() override;

    /// Creates the window with menu, accelerators, icon and title of resource `id`, then runs
    /// OnCreate; false, the window destroyed, when any of it fails.
    bool LoadFrame(int id, wxDocManager* manager);

    /// Shows documents as tabs in groups with the given settings.
    void EnableMDITabbedGroups(const MDITabInfo& info);
    /// Puts `bar` in the top band row at `position`, with a gripper. A dialog bar (a panel) is
    /// one of the stops of Tab, before the tabs and the page.
    bool AddBand(wxWindow* bar, const wxString& name, int position);
    /// Shows or hides a band; the layout follows at once.
    void ShowBand(const wxString& name, bool show);
    bool IsBandShown(const wxString& name) const;
    /// Shows a tool's status prompt in the message pane while the pointer rests on it.
    void EnableToolPrompts(wxAuiToolBar& bar);
    /// "document title[:n] - frame title" for the active document, the frame title alone with none.
    void UpdateFrameTitle();

    /// Draws the tabs and the bars with `look`, the icons of the toolbars (those of the frame's
    /// resource) in the ink that their face needs, and repaints the whole frame at once.
    void ApplyLook(const LookColours& look);
    void OnLookChanged(const LookColours& look) override { ApplyLook(look); }

    wxAuiManager& GetBandManager() { return m_bands; }

    /// Shows the frame where the workspace put it, in its size, so that the window manager maps
    /// it there rather than placing it itself.
    bool Show(bool show = true) override;

protected:
    /// The frame's own creation steps: 0 on success, -1 to fail the creation.
    virtual int OnCreate() = 0;

private:
    void SaveWorkspace();
    void LoadWorkspace();
    void LayOutBeforeRealizing();
    void PlaceBeforeMapping();
    void OnClose(wxCloseEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxAuiManager m_bands;
    int m_resourceId = 0;  // the frame's resource, whose menu, icons and toolbar it shows
    wxString m_frameTitle;
    wxString m_defaultPerspective;
    MDITabInfo m_tabInfo;
    CWindowMenuList m_windowList;
    CFrameKeyboard m_keyboard;
    CSideBySide m_sideBySide;
    bool m_sideBySideDue = false;  // kept from the last run, for when both windows are open
};
