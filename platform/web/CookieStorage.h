#pragma once

#include <string>

/// The file WebKit is to keep the cookies in, `cookies.sqlite` in `folder`, which it makes where
/// there is none. A regular file there that is not an SQLite database is renamed beside itself
/// with the day's date (`cookies.sqlite.damaged-2027-01-04`) and one line on standard error says
/// so; empty where it cannot be moved, and the cookies are kept for the run only. A link or a
/// folder in its place is left to WebKit.
std::string CookieDatabaseIn(const std::string& folder);
