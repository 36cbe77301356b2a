/*
 * Runs CProfile against real files in a scratch folder: how it merges recent files, which files it
 * accepts, what it says on standard error and what it writes back. Most tests prepare the path,
 * construct a profile, which reads the file at once, change settings, call Save and then look at
 * the bytes on disk or open a second profile. A global environment starts wx and sets a UTF-8
 * locale before the first test. The locale and the capture of standard error belong to the whole
 * process, so a test that changes either has to put it back.
 */
#include "desktop/Profile.h"
#include "ScratchFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// wx's configuration classes find their paths through an application object.
class WxBase : public testing::Environment {
public:
    void SetUp() override
    {
        // A failure here is fatal, as the configuration classes used by the tests depend on it.
        ASSERT_TRUE(wxInitialize());
        // What the profile says on standard error is Korean, written in the locale's set.
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    void TearDown() override { wxUninitialize(); }
};
// The variable exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest owns the environment and deletes it.
testing::Environment* const kWxBase = testing::AddGlobalTestEnvironment(new WxBase);

using Files = std::vector<wxString>;

TEST(Profile, RecentFilesOfAnotherInstanceAreMergedNewestFirst)
{
    // The three inputs are the list this run read at its start, its list now, and what the file
    // holds at the time of saving. With /x read, /x now and /b, /x on disk, this run opened
    // nothing, so the other's /b stays in front. With full lists of four, /a from here and /b from
    // disk lead, then /w and /x; /y falls off the end.
    const struct {
        const char* name;
        Files read, own, onDisk, merged;
    } cases[] = {
        {"another instance's file follows this run's", {}, {"/a"}, {"/b"}, {"/a", "/b"}},
        {"a run that opened nothing keeps the other's", {"/x"}, {"/x"}, {"/b", "/x"}, {"/b", "/x"}},
        {"full lists keep the newest of both",
         {"/w", "/x", "/y", "/z"},
         {"/a", "/w", "/x", "/y"},
         {"/b", "/w", "/x", "/y"},
         {"/a", "/b", "/w", "/x"}},
        {"a file opened again here moves up",
         {"/x", "/y", "/z"},
         {"/z", "/x", "/y"},
         {"/x", "/y", "/z"},
         {"/z", "/x", "/y"}},
        {"a file both opened is listed once", {}, {"/a"}, {"/a", "/b"}, {"/a", "/b"}},
        {"no file left on disk", {"/x"}, {"/a", "/x"}, {}, {"/a", "/x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CProfile::MergeRecentFiles(c.read, c.own, c.onDisk), c.merged);
    }
}

class ProfileFile : public testing::Test {
protected:
    // Has to stay first: members are initialised in the order of declaration, and the two below
    // are taken from it.
    const ScratchFolder m_scratch{"profile"};
    const std::string m_folder = m_scratch.Path();
    const std::string m_path = m_scratch.At("ORVANTE.conf");
};

constexpr char kProfile[] = "[Settings]\nPreviewPages=3\n";

// A profile line padded with a comment to `size` bytes in all.
std::string ProfileOfSize(std::size_t size)
{
    // The head is 27 bytes and the line end one more, so a size of 1048576 gets 1048548 letters. A
    // size below 28 would wrap the unsigned subtraction.
    const std::string head = std::string(kProfile) + "#";
    return head + std::string(size - head.size() - 1, 'x') + "\n";
}

// A profile that is not taken as it is starts the run on defaults, says why on standard error
// and is never written, whatever the run changed; one at the bound is read and written.
TEST_F(ProfileFile, OnlyAProfileFileWithinTheBoundIsReadAndWritten)
{
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool taken;
        const char* reason;
    } cases[] = {
        {"exactly at the bound", [](const std::string& path) { WriteFile(path, ProfileOfSize(CProfile::kMaxSize)); },
         true, ""},
        {"one byte beyond the bound",
         [](const std::string& path) { WriteFile(path, ProfileOfSize(CProfile::kMaxSize + 1)); }, false,
         "1048577바이트"},
        {"a folder", [](const std::string& path) { mkdir(path.c_str(), 0755); }, false, "디렉터리입니다"},
        {"a named pipe", [](const std::string& path) { mkfifo(path.c_str(), 0644); }, false, "일반 파일이 아닙니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(m_path);
        struct stat before = {};
        // Taken before the profile touches the path, to show afterwards that the kind of file has
        // not changed.
        lstat(m_path.c_str(), &before);
        const bool file = S_ISREG(before.st_mode);
        // Only a regular file is read: opening a named pipe for reading would block until somebody
        // writes to it.
        const std::string contents = file ? Contents(m_path) : std::string();

        testing::internal::CaptureStderr();
        CProfile profile(m_path);
        const std::string said = testing::internal::GetCapturedStderr();
        // The file says 3 and the default asked for is 0, so 0 shows that nothing was taken from
        // it.
        EXPECT_EQ(profile.Settings().ReadLong("/Settings/PreviewPages", 0), c.taken ? 3 : 0);
        profile.Settings().Write("/Settings/PreviewPages", 5);
        profile.SetRecentFiles({"/recent.orv"});
        testing::internal::CaptureStderr();
        // Save reports success for a refused profile too, although it writes nothing.
        EXPECT_TRUE(profile.Save());
        // Ends the capture and drops the text; GoogleTest allows one capture of a stream at a
        // time.
        testing::internal::GetCapturedStderr();

        struct stat after = {};
        lstat(m_path.c_str(), &after);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        // Also shows that saving leaves no temporary file beside the profile.
        EXPECT_EQ(FilesIn(m_folder), std::set<std::string>{"ORVANTE.conf"});
        if (S_ISDIR(after.st_mode)) {
            EXPECT_TRUE(FilesIn(m_path).empty());
        }
        if (c.taken) {
            EXPECT_TRUE(said.empty()) << said;
            EXPECT_NE(Contents(m_path).find("PreviewPages=5"), std::string::npos);
            EXPECT_NE(Contents(m_path).find("File1=/recent.orv"), std::string::npos);
        } else {
            EXPECT_NE(said.find(m_path), std::string::npos) << said;
            EXPECT_NE(said.find(c.reason), std::string::npos) << said;
            EXPECT_NE(said.find("기본 설정으로 시작하고 이 파일은 그대로 둡니다"), std::string::npos) << said;
            if (file) {
                EXPECT_EQ(Contents(m_path), contents);
            }
        }
        // The next case makes its own kind of file at the same path, and mkdir and mkfifo fail if
        // something is there.
        std::system(("rm -rf '" + m_path + "'").c_str());
    }
}

// What the profile says reads in the locale's character set: Hangul under a UTF-8 locale, and
// a "?" for each syllable that the C locale's ASCII cannot hold.
TEST_F(ProfileFile, WhatItSaysIsInTheLocalesCharacterSet)
{
    // A folder in the profile's place is the simplest way to make it say something.
    mkdir(m_path.c_str(), 0755);
    const struct {
        const char* locale;
        std::string said;  // after the path
    } cases[] = {
        {"C.UTF-8", ": 디렉터리입니다; 기본 설정으로 시작하고 이 파일은 그대로 둡니다.\n"},
        {"C", ": ???????; ?? ???? ???? ? ??? ??? ???.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr);
        testing::internal::CaptureStderr();
        const CProfile profile(m_path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "ORVANTE: " + m_path + c.said);
    }
    // The locale is the whole process's, and the loop leaves it at "C".
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Empty and repeated recent files are dropped, an entry that is no number reads as the
// default, and what could be read is written back as it was, bytes that are no UTF-8 included.
TEST_F(ProfileFile, UnreadableEntriesGiveWayToDefaultsAndTheRestIsKept)
{
    // File2 is empty and File3 repeats File1, so two files remain and are renumbered on saving:
    // /b$HOME.orv moves from File4 to File2. Its dollar sign has to come through literally, though
    // wx's configuration classes expand environment variables by default.
    WriteFile(m_path, "[Settings]\nPreviewPages=banana\n[Workspace]\nX=10\nWid\n\xFF\xFE=[[ =\nTitle=오르반테\n"
                      "[Recent File List]\nFile1=/a.orv\nFile2=\nFile3=/a.orv\nFile4=/b$HOME.orv\n");
    testing::internal::CaptureStderr();
    CProfile profile(m_path);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(profile.GetRecentFiles(), (Files{"/a.orv", "/b$HOME.orv"}));
    EXPECT_EQ(profile.Settings().ReadLong("/Settings/PreviewPages", 0), 0);
    EXPECT_EQ(profile.Settings().ReadLong("/Workspace/X", 0), 10);

    profile.Settings().Write("/Workspace/Y", 20);
    ASSERT_TRUE(profile.Save());
    const std::string written = Contents(m_path);
    EXPECT_NE(written.find("X=10"), std::string::npos) << written;
    EXPECT_NE(written.find("Y=20"), std::string::npos) << written;
    // Both lines are looked for as one string, so their order and bytes are checked together.
    EXPECT_NE(written.find("\xFF\xFE=[[ =\nTitle=오르반테\n"), std::string::npos) << written;
    EXPECT_NE(written.find("File1=/a.orv\n"), std::string::npos) << written;
    EXPECT_NE(written.find("File2=/b$HOME.orv\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("File3"), std::string::npos) << written;
}

TEST_F(ProfileFile, ThePreviewPageCountIsReadAndWrittenAndNoneLeavesItsEntryAlone)
{
    WriteFile(m_path, kProfile);
    CProfile profile(m_path);
    EXPECT_EQ(profile.GetPreviewPages(), 3);
    // Zero stands for no count: the 3 in the file survives the save.
    profile.SetPreviewPages(0);
    ASSERT_TRUE(profile.Save());
    EXPECT_NE(Contents(m_path).find("PreviewPages=3"), std::string::npos) << Contents(m_path);
    profile.SetPreviewPages(7);
    ASSERT_TRUE(profile.Save());
    // A fresh profile reads the 7 from disk, not from the memory of the one that set it.
    EXPECT_EQ(CProfile(m_path).GetPreviewPages(), 7);
}

TEST_F(ProfileFile, TwoRunsOnOneProfileBothKeepTheirRecentFiles)
{
    // Both are constructed before either saves, so neither has read the other's file. The first
    // saves last and has to merge what it finds on disk by then: its own entry leads and the
    // second's follows.
    CProfile first(m_path), second(m_path);
    second.SetRecentFiles({"/second.orv"});
    ASSERT_TRUE(second.Save());
    first.SetRecentFiles({"/first.orv"});
    ASSERT_TRUE(first.Save());
    EXPECT_EQ(CProfile(m_path).GetRecentFiles(), (Files{"/first.orv", "/second.orv"}));
}

}  // namespace
