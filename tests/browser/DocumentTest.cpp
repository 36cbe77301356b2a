/*
 * Checks how the application's documents and views behave from creation to closing: which edition
 * a view shows, what its tab says, what saving does to the file on disk, and how opening and
 * closing work. Each test gets its main frame and document manager from the fixture, makes or
 * opens a document, drives it by a direct call or a menu event, then looks at titles, the file
 * system and the message boxes shown. Page checks wait for a request or URL, because loading goes
 * on after the call that starts it. The two save tests are tables of cases, each with a fresh
 * folder and document, so one case cannot colour the next.
 */
#include "BrowserFixture.h"

#include "GuiTest.h"
#include "MessageBoxWatcher.h"
#include "ScratchFolder.h"
#include "StandInSite.h"
#include "TestFiles.h"

#include "browser/ORVANTEDoc.h"
#include "browser/ORVANTEView.h"
#include "pairing/SiteHosts.h"
#include "res/Resource.h"

#include <wx/aui/tabmdi.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/webview.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <linux/capability.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Returns an empty string when the view's frame is not a tabbed child frame, so a title comparison
// fails there instead of dereferencing null.
wxString TabTitle(CORVANTEView& view)
{
    auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame());
    return frame != nullptr ? frame->GetTitle() : wxString();
}

// This overload hides the global WriteFile inside the namespace, so the call needs the leading ::
// to reach the helper that takes a UTF-8 path.
void WriteFile(const wxString& path, const char* content) { ::WriteFile(path.utf8_string(), content); }

using DocumentTest = BrowserFixture;

TEST_F(DocumentTest, FirstViewIsKoreanTitledAndRequestsTheKoreanStartPage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    wxDocument* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CORVANTEView& view = ViewOf(doc);
    EXPECT_EQ(view.m_bKoreanEdition, 1);
    EXPECT_EQ(doc->GetTitle(), wxString(L"오르반테"));
    EXPECT_EQ(TabTitle(view), wxString(L"오르반테"));
    EXPECT_TRUE(doc->GetFilename().empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/game/"), 0);
    EXPECT_TRUE(WaitForUrl(view, GetStartPage(SiteEdition::Korean)));
}

TEST_F(DocumentTest, LaterViewsAreEnglishAndTitledOrvante)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    // The first document is made only to take the Korean edition; the one under test must come
    // second.
    NewDocument();
    wxDocument* second = NewDocument();
    CORVANTEView& view = ViewOf(second);
    EXPECT_EQ(view.m_bKoreanEdition, 0);
    EXPECT_EQ(second->GetTitle(), wxString("Orvante"));
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/game/"), 0);
    EXPECT_TRUE(WaitForUrl(view, GetStartPage(SiteEdition::English)));

    // The title stays when the page changes.
    view.Navigate2(GetEditionRoot(SiteEdition::English) + L"news/");
    // Waits for the new page before reading the tab, since a title read earlier would pass without
    // the page having changed.
    EXPECT_TRUE(WaitForUrl(view, GetEditionRoot(SiteEdition::English) + L"news/"));
    EXPECT_EQ(TabTitle(view), wxString("Orvante"));
}

