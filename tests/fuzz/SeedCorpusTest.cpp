/*
 * Reads the seed files from disk and puts each through the same decoding and checks as the
 * fuzzers, so a seed that is malformed or breaks a property fails in the ordinary suite.
 */
#include "AddressInvariants.h"
#include "OutlineInvariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The seeds scripts/fuzz starts from, each with its name.
std::vector<std::pair<std::string, std::string>> Seeds(const char* target)
{
    std::vector<std::pair<std::string, std::string>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORVANTE_FUZZ_CORPUS) / target)) {
        // Binary mode keeps line ends as stored; Decode splits outlines at exact "\n\n" pairs.
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    return seeds;
}

// A seed that decoded to anything but its own text would start the fuzzer somewhere else than
// the address it names.
TEST(SeedCorpus, AddressesAreTheirOwnInputsAndKeepTheProperties)
{
    const auto seeds = Seeds("address");
    // An empty folder would otherwise pass, as the loop would have nothing to check.
    EXPECT_GE(seeds.size(), 100u);
    for (const auto& [name, text] : seeds) {
        const std::wstring url =
            AddressInvariants::DecodeAddress(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        // Holds only for printable ASCII. A trailing newline, byte 10, would decode to an English
        // token and fail here.
        EXPECT_EQ(url, std::wstring(text.begin(), text.end())) << name;
        EXPECT_EQ(AddressInvariants::Check(url), "") << name;
    }
}

TEST(SeedCorpus, OutlinesAreWholeInputsAndKeepTheProperties)
{
    const auto seeds = Seeds("outline");
    EXPECT_GE(seeds.size(), 10u);
    for (const auto& [name, text] : seeds) {
        const OutlineInvariants::Input input = OutlineInvariants::Decode(text);
        // Check returns an empty string for partial input, so without this line a broken seed
        // would pass.
        EXPECT_TRUE(input.from && input.top && input.to) << name;
        EXPECT_EQ(OutlineInvariants::Check(input), "") << name;
    }
}

}  // namespace
