#include "platform/SystemError.h"

#include <cstring>
#include <libintl.h>
#include <locale.h>

wxString SystemErrorText(int error)
{
    static const locale_t korean = [] {
        // The C library's messages come in UTF-8 whatever the program's character set: under
        // a non-UTF-8 one every Hangul syllable would become "?", and once converted so, a
        // message stays so for the rest of the run.
        bind_textdomain_codeset("libc", "UTF-8");
        locale_t l = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ko_KR.UTF-8", nullptr);
        return l != nullptr ? l : newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "C.UTF-8", nullptr);
    }();
    return wxString::FromUTF8(korean != nullptr ? strerror_l(error, korean) : std::strerror(error));
}
