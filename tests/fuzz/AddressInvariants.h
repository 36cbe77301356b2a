#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Properties the address functions must keep for any input, checked against plain
// reference scans. Shared by the libFuzzer target and the seeded property test.
namespace AddressInvariants {

/// Turns fuzzer bytes into an address. Printable ASCII stands for itself, so an address written
/// out as text is its own input; the lowest byte values stand for whole edition texts, their
/// near misses and case variants, so matches, adjacent and overlapping matches turn up often;
/// the next for characters from Hangul, NUL and the ends of the wide range; the rest for ASCII.
std::wstring DecodeAddress(const std::uint8_t* data, std::size_t size);

/// Checks every property for one address; returns an empty string, or what was broken.
std::string Check(const std::wstring& url);

}  // namespace AddressInvariants
