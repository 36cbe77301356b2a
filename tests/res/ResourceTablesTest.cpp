/*
 * Pins the application's menus, keys, strings, toolbar, dialogs, icons and desktop entry to fixed
 * expected values, and checks that the tables agree with one another. The menu helpers flatten a
 * tree of nodes into a list of commands. The menu tests compare such a list with literal ids, and
 * the string table test merges it with the accelerator and toolbar commands to see that each has
 * its texts. The tests only look resources up by id and share no state, so they can run in any
 * order. A changed resource needs its literal here changed too, counts and order included.
 */
#include "res/AcceleratorResource.h"
#include "res/AppIdentity.h"
#include "res/DialogResource.h"
#include "res/ImageResource.h"
#include "res/MenuResource.h"
#include "res/Resource.h"
#include "res/StringTable.h"
#include "res/ToolbarResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Both ends belong to the range. The string table test expects the opposite of these commands: no
// text at all.
bool IsLookCommand(int id) { return id >= ID_LOOK_FIRST && id <= ID_LOOK_LAST; }

// Walks depth first, so a submenu's commands land where the submenu stands among its neighbours. A
// submenu adds only its children, and a separator adds nothing. Results are appended, which lets
// the recursion fill one list.
void CollectCommands(const std::vector<MenuNode>& nodes, std::vector<int>& commands)
{
    for (const MenuNode& node : nodes) {
        if (node.IsSubmenu())
            CollectCommands(node.items, commands);
        else if (!node.IsSeparator())
            commands.push_back(node.command);
    }
}

std::vector<int> CommandsOf(const std::vector<MenuNode>& nodes)
{
    std::vector<int> commands;
    CollectCommands(nodes, commands);
    return commands;
}

// Top level only; the texts keep their & mnemonic marks, so the expected titles must carry them as
// well.
std::vector<std::wstring> TitlesOf(const std::vector<MenuNode>& menus)
{
    std::vector<std::wstring> titles;
    for (const MenuNode& menu : menus)
        titles.emplace_back(menu.text);
    return titles;
}

// Looks at the direct children only and compares the whole title, mnemonic included. The result
// refers into the nodes passed in, so they must outlive it.
const MenuNode& FindSubmenu(const std::vector<MenuNode>& nodes, const std::wstring& title)
{
    for (const MenuNode& node : nodes)
        if (node.IsSubmenu() && node.text == title)
            return node;
    // A miss is recorded as a failure but does not stop the test, so there must be something to
    // return; being static, the empty node outlives the call.
    static const MenuNode none;
    ADD_FAILURE() << "no submenu titled this way";
    return none;
}

TEST(MenuResource, FrameMenuHasThreeMenusAndDocumentMenuFive)
{
    EXPECT_EQ(TitlesOf(GetMenuResource(IDR_MAIN_FRAME)),
              (std::vector<std::wstring>{L"파일(&F)", L"보기(&V)", L"도움말(&H)"}));
    EXPECT_EQ(TitlesOf(GetMenuResource(IDR_BROWSER_DOC)),
              (std::vector<std::wstring>{L"파일(&F)", L"편집(&E)", L"보기(&V)", L"창(&W)", L"도움말(&H)"}));
    // An id without a menu gives an empty list; this relies on the id after IDR_BROWSER_DOC naming
    // no menu.
    EXPECT_TRUE(GetMenuResource(IDR_BROWSER_DOC + 1).empty());
}

