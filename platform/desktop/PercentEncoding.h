#pragma once

#include <string>

/// `text` with its %XX escapes undone (of an address, a D-Bus address, a header's value), in
/// `decoded`; false when an escape is cut off or holds no hexadecimal number, which then stands
/// in `decoded` as it was. A %00 is decoded too: whoever takes the result decides about NUL.
bool DecodePercentEscapes(const std::string& text, std::string& decoded);
