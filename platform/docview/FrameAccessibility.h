#pragma once

class wxAuiManager;
class wxAuiMDIParentFrame;

/// Lets screen readers read what the frame draws itself: the document tabs of every tab group,
/// the buttons of the toolbars among `bands` and the panes of the status bar. Call it once the
/// bars have been made.
void MakeFrameAccessible(wxAuiMDIParentFrame& frame, wxAuiManager& bands);