TEST(MenuResource, FileMenusCarryTheirCommandsInOrder)
{
    EXPECT_EQ(CommandsOf(GetMenuResource(IDR_MAIN_FRAME)[0].items),
              (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_PRINT_SETUP, ID_APP_EXIT}));
    EXPECT_EQ(CommandsOf(GetMenuResource(IDR_BROWSER_DOC)[0].items),
              (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT,
                                ID_FILE_PRINT_SETUP, ID_APP_EXIT}));
    EXPECT_EQ(CommandsOf(GetMenuResource(IDR_BROWSER_DOC)[1].items),
              (std::vector<int>{ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}));
    // Index 3 is the window menu, in the order the title test above fixes: file, edit, view,
    // window, help.
    EXPECT_EQ(CommandsOf(GetMenuResource(IDR_BROWSER_DOC)[3].items),
              (std::vector<int>{ID_WINDOW_NEW, ID_WINDOW_SIDE_BY_SIDE, ID_WINDOW_SCROLL_TOGETHER}));
}

TEST(MenuResource, LookSubmenuOffersTenLooksAndNoneOfTheHiddenOnes)
{
    for (const int menuId : {IDR_MAIN_FRAME, IDR_BROWSER_DOC}) {
        const MenuNode& view = FindSubmenu(GetMenuResource(menuId), L"보기(&V)");
        EXPECT_EQ(CommandsOf(view.items).front(), ID_VIEW_TOOLBAR);
        const MenuNode& looks = FindSubmenu(view.items, L"응용 프로그램 모양(&A)");
        // Six looks sit directly in this submenu and four in the nested Office 2007 one;
        // flattening puts them in one list of ten, and the check below confirms where the four
        // live.
        EXPECT_EQ(CommandsOf(looks.items),
                  (std::vector<int>{ID_LOOK_WIN2000, ID_LOOK_OFFICEXP, ID_LOOK_WINXP, ID_LOOK_OFFICE2003,
                                    ID_LOOK_VS2005, ID_LOOK_VS2008, ID_LOOK_OFFICE2007_BLUE, ID_LOOK_OFFICE2007_BLACK,
                                    ID_LOOK_OFFICE2007_SILVER, ID_LOOK_OFFICE2007_AQUA}));
        EXPECT_EQ(FindSubmenu(looks.items, L"Office 2007(&7)").items.size(), 4u);
    }
}

TEST(MenuResource, NoMenuOffersRecentFilesOrHiddenLooks)
{
    for (const int menuId : {IDR_MAIN_FRAME, IDR_BROWSER_DOC})
        for (const int command : CommandsOf(GetMenuResource(menuId))) {
            EXPECT_FALSE(command >= ID_FILE_MRU_FILE1 && command <= ID_FILE_MRU_FILE16) << command;
            EXPECT_FALSE((command >= 211 && command <= 214) || command == ID_LOOK_WIN7) << command;
        }
}

TEST(MenuResource, AcceleratorTextsAfterTabMatchTheAcceleratorTable)
{
    // A copy, because the platform keys are appended: a menu text may name a key from either
    // table.
    std::vector<AcceleratorEntry> keys = GetAcceleratorResource(IDR_MAIN_FRAME);
    const std::vector<AcceleratorEntry>& platform = GetAcceleratorResource(IDR_PLATFORM_KEYS);
    keys.insert(keys.end(), platform.begin(), platform.end());
    // The stack below holds pointers into this vector, so it must stay alive and unchanged during
    // the walk. Nodes come off last first, which does no harm since each is checked on its own.
    std::vector<MenuNode> all = GetMenuResource(IDR_BROWSER_DOC);
    std::vector<const MenuNode*> stack;
    for (const MenuNode& n : all)
        stack.push_back(&n);
    int checked = 0;
    while (!stack.empty()) {
        const MenuNode* node = stack.back();
        stack.pop_back();
        for (const MenuNode& child : node->items)
            stack.push_back(&child);
        if (node->IsSeparator() || node->IsSubmenu())
            continue;
        const std::wstring text = node->text;
        const std::size_t tab = text.find(L'\t');
        if (tab == std::wstring::npos)
            continue;
        // Stops the test on any other form, because the fixed offsets below count on these five
        // characters: they fill tab+1 to tab+5, so the text reaches at least to tab+6, where the
        // next compare may start.
        ASSERT_EQ(text.compare(tab + 1, 5, L"Ctrl+"), 0) << node->command;
        const bool shift = text.compare(tab + 6, 6, L"Shift+") == 0;
        const int modifiers = AcceleratorEntry::Ctrl | (shift ? AcceleratorEntry::Shift : 0);
        // For "\tCtrl+S" the key is at tab+6; for "\tCtrl+Shift+S" the six characters of "Shift+"
        // move it to tab+12. Only one character is read and compared with the virtual key code, so
        // the menu must show the capital letter.
        const wchar_t key = text.at(tab + (shift ? 12 : 6));
        bool found = false;
        for (const AcceleratorEntry& e : keys)
            found = found || (e.modifiers == modifiers && e.virtualKey == key && e.command == node->command);
        EXPECT_TRUE(found) << node->command;
        ++checked;
    }
    // Without the count the test would pass if no item had a tab in its text.
    EXPECT_EQ(checked, 9);  // New, Open, Save, Print, Undo, Cut, Copy, Paste, Side by side
}