TEST_F(DocumentTest, NewWindowOnTheKoreanDocumentAddsAnEnglishViewAndNumbersTheFrames)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    wxDocument* doc = NewDocument();
    CORVANTEView& korean = ViewOf(doc);
    // The Korean view has to reach its start page before the second view is added; the last URL
    // check compares against that settled state.
    ASSERT_TRUE(WaitForUrl(korean, GetStartPage(SiteEdition::Korean)));

    wxCommandEvent command(wxEVT_MENU, ID_WINDOW_NEW);
    m_frame->ProcessWindowEvent(command);
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    auto& added = *dynamic_cast<CORVANTEView*>(doc->GetViewsVector()[1]);
    EXPECT_EQ(added.m_bKoreanEdition, 0);
    // The title belongs to the document, not to a view, so adding an English view renames the
    // Korean view's tab too: both read "Orvante", told apart by ":1" and ":2".
    EXPECT_EQ(doc->GetTitle(), wxString("Orvante"));
    EXPECT_EQ(TabTitle(korean), wxString("Orvante:1"));
    EXPECT_EQ(TabTitle(added), wxString("Orvante:2"));
    EXPECT_TRUE(WaitForUrl(added, GetStartPage(SiteEdition::English)));
    EXPECT_EQ(korean.GetBrowser()->GetCurrentURL(), wxString(GetStartPage(SiteEdition::Korean)));

    // Closing one window drops the numbers again.
    added.GetFrame()->Close();
    // Once the view has left the document, the reference named added must not be used any more.
    EXPECT_TRUE(WaitUntil([&] { return doc->GetViewsVector().size() == 1; }));
    EXPECT_EQ(TabTitle(korean), wxString("Orvante"));
}

TEST_F(DocumentTest, SavingWritesAnEmptyFileAndTheTabShowsItsName)
{
    const ScratchFolder scratch("docs");
    const wxString folder = wxString::FromUTF8(scratch.Path());
    const wxString path = folder + "/saved.orv";
    // Old content makes the size check meaningful: a size of 0 afterwards can only come from the
    // save.
    WriteFile(path, "previous content");
    wxDocument* doc = NewDocument();
    auto* orvante = dynamic_cast<CORVANTEDoc*>(doc);
    MessageBoxWatcher boxes;
    ASSERT_TRUE(orvante->SaveToFile(path));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(wxFileName::GetSize(path), 0);
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(TabTitle(ViewOf(doc)), wxString("saved.orv"));
    EXPECT_FALSE(doc->IsModified());
    // Entry 0 of a wxFileHistory is the most recently added file.
    EXPECT_EQ(m_manager->GetFileHistory()->GetHistoryFile(0), path);
}

// Root writes into any folder and over any file whatever their modes; while this exists the
// calling thread is refused like any other user.
class WithoutFileOverride {
public:
    WithoutFileOverride() { Change(false); }
    // Raises both capabilities without looking at what was effective before, so objects of this
    // class must not be nested: the inner one would end the outer one's effect.
    ~WithoutFileOverride() { Change(true); }

private:
    // Only the effective set changes. The permitted set read by capget is written back as it was,
    // and that is what allows the destructor to raise the same bits again.
    static void Change(bool on)
    {
        // A pid of 0 means the calling thread. Version 3 of the interface passes two 32-bit
        // halves, hence the array of two below.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        syscall(SYS_capget, &header, data);
        // The capabilities are numbers 1 and 2, so the mask is 2 | 4 = 6 and lies wholly in
        // data[0], which covers capabilities 0 to 31.
        const std::uint32_t bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective = on ? (data[0].effective | bits) : (data[0].effective & ~bits);
        syscall(SYS_capset, &header, data);
    }
};

