#include "desktop/SystemError.h"

#include <cstring>
#include <libintl.h>
#include <locale.h>

namespace {

// The C library keeps each message it has translated, in the character set of whoever asked
// first, and hands that out again whatever set a later caller's locale has: after a library
// asked under a non-UTF-8 set, every Hangul syllable would stay a "?". Setting the text domain
// again empties that store; done after the call too, so that others get their own set back.
void ForgetTranslatedMessages() { textdomain(textdomain(nullptr)); }

}  // namespace

wxString SystemErrorText(int error)
{
    static const locale_t korean = [] {
        locale_t l = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ko_KR.UTF-8", nullptr);
        return l != nullptr ? l : newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "C.UTF-8", nullptr);
    }();
    if (korean == nullptr)
        return wxString::FromUTF8(std::strerror(error));
    ForgetTranslatedMessages();
    const wxString text = wxString::FromUTF8(strerror_l(error, korean));
    ForgetTranslatedMessages();
    return text;
}