TEST(AcceleratorResource, FourteenDistinctKeysForTheEditingAndFileCommands)
{
    const std::vector<AcceleratorEntry>& keys = GetAcceleratorResource(IDR_MAIN_FRAME);
    ASSERT_EQ(keys.size(), 14u);
    // A modifier and key pair listed twice would collapse here and leave the set smaller than the
    // table.
    std::set<std::pair<int, int>> distinct;
    for (const AcceleratorEntry& e : keys)
        distinct.insert({e.modifiers, e.virtualKey});
    EXPECT_EQ(distinct.size(), keys.size());

    auto commandFor = [&](int modifiers, int key) {
        for (const AcceleratorEntry& e : keys)
            if (e.modifiers == modifiers && e.virtualKey == key)
                return e.command;
        // No expected command is -1, so an unbound key shows up as a plain mismatch.
        return -1;
    };
    using A = AcceleratorEntry;
    EXPECT_EQ(commandFor(A::Alt, A::VK_BACK), ID_EDIT_UNDO);
    EXPECT_EQ(commandFor(A::Shift, A::VK_DELETE), ID_EDIT_CUT);
    EXPECT_EQ(commandFor(A::Ctrl, A::VK_INSERT), ID_EDIT_COPY);
    EXPECT_EQ(commandFor(A::Shift, A::VK_INSERT), ID_EDIT_PASTE);
    EXPECT_EQ(commandFor(A::None, A::VK_F6), ID_NEXT_PANE);
    EXPECT_EQ(commandFor(A::Shift, A::VK_F6), ID_PREV_PANE);
    EXPECT_EQ(keys.front().command, ID_FILE_NEW);
    EXPECT_EQ(keys.back().command, ID_PREV_PANE);
}

TEST(StringTable, EveryCommandAMenuKeyOrButtonIssuesHasPromptAndTooltip)
{
    // A set, as the same command may come from both menus, a key and a button.
    std::set<int> commands;
    for (const int menuId : {IDR_MAIN_FRAME, IDR_BROWSER_DOC})
        for (const int command : CommandsOf(GetMenuResource(menuId)))
            commands.insert(command);
    for (const AcceleratorEntry& e : GetAcceleratorResource(IDR_MAIN_FRAME))
        commands.insert(e.command);
    for (const int command : GetToolbarResource(IDR_MAIN_FRAME).items)
        if (command != ID_SEPARATOR)
            commands.insert(command);

    for (const int command : commands) {
        if (IsLookCommand(command)) {
            EXPECT_EQ(FindResourceString(command), nullptr) << command;
            EXPECT_EQ(GetCommandPrompt(command), L"");
            continue;
        }
        // Must stop the test on null, since the last comparison below reads the string through
        // this pointer.
        ASSERT_NE(FindResourceString(command), nullptr) << command;
        EXPECT_FALSE(GetCommandPrompt(command).empty()) << command;
        EXPECT_FALSE(GetCommandTooltip(command).empty()) << command;
        // Joining the halves again must give back the stored string, which shows that the split
        // drops nothing but the line feed.
        EXPECT_EQ(GetCommandPrompt(command) + L"\n" + GetCommandTooltip(command), FindResourceString(command));
    }
}

