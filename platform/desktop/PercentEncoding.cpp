/*
 * Decodes in one pass from left to right, so what an escape yields is not decoded again: "%2541"
 * gives "%41".
 */
#include "desktop/PercentEncoding.h"

#include <cctype>

namespace {

int HexDigit(char c)
{
    if (std::isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    if (!std::isxdigit(static_cast<unsigned char>(c)))
        return -1;
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

}  // namespace

bool DecodePercentEscapes(const std::string& text, std::string& decoded)
{
    // Emptied before `text` is read, so the two must not be the same string.
    decoded.clear();
    bool wellFormed = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 && i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        // Only the '%' of a bad escape is copied here and the next character is looked at afresh:
        // "%%41" gives "%A" and false.
        if (low < 0) {
            wellFormed = wellFormed && text[i] != '%';
            decoded += text[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return wellFormed;
}
