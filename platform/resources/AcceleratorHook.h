#pragma once

class wxWindow;

/// Makes accelerator table `tableId` act over the whole top-level window `frame`, before any
/// child sees the key: a web page with the focus would otherwise take Ctrl+C and the like
/// for itself. A key whose command is disabled goes on to the window with the focus, so that a
/// page keeps the keys the program does not use (Undo in a text field).
void InstallAcceleratorTable(wxWindow& frame, int tableId);