TEST(StringTable, SplitsPromptAndTooltipAtTheFirstLineFeed)
{
    EXPECT_EQ(GetCommandPrompt(ID_FILE_NEW), L"새 문서를 만듭니다.");
    EXPECT_EQ(GetCommandTooltip(ID_FILE_NEW), L"새로 만들기");
    // The sixteenth and last recent file entry; its string has no line feed, so all of it is
    // prompt and the tooltip is empty.
    EXPECT_EQ(GetCommandPrompt(ID_FILE_MRU_FILE1 + 15), L"현재 문서를 엽니다.");
    EXPECT_EQ(GetCommandTooltip(ID_FILE_MRU_FILE1 + 15), L"");
    EXPECT_EQ(FindResourceString(ID_FILE_MRU_FILE1 - 1), nullptr);
}

TEST(StringTable, ApplicationStringsAndIndicators)
{
    EXPECT_STREQ(FindResourceString(AFX_IDS_APP_TITLE), L"ORVANTE");
    EXPECT_STREQ(FindResourceString(AFX_IDS_IDLEMESSAGE), L"준비");
    EXPECT_STREQ(FindResourceString(IDR_MAIN_FRAME), L"ORVANTE");
    // Seven fields parted by line feeds, of which the first, fourth and fifth are empty. Position
    // tells the fields apart, so the empty ones must stay.
    EXPECT_STREQ(FindResourceString(IDR_BROWSER_DOC), L"\nORVANTE\nORVANTE\n\n\nORVANTE.Document\nORVANTE.Document");
    EXPECT_STREQ(FindResourceString(ID_INDICATOR_CAPS), L"CAP");
    EXPECT_STREQ(FindResourceString(ID_INDICATOR_NUM), L"NUM");
    EXPECT_STREQ(FindResourceString(ID_INDICATOR_SCRL), L"SCRL");
    EXPECT_NE(FindResourceString(IDS_OLE_INIT_FAILED), nullptr);
    EXPECT_NE(FindResourceString(AFX_IDS_MDICHILD), nullptr);
}

TEST(ToolbarResource, EightButtonsInThreeGroupsEachWithAnImageOfItsSize)
{
    const ToolbarResource& bar = GetToolbarResource(IDR_MAIN_FRAME);
    EXPECT_EQ(bar.version, 1);
    EXPECT_EQ(bar.imageWidth, 16);
    EXPECT_EQ(bar.imageHeight, 15);
    // Zeros part the groups: three, three and two buttons. Ten entries thus give the eight images
    // expected below, none for a separator.
    EXPECT_EQ(bar.items, (std::vector<std::uint16_t>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT,
                                                     ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, ID_APP_ABOUT}));
    const std::vector<EmbeddedFile> images = FindToolbarImages(IDR_MAIN_FRAME);
    ASSERT_EQ(images.size(), 8u);
    for (const EmbeddedFile& image : images) {
        const std::string svg(reinterpret_cast<const char*>(image.data), image.size);
        EXPECT_NE(svg.find("<svg "), std::string::npos);
        // The view box must match the 16 by 15 image size the toolbar declares above.
        EXPECT_NE(svg.find(R"(viewBox="0 0 16 15")"), std::string::npos);
    }
    EXPECT_TRUE(FindToolbarImages(IDR_BROWSER_DOC).empty());
}

