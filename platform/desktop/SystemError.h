#pragma once

#include <wx/string.h>

/// The system's description of `error` (an errno value) in Korean, whatever the user's locale's
/// character set: the C library would turn every Hangul syllable into "?" under a non-UTF-8 one.
wxString SystemErrorText(int error);
