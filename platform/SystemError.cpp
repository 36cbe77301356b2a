#include "platform/SystemError.h"

#include <cstring>
#include <locale.h>

wxString SystemErrorText(int error)
{
    static const locale_t korean = [] {
        locale_t l = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ko_KR.UTF-8", nullptr);
        return l != nullptr ? l : newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "C.UTF-8", nullptr);
    }();
    return wxString::FromUTF8(korean != nullptr ? strerror_l(error, korean) : std::strerror(error));
}
