#include "AddressInvariants.h"

#include "pairing/SiteEdition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The suite runs a short pass; ORVANTE_PROPERTY_RUNS sets a long one.
std::uint64_t RunCount()
{
    // Read as decimal; text that does not start with a number parses as 0 and makes the loop do no
    // runs.
    const char* runs = std::getenv("ORVANTE_PROPERTY_RUNS");
    return runs != nullptr ? std::strtoull(runs, nullptr, 10) : 200000;
}

// Wide characters outside printable ASCII become '?', so the failure message stays readable but
// may not give the address back exactly.
std::string Printable(const std::wstring& url)
{
    std::string out;
    for (const wchar_t c : url)
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

TEST(AddressProperties, HoldForRandomAddresses)
{
    // The fixed seed repeats the same inputs on the same standard library, so the run number in a
    // failure is enough to find the input again.
    std::mt19937_64 random(20261221);
    std::uniform_int_distribution<std::size_t> length(0, 64);
    // Drawn as int and narrowed, because the distribution is not defined for 8-bit types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes;
    const std::uint64_t runs = RunCount();
    for (std::uint64_t run = 0; run < runs; ++run) {
        bytes.resize(length(random));
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(byte(random));
        const std::wstring url = AddressInvariants::DecodeAddress(bytes.data(), bytes.size());
        const std::string broken = AddressInvariants::Check(url);
        ASSERT_TRUE(broken.empty()) << "run " << run << ", address \"" << Printable(url) << "\": " << broken;
    }
    RecordProperty("inputs", std::to_string(runs));
}

// Random bytes must produce real edition texts, side by side and next to near misses,
// or the random pass would hardly ever exercise a replacement.
TEST(AddressProperties, DecodedInputHoldsEditionTexts)
{
    const std::uint8_t bytes[] = {0, 0, 7, 3, 'z'};
    const std::wstring& korean = GetEditionSegment(SiteEdition::Korean);
    EXPECT_EQ(AddressInvariants::DecodeAddress(bytes, sizeof bytes),
              korean + korean + GetEditionRoot(SiteEdition::English) + korean.substr(0, korean.size() - 1) + L"z");
    EXPECT_EQ(MapUrlToOtherEdition(AddressInvariants::DecodeAddress(bytes, sizeof bytes), SiteEdition::Korean).count,
              2u);
}

}  // namespace
