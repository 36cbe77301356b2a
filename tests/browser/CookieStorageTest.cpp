/*
 * Runs CookieDatabaseIn against real files in a scratch folder and judges it by the path it
 * returns and by what the folder holds afterwards. The first test walks a table of starting
 * states, listing the folder's names before and after the call. The second calls it twice, with a
 * new damaged file written in between, and relies on the sorted listing to tell the two results
 * apart.
 */
#include "ScratchFolder.h"
#include "TestFiles.h"

#include "web/CookieStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The names in `folder`, sorted.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no particular order, so sorting is what lets callers compare
    // listings and index into them.
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// caller's next step.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const std::string kNoise = std::string("\x13\x37 not a database at all ") + std::string(4096, '\x7f');
// The explicit length 16 keeps the NUL that ends the header; with 4080 zero bytes after it the
// file is 4096 bytes long.
const std::string kDatabase = std::string("SQLite format 3\0", 16) + std::string(4080, '\0');

struct CookieFileCase {
    const char* name;
    std::function<void(const ScratchFolder&)> make;  // what lies in the folder beforehand
    bool setAside;
};

// What is given to WebKit is always the folder's cookies.sqlite; only a regular file that is no
// database is moved out of its way, and a link or folder there is left as it is.
TEST(CookieStorage, OnlyARegularFileThatIsNoDatabaseIsSetAside)
{
    const CookieFileCase cases[] = {
        {"none", [](const ScratchFolder&) {}, false},
        {"empty, a new database to SQLite", [](const ScratchFolder& f) { f.File("cookies.sqlite"); }, false},
        {"database", [](const ScratchFolder& f) { Write(f.At("cookies.sqlite"), kDatabase); }, false},
        {"noise", [](const ScratchFolder& f) { Write(f.At("cookies.sqlite"), kNoise); }, true},
        {"shorter than the header", [](const ScratchFolder& f) { Write(f.At("cookies.sqlite"), "SQLite"); }, true},
        {"link to noise",
         [](const ScratchFolder& f) {
             Write(f.At("noise"), kNoise);
             // The relative target resolves against the link's own folder, so it reaches the noise
             // file written just before.
             ASSERT_EQ(symlink("noise", f.At("cookies.sqlite").c_str()), 0);
         },
         false},
        {"folder", [](const ScratchFolder& f) { std::filesystem::create_directory(f.At("cookies.sqlite")); }, false},
    };
    for (const CookieFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder("cookies");
        c.make(folder);
        const std::vector<std::string> before = Names(folder.Path());
        // Read before the call, which moves the file away; other cases may have no readable file
        // there.
        const std::string damaged = c.setAside ? Contents(folder.At("cookies.sqlite")) : std::string();
        EXPECT_EQ(CookieDatabaseIn(folder.Path()), folder.At("cookies.sqlite"));
        const std::vector<std::string> after = Names(folder.Path());
        if (!c.setAside) {
            EXPECT_EQ(after, before);
            continue;
        }
        // One name left means the damaged file was moved, not copied, and guards after[0].
        ASSERT_EQ(after.size(), 1u);
        EXPECT_TRUE(std::regex_match(after[0], std::regex(R"(cookies\.sqlite\.damaged-\d{4}-\d{2}-\d{2})")))
            << after[0];
        EXPECT_EQ(Contents(folder.At(after[0])), damaged);
    }
}

// A second damaged file on the same day keeps the first one set aside.
TEST(CookieStorage, ASecondDamagedFileOnTheSameDayIsSetAsideBesideTheFirst)
{
    const ScratchFolder folder("cookies");
    Write(folder.At("cookies.sqlite"), kNoise);
    CookieDatabaseIn(folder.Path());
    Write(folder.At("cookies.sqlite"), "second");
    CookieDatabaseIn(folder.Path());
    const std::vector<std::string> names = Names(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Contents(folder.At(names[0])), kNoise);
    // The unsuffixed name is a prefix of the "-2" one, so it sorts first.
    EXPECT_EQ(names[1], names[0] + "-2");
    EXPECT_EQ(Contents(folder.At(names[1])), "second");
}

}  // namespace
