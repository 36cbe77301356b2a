#pragma once

#include <wx/string.h>

/// Takes the character set of the user's locale, which the toolkit leaves at the C library's
/// "C", so that what the program and its libraries write on standard error reads in the set the
/// user's terminal expects. The plain C or POSIX locale's ASCII holds no Hangul, so there the
/// set is UTF-8 (C.UTF-8), for the processes the program starts too. Call first thing in main,
/// before anything is written.
void UseLocaleCharacterSet();

/// Writes `line` and a line break on standard error in the character set taken above; each
/// character the set cannot hold reads as "?".
void WriteStandardError(const wxString& line);
