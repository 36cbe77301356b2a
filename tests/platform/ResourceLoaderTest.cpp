/*
 * Builds menus, a toolbar, icons and the About box from the program's resources and inspects the
 * widgets that result. Most checks ask the wx objects; the menu test also looks at the GTK label
 * underneath. The About box is examined once without being shown, and is then run modally by a
 * fixture that presses a key and reports how the box closed. Those modal runs need a display where
 * the box can get the keyboard's focus.
 */
#include "resources/ResourceLoader.h"
#include "res/Resource.h"
#include "resources/ResourceDialog.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

TEST(LoadMenuBar, BuildsBothFrameMenusWithKoreanLabelsInTheNativeWidgets)
{
    // Neither bar is attached to a frame that would own it, so the test has to delete them.
    std::unique_ptr<wxMenuBar> frameMenu(LoadMenuBar(IDR_MAIN_FRAME));
    std::unique_ptr<wxMenuBar> docMenu(LoadMenuBar(IDR_BROWSER_DOC));
    ASSERT_TRUE(frameMenu && docMenu);
    EXPECT_EQ(frameMenu->GetMenuCount(), 3u);
    EXPECT_EQ(docMenu->GetMenuCount(), 5u);
    EXPECT_EQ(frameMenu->GetMenuLabel(0), wxString(L"파일(&F)"));
    EXPECT_EQ(docMenu->GetMenuLabel(3), wxString(L"창(&W)"));
    // An identifier without a menu gives null, not an empty bar.
    EXPECT_EQ(LoadMenuBar(IDR_BROWSER_DOC + 1), nullptr);

    wxMenuItem* newItem = docMenu->FindItem(ID_FILE_NEW);
    ASSERT_NE(newItem, nullptr);
    // wx keeps the mnemonic as "&" and the shortcut after a tab. GTK's label below has "_" instead
    // and no shortcut text.
    EXPECT_EQ(newItem->GetItemLabel(), wxString(L"새로 만들기(&N)\tCtrl+N"));
    EXPECT_EQ(newItem->GetHelp(), wxString(L"새 문서를 만듭니다."));
    // The Korean text must reach GTK, not only wx's copy of it.
    const gchar* native = gtk_menu_item_get_label(GTK_MENU_ITEM(newItem->GetMenuItem()));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(wxString::FromUTF8(native), wxString(L"새로 만들기(_N)"));

    wxMenuItem* look = docMenu->FindItem(ID_LOOK_OFFICE2007_AQUA);
    ASSERT_NE(look, nullptr);
    // An item without a help text gives an empty string, and the look missing from this menu is
    // not found at all.
    EXPECT_EQ(look->GetHelp(), wxString());
    EXPECT_EQ(docMenu->FindItem(ID_LOOK_WIN7), nullptr);
}

TEST(LoadToolBar, AddsEightButtonsAndTwoSeparatorsWithTheirHelp)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbar");
    auto* bar = new wxAuiToolBar(frame, AFX_IDW_TOOLBAR);
    ASSERT_TRUE(LoadToolBar(*bar, IDR_MAIN_FRAME));
    // Eight buttons and two separators make ten tools. The separators, at 3 and 7, count as
    // positions too, which puts the last button at 9.
    EXPECT_EQ(bar->GetToolCount(), 10u);
    EXPECT_EQ(bar->GetToolPos(ID_FILE_NEW), 0);
    EXPECT_EQ(bar->GetToolPos(ID_APP_ABOUT), 9);
    EXPECT_EQ(bar->GetToolShortHelp(ID_FILE_NEW), wxString(L"새로 만들기"));
    EXPECT_EQ(bar->GetToolLongHelp(ID_FILE_NEW), wxString(L"새 문서를 만듭니다."));
    EXPECT_EQ(bar->FindToolByIndex(3)->GetKind(), wxITEM_SEPARATOR);
    EXPECT_EQ(bar->FindToolByIndex(7)->GetKind(), wxITEM_SEPARATOR);
    const wxBitmap image = bar->FindToolByIndex(0)->GetBitmap();
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 15);
    // Destroys the toolbar with it, as its child.
    frame->Destroy();
}