TEST(DialogResource, AboutBoxHasIconTwoLinesAndOneDefaultButton)
{
    const DialogTemplate* about = FindDialogResource(IDD_ABOUT_DIALOG);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->cx, 170);
    EXPECT_EQ(about->cy, 62);
    EXPECT_STREQ(about->caption, L"ORVANTE 정보");
    // Stops the test here because the checks below index controls 0 to 3.
    ASSERT_EQ(about->controls.size(), 4u);
    EXPECT_EQ(about->controls[0].kind, DialogControl::Kind::Icon);
    EXPECT_EQ(about->controls[0].iconId, IDR_MAIN_FRAME);
    EXPECT_STREQ(about->controls[1].text, L"ORVANTE, 버전 1.0");
    EXPECT_EQ(about->controls[2].kind, DialogControl::Kind::Static);
    EXPECT_GT(std::wcslen(about->controls[2].text), 0u);
    EXPECT_EQ(about->controls[3].kind, DialogControl::Kind::Button);
    EXPECT_EQ(about->controls[3].id, IDOK);
    EXPECT_STREQ(about->controls[3].text, L"확인");
    // Tests the one bit, so the button may carry other styles too.
    EXPECT_NE(about->controls[3].style & kBsDefPushButton, 0u);
}

TEST(DialogResource, TopBarHoldsItsOneLabel)
{
    const DialogTemplate* bar = FindDialogResource(IDD_TOP_BAR);
    ASSERT_NE(bar, nullptr);
    // The bar has a null caption, not an empty one.
    EXPECT_EQ(bar->caption, nullptr);
    ASSERT_EQ(bar->controls.size(), 1u);
    EXPECT_STREQ(bar->controls[0].text, L"TODO: 대화 상자 막대를 배치합니다.");
    EXPECT_EQ(FindDialogResource(IDD_ABOUT_DIALOG + 1), nullptr);
}

TEST(IconResource, BothIconsHaveTheirSizes)
{
    EXPECT_EQ(FindIconResource(IDR_MAIN_FRAME).size(), 5u);
    EXPECT_EQ(FindIconResource(IDR_BROWSER_DOC).size(), 2u);
    for (const int id : {IDR_MAIN_FRAME, IDR_BROWSER_DOC})
        for (const EmbeddedFile& png : FindIconResource(id)) {
            // A PNG signature is eight bytes long, so an image must hold more than that; the check
            // also keeps the four-byte comparison below within the data.
            ASSERT_GT(png.size, 8u);
            EXPECT_EQ(std::memcmp(png.data, "\x89PNG", 4), 0);
        }
}

// The desktop registration writes these images under the sizes of kAppIconSizes, in order.
TEST(IconResource, MainIconImagesHaveTheApplicationIconSizesInOrder)
{
    const std::vector<EmbeddedFile> pngs = FindIconResource(IDR_MAIN_FRAME);
    ASSERT_EQ(pngs.size(), std::size(kAppIconSizes));
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        // Signature, chunk length and chunk type take 8 + 4 + 4 = 16 bytes, then width and height
        // four each, which makes 24.
        ASSERT_GE(pngs[i].size, 24u);
        const unsigned char* width = pngs[i].data + 16;  // the first field of the IHDR chunk
        // PNG stores the width with its high byte first: bytes 0, 0, 1, 0 give 1 << 8 = 256. The
        // height is not compared.
        EXPECT_EQ(width[0] << 24 | width[1] << 16 | width[2] << 8 | width[3], kAppIconSizes[i]);
    }
}

TEST(DesktopEntry, IsEmbeddedUnderTheApplicationIdAndNamesItAsIconAndWindowClass)
{
    const std::string id = kAppId;
    const EmbeddedFile entry = FindEmbeddedFile((id + ".desktop").c_str());
    const std::string text(reinterpret_cast<const char*>(entry.data), entry.size);
    // The line feeds on both sides make the whole line match, so a longer value that merely starts
    // with the id fails.
    EXPECT_NE(text.find("\nIcon=" + id + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nStartupWMClass=" + id + "\n"), std::string::npos);
}

}  // namespace