// Each case spoils the target's file system or modes in its own way; saving over the file
// then says why in Korean and leaves the file as it was, with nothing beside it. A full file
// system still takes the save: a document is an empty file and needs no data blocks.
TEST_F(DocumentTest, SavingOntoASpoiltFileSystemLosesNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting the file systems needs root";
    // With nr_inodes=2 the root folder of the tmpfs takes one inode and kept.orv the other, so
    // that case needs no spoiling step: no further file can be created. The saves field is the
    // result expected from SaveToFile.
    const struct {
        const char* name;
        const char* options;  // of the tmpfs holding the target
        std::function<void(const wxString& folder, const wxString& target)> spoil;
        bool saves;
    } cases[] = {
        {"read-only file system", "size=64k",
         [](const wxString& folder, const wxString&) {
             // MS_REMOUNT changes the flags of the tmpfs already mounted there, so the target
             // written earlier stays readable.
             mount(nullptr, folder.fn_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
         },
         false},
        {"no inode left", "size=64k,nr_inodes=2", [](const wxString&, const wxString&) {}, false},
        {"read-only folder", "size=64k", [](const wxString& folder, const wxString&) { chmod(folder.fn_str(), 0555); },
         false},
        {"target made read-only", "size=64k",
         [](const wxString&, const wxString& target) { chmod(target.fn_str(), 0444); }, false},
        {"no space left", "size=64k",
         [](const wxString& folder, const wxString&) {
             // Writes until one comes up short. With 4 KiB pages, 64k holds 16 blocks and kept.orv
             // has one of them, which leaves about 15 for the filler.
             wxFFile filler(folder + "/filler", "wb");
             const std::string block(4096, 'x');
             while (filler.Write(block.data(), block.size()) == block.size()) {
             }
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch("docs");
        ASSERT_TRUE(scratch.Mount(c.options));
        const wxString folder = wxString::FromUTF8(scratch.Path());
        // Opens the folder to everyone, so that a refusal comes from the spoiling step and not
        // from the mode the mount started with.
        chmod(folder.fn_str(), 0777);
        const wxString path = folder + "/kept.orv";
        WriteFile(path, "keep me");
        c.spoil(folder, path);
        // Taken after spoiling, so the filler file counts as expected and only what the save
        // itself leaves behind would show up.
        const std::set<std::string> before = FilesIn(folder.utf8_string());

        auto* doc = dynamic_cast<CORVANTEDoc*>(NewDocument());
        const wxString title = doc->GetTitle();
        MessageBoxWatcher boxes;
        bool saved;
        {
            // The inner block limits the loss of privileges to the save; the checks and the next
            // case's mount run with them restored.
            WithoutFileOverride asAnyUser;
            saved = doc->SaveToFile(path);
        }
        EXPECT_EQ(saved, c.saves);
        if (c.saves) {
            EXPECT_TRUE(boxes.Texts().empty());
            EXPECT_EQ(wxFileName::GetSize(path), 0);
        } else {
            // ASSERT leaves the test here if there is no box, so the index 0 below is valid.
            ASSERT_EQ(boxes.Texts().size(), 1u);
            EXPECT_TRUE(boxes.Texts()[0].Contains(L"파일에 문서를 저장하지 못했습니다.")) << boxes.Texts()[0];
            EXPECT_EQ(Contents(path.utf8_string()), "keep me");
            EXPECT_EQ(doc->GetTitle(), title);
        }
        EXPECT_EQ(FilesIn(folder.utf8_string()), before);
        // Deleting the last view also deletes the document, so doc is invalid after this line.
        doc->DeleteAllViews();
    }
}

// The word struct is required because the function stat hides the type of that name. Passing false
// for followLinks describes a symbolic link itself and not its target. A failed call is reported
// as inode 0.
struct stat StatOf(const wxString& path, bool followLinks = true)
{
    struct stat info = {};
    if ((followLinks ? stat(path.fn_str(), &info) : lstat(path.fn_str(), &info)) != 0)
        info.st_ino = 0;
    return info;
}

// The mode a newly created file gets: with a umask of 022 this is 0666 & ~022 = 0644. The umask
// can only be read by setting it, so it is zero for the whole process until the second call puts
// it back.
mode_t UsualMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Saving over a file keeps what makes it the user's file, and a file nobody may write stays as
// it is even for root. Each case makes its files in a fresh folder; the document is saved to
// the path the case gives, and nothing but that file is left in the folder.
TEST_F(DocumentTest, SavingOverAFileKeepsItsModeOwnerLinksAndName)
{
    const bool root = geteuid() == 0;
    const struct {
        const char* name;
        std::function<wxString(const wxString& folder)> prepare;  // returns the path saved to
        std::function<void(const wxString& folder, const wxString& saved)> check;
        bool saves;
    } cases[] = {
        {"private file",
         [](const wxString& folder) {
             WriteFile(folder + "/private.orv", "old");
             chmod((folder + "/private.orv").fn_str(), 0600);
             return folder + "/private.orv";
         },
         [](const wxString&, const wxString& saved) { EXPECT_EQ(StatOf(saved).st_mode & 07777, 0600u); }, true},
        {"another user's file saved by root",
         [](const wxString& folder) {
             WriteFile(folder + "/theirs.orv", "old");
             chown((folder + "/theirs.orv").fn_str(), 4321, 4322);
             chmod((folder + "/theirs.orv").fn_str(), 0640);
             return folder + "/theirs.orv";
         },
         [root](const wxString&, const wxString& saved) {
             // Without root the chown in the preparation cannot give the file away, so there is no
             // foreign owner to check.
             if (!root)
                 return;
             EXPECT_EQ(StatOf(saved).st_uid, 4321u);
             EXPECT_EQ(StatOf(saved).st_gid, 4322u);
             EXPECT_EQ(StatOf(saved).st_mode & 07777, 0640u);
         },
         true},
        {"symbolic link",
         [](const wxString& folder) {
             WriteFile(folder + "/real.orv", "old");
             symlink("real.orv", (folder + "/link.orv").fn_str());
             return folder + "/link.orv";
         },
         [](const wxString& folder, const wxString& saved) {
             // Needs the lstat variant; following the link would describe real.orv, which is a
             // regular file.
             EXPECT_TRUE(S_ISLNK(StatOf(saved, false).st_mode));
             char target[64] = {};
             // readlink returns the length, 8 for "real.orv", and adds no terminator. The zeroed
             // buffer with one byte held back supplies it for the comparison below.
             EXPECT_EQ(readlink(saved.fn_str(), target, sizeof target - 1), 8);
             EXPECT_STREQ(target, "real.orv");
             EXPECT_EQ(Contents((folder + "/real.orv").utf8_string()), "");
         },
         true},
        {"second hard link",
         [](const wxString& folder) {
             WriteFile(folder + "/first.orv", "old");
             link((folder + "/first.orv").fn_str(), (folder + "/second.orv").fn_str());
             return folder + "/first.orv";
         },
         [](const wxString& folder, const wxString& saved) {
             // A save that put a new file in the old one's place would leave a link count of 1 and
             // two different inodes.
             EXPECT_EQ(StatOf(saved).st_nlink, 2u);
             EXPECT_EQ(StatOf(saved).st_ino, StatOf(folder + "/second.orv").st_ino);
             EXPECT_EQ(Contents((folder + "/second.orv").utf8_string()), "");
         },
         true},
        {"no write permission for anyone",
         [](const wxString& folder) {
             WriteFile(folder + "/locked.orv", "keep me");
             chmod((folder + "/locked.orv").fn_str(), 0444);
             return folder + "/locked.orv";
         },
         [](const wxString&, const wxString& saved) {
             EXPECT_EQ(Contents(saved.utf8_string()), "keep me");
             EXPECT_EQ(StatOf(saved).st_mode & 07777, 0444u);
         },
         false},
        {"name of 252 bytes", [](const wxString& folder) { return folder + "/" + wxString('n', 248) + ".orv"; },
         [](const wxString&, const wxString& saved) { EXPECT_EQ(StatOf(saved).st_mode & 07777, UsualMode()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch("docs");
        const wxString folder = wxString::FromUTF8(scratch.Path());
        const wxString path = c.prepare(folder);
        std::set<std::string> expected = FilesIn(folder.utf8_string());
        // Matters for the 252-byte name (248 + 4), the one case whose file does not exist before
        // the save. That length leaves just 3 bytes below the usual limit of 255, so a longer name
        // derived from it would hardly fit.
        expected.insert(wxFileName(path).GetFullName().utf8_string());

        auto* doc = dynamic_cast<CORVANTEDoc*>(NewDocument());
        MessageBoxWatcher boxes;
        EXPECT_EQ(doc->SaveToFile(path), c.saves);
        if (c.saves) {
            EXPECT_TRUE(boxes.Texts().empty());
            EXPECT_EQ(wxFileName::GetSize(path), 0);
        } else {
            EXPECT_EQ(boxes.Texts().size(), 1u);
            // The count above is only an EXPECT, so the test goes on without a box and an empty
            // list must not be indexed.
            const wxString text = boxes.Texts().empty() ? wxString() : boxes.Texts()[0];
            EXPECT_TRUE(text.Contains(L"파일에 문서를 저장하지 못했습니다.")) << text;
            // The locked file is the only case here that fails, so the reason can be fixed to the
            // Korean text for a denied permission.
            EXPECT_TRUE(text.Contains(L"허가 거부")) << text;
        }
        c.check(folder, path);
        EXPECT_EQ(FilesIn(folder.utf8_string()), expected);
        doc->DeleteAllViews();
    }
}

TEST_F(DocumentTest, OpeningAnyFileGivesADocumentWithTheEditionTitleAndReadsNothing)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder scratch("docs");
    const wxString folder = wxString::FromUTF8(scratch.Path());
    const wxString path = folder + "/some.txt";
    WriteFile(path, "anything at all");
    wxDocument* doc = m_manager->CreateDocument(path, 0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFilename(), path);
    // Opening keeps the edition title, whereas a save puts the file name on the tab.
    EXPECT_EQ(doc->GetTitle(), wxString(L"오르반테"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Contents(path.utf8_string()), "anything at all");
    EXPECT_EQ(m_manager->GetFileHistory()->GetHistoryFile(0), path);
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/game/"), 0);
}

// Save leaves a document opened from a file alone while it is unchanged: the file keeps what it
// holds. Save As writes the empty document.
TEST_F(DocumentTest, SaveLeavesAnOpenedFileAsItIsAndSaveAsEmptiesIt)
{
    const ScratchFolder scratch("docs");
    const wxString folder = wxString::FromUTF8(scratch.Path());
    const wxString path = folder + "/opened.orv";
    WriteFile(path, "what the user keeps");
    wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(doc, nullptr);
    MessageBoxWatcher boxes;
    wxCommandEvent save(wxEVT_MENU, ID_FILE_SAVE);
    // The command runs within the call, any box modally inside it; Drain runs what it left queued.
    m_frame->ProcessWindowEvent(save);
    Drain();
    EXPECT_EQ(Contents(path.utf8_string()), "what the user keeps");
    EXPECT_TRUE(boxes.Texts().empty());

    // Calls the document directly, without the menu command, and writes although nothing was
    // modified.
    ASSERT_TRUE(dynamic_cast<CORVANTEDoc*>(doc)->SaveToFile(path));
    EXPECT_EQ(wxFileName::GetSize(path), 0);
}

TEST_F(DocumentTest, OpeningAMissingFileSaysSoAndMakesNoDocument)
{
    MessageBoxWatcher boxes;
    EXPECT_EQ(m_manager->CreateDocument("/nonexistent/orvante.txt", 0), nullptr);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].Contains(L"파일을 열 수 없습니다")) << boxes.Texts()[0];

    // A folder opens for reading, but is no document either.
    EXPECT_EQ(m_manager->CreateDocument("/tmp", 0), nullptr);
    // The same watcher is still collecting, so the count is the missing file's box plus one for
    // the folder.
    EXPECT_EQ(boxes.Texts().size(), 2u);
}

TEST_F(DocumentTest, ClosingNeverAsks)
{
    NewDocument();
    NewDocument();
    MessageBoxWatcher boxes;
    // One close command is sent for each of the two documents.
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent close(wxEVT_MENU, ID_FILE_CLOSE);
        m_frame->ProcessWindowEvent(close);
    }
    // Waits because closing a window may finish only after the event handler has returned; the
    // check for boxes comes after that, so it covers the whole closing.
    EXPECT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().empty(); }));
    EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