TEST(LoadIconBundle, HasEveryApplicationIconSize)
{
    const wxIconBundle icons = LoadIconBundle(IDR_MAIN_FRAME);
    EXPECT_EQ(icons.GetIconCount(), 5u);
    // GetIcon can fall back to another size when the one asked for is missing, so the width is
    // checked as well.
    EXPECT_EQ(icons.GetIcon(wxSize(256, 256)).GetWidth(), 256);
    EXPECT_EQ(LoadIconBundle(IDR_BROWSER_DOC).GetIconCount(), 2u);
}

class AboutBox : public testing::Test {
protected:
    // Runs the About box modally and presses `key` once it is up; returns ShowModal's result.
    int RunAndPress(int key)
    {
        CResourceDialog dialog(nullptr, IDD_ABOUT_DIALOG);
        EXPECT_TRUE(dialog.IsOk());
        // Queued before ShowModal, which blocks: the lambda runs inside the modal loop, while the
        // dialog it refers to is still alive.
        dialog.CallAfter([&dialog, key] {
            const bool ready = WaitUntil([&] {
                wxWindow* focus = wxWindow::FindFocus();
                // The focus may be on the box or on a child such as its button; a key sent while
                // it is elsewhere would go to another window.
                return dialog.IsShownOnScreen() && dialog.IsActive() && focus != nullptr &&
                       (focus == &dialog || dialog.IsDescendant(focus));
            });
            EXPECT_TRUE(ready) << "the box never had the keyboard";
            // A key that reached the display before the box had the keyboard's focus is sent again.
            for (int attempt = 0; ready && attempt < 3 && dialog.IsModal(); ++attempt) {
                wxUIActionSimulator().Char(key);
                // Gives each press up to three seconds to close the box. The loop looks at IsModal
                // before the next press, so no key is sent after it has closed.
                WaitUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(3));
            }
            // Without this a box that ignored the key would hang the run. The different result
            // makes the caller's comparison fail instead.
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        });
        return dialog.ShowModal();
    }
};

TEST_F(AboutBox, ShowsIconTextsAndOneDefaultButton)
{
    CResourceDialog dialog(nullptr, IDD_ABOUT_DIALOG);
    ASSERT_TRUE(dialog.IsOk());
    EXPECT_EQ(dialog.GetTitle(), wxString(L"ORVANTE 정보"));
    std::vector<wxString> labels;
    int bitmaps = 0;
    wxButton* button = nullptr;
    for (wxWindow* child : dialog.GetChildren()) {
        // The children are told apart by their type, and the texts keep the order of the child
        // list, so the first label is the version line.
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            labels.push_back(text->GetLabel());
        else if (dynamic_cast<wxStaticBitmap*>(child))
            ++bitmaps;
        else if (auto* b = dynamic_cast<wxButton*>(child))
            button = b;
    }
    EXPECT_EQ(bitmaps, 1);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], wxString(L"ORVANTE, 버전 1.0"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), wxString(L"확인"));
    EXPECT_EQ(button->GetId(), IDOK);
    EXPECT_EQ(dialog.GetDefaultItem(), button);
    // 170 x 62 dialog units: wider than tall, and large enough for its lines.
    EXPECT_GT(dialog.GetClientSize().x, 2 * dialog.GetClientSize().y);
}

TEST_F(AboutBox, EnterClosesIt) { EXPECT_EQ(RunAndPress(WXK_RETURN), IDOK); }

// Escape has to give the OK button's result, not wxID_CANCEL.
TEST_F(AboutBox, EscapeClosesIt) { EXPECT_EQ(RunAndPress(WXK_ESCAPE), IDOK); }

}  // namespace
