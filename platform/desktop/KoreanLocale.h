#pragma once

/// Makes the toolkit speak Korean whatever the user's locale: GTK's own dialogs and WebKit's
/// pages through gettext, wx's messages through ORVANTE's catalog. Call once the toolkit has
/// started and before any window exists. Number and date formats stay the user's.
void UseKoreanUserInterface();
