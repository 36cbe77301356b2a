#pragma once

#include <wx/defs.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

/// A document window shown as a tab of the main frame; the main frame's title follows the
/// title of the active one.
class CMDIChildWndEx : public wxDocChildFrameAny<wxAuiMDIChildFrame, wxAuiMDIParentFrame> {
public:
    void SetTitle(const wxString& title) override;

    /// Realized as the child window it is, not as the top-level window its class derives from.
    void GTKHandleRealized() override;
};
