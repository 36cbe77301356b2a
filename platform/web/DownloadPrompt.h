#pragma once

#include <cstddef>
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

/// Makes every download of `context` ask first, in the desktop's save dialog, where it goes.
/// Cancel writes nothing. The transfer goes to a hidden file beside the chosen one and takes
/// the chosen name only once complete: WebKit deletes its destination when a transfer fails,
/// which would take a file being replaced with it. Nothing downloaded is ever opened.
void AskBeforeEveryDownload(WebKitWebContext* context);

/// Whether `c` may not stand in a downloaded file's name: a folder separator of either kind, or
/// a control character.
bool IsForbiddenInFileName(char c);

/// Whether a server's Content-Disposition `disposition` names its file with a forbidden
/// character, as sent or percent-decoded, so that an escaped separator or NUL counts as one.
bool NamesUnsafeFile(const std::string& disposition);

/// The name the save dialog proposes for a server's suggested file name: no folder part, no
/// control characters, no leading dots or surrounding spaces, shortened to `longest` bytes of
/// UTF-8 (the file system's limit); "download" when nothing usable is left.
std::string ProposeDownloadFileName(const std::string& suggested, std::size_t longest = 255);

/// `name` cut to at most `longest` bytes: the stem is shortened and the extension kept, unless
/// it is too long to be one; a cut falls between UTF-8 characters only.
std::string ShortenFileName(const std::string& name, std::size_t longest);
