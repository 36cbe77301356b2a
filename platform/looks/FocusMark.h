#pragma once

class wxDC;
class wxColour;
class wxRect;

/// Draws the keyboard's place round `rect`, on `face`: a line in the look's `text` colour where
/// it stands out from the face as much as what a user has to find must, else in black or white.
/// The toolkit's own focus rectangle takes its theme's faint colour, whatever the look.
void DrawFocusMark(wxDC& dc, const wxRect& rect, const wxColour& face, const wxColour& text);
