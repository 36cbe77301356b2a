#pragma once

#include <string>

/// What a tab shows once its web process has gone, in place of the page at `url`. Inside the
/// notice the document's own address is not the lost page's, so its button goes to that
/// address rather than reloading itself; the address is the page's text and stays an
/// attribute's value, escaped.
std::string CrashNoticeHtml(const char* url);
