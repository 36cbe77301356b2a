#pragma once

#include <cstddef>

/// Bytes of a file compiled into the program; empty when there is no such file.
struct EmbeddedFile {
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    bool IsEmpty() const { return size == 0; }
};

/// The embedded file with this name (images/ and icons/ of res/, by file name alone).
EmbeddedFile FindEmbeddedFile(const char* name);
