/*
 * Builds the program's two menu bars as trees of MenuNode values: small helpers make the items,
 * separators and submenus, and nested braces give their order. GetMenuResource is the way in; its
 * first call builds both trees, and later calls hand out the same ones. A tree holds only texts,
 * command numbers and the kind of mark an item can carry, so carrying out a command or setting a
 * mark is left to whoever reads it.
 */
#include "res/MenuResource.h"

#include "res/Resource.h"

namespace {

MenuNode Item(int command, const wchar_t* text) { return {command, text, {}}; }
MenuNode CheckItem(int command, const wchar_t* text) { return {command, text, {}, MenuMark::Check}; }
MenuNode RadioItem(int command, const wchar_t* text) { return {command, text, {}, MenuMark::Radio}; }
// A default node has null text, which is all that IsSeparator tests, so an item or submenu must
// not be given null text.
MenuNode Separator() { return {}; }
// Needs at least one entry: IsSubmenu looks only at the items, so an empty list would make this
// read as an item with command 0.
MenuNode Submenu(const wchar_t* text, std::vector<MenuNode> items) { return {0, text, std::move(items)}; }

// Both frame menus share the View and Help menus. The View menu's items carry marks that their
// update handlers set: the bars a check each, the looks a radio mark on the one in force.
MenuNode ViewMenu()
{
    // Mnemonics stay distinct within each popup: blue has B, so black uses L.
    return Submenu(
        L"보기(&V)",
        {CheckItem(ID_VIEW_TOOLBAR, L"도구 모음(&T)"), CheckItem(ID_VIEW_STATUS_BAR, L"상태 표시줄(&S)"),
         Submenu(L"응용 프로그램 모양(&A)",
                 {RadioItem(ID_LOOK_WIN2000, L"Windows 2000(&2)"), RadioItem(ID_LOOK_OFFICEXP, L"Office XP(&X)"),
                  RadioItem(ID_LOOK_WINXP, L"Windows XP(&W)"), RadioItem(ID_LOOK_OFFICE2003, L"Office 2003(&3)"),
                  RadioItem(ID_LOOK_VS2005, L"Visual Studio 200&5"), RadioItem(ID_LOOK_VS2008, L"Visual Studio 200&8"),
                  Submenu(L"Office 2007(&7)", {RadioItem(ID_LOOK_OFFICE2007_BLUE, L"파랑 스타일(&B)"),
                                               RadioItem(ID_LOOK_OFFICE2007_BLACK, L"검정 스타일(&L)"),
                                               RadioItem(ID_LOOK_OFFICE2007_SILVER, L"은색 스타일(&S)"),
                                               RadioItem(ID_LOOK_OFFICE2007_AQUA, L"바다색 스타일(&A)")})})});
}

MenuNode HelpMenu() { return Submenu(L"도움말(&H)", {Item(ID_APP_ABOUT, L"ORVANTE 정보(&A)...")}); }

std::vector<MenuNode> MainFrameMenu()
{
    return {Submenu(L"파일(&F)",
                    {Item(ID_FILE_NEW, L"새로 만들기(&N)\tCtrl+N"), Item(ID_FILE_OPEN, L"열기(&O)...\tCtrl+O"),
                     Item(ID_FILE_CLOSE, L"닫기(&C)"), Separator(), Item(ID_FILE_PRINT_SETUP, L"인쇄 설정(&R)..."),
                     Separator(), Item(ID_APP_EXIT, L"끝내기(&X)")}),
            ViewMenu(), HelpMenu()};
}

std::vector<MenuNode> BrowserDocMenu()
{
    // The key named after a tab must agree with GetAcceleratorResource, as Ctrl+Shift+B does for
    // ID_WINDOW_SIDE_BY_SIDE.
    return {Submenu(L"파일(&F)",
                    {Item(ID_FILE_NEW, L"새로 만들기(&N)\tCtrl+N"), Item(ID_FILE_OPEN, L"열기(&O)...\tCtrl+O"),
                     Item(ID_FILE_CLOSE, L"닫기(&C)"), Item(ID_FILE_SAVE, L"저장(&S)\tCtrl+S"),
                     Item(ID_FILE_SAVE_AS, L"다른 이름으로 저장(&A)..."), Separator(),
                     Item(ID_FILE_PRINT, L"인쇄(&P)...\tCtrl+P"), Item(ID_FILE_PRINT_SETUP, L"인쇄 설정(&R)..."),
                     Separator(), Item(ID_APP_EXIT, L"끝내기(&X)")}),
            Submenu(L"편집(&E)", {Item(ID_EDIT_UNDO, L"실행 취소(&U)\tCtrl+Z"), Separator(),
                                  Item(ID_EDIT_CUT, L"잘라내기(&T)\tCtrl+X"), Item(ID_EDIT_COPY, L"복사(&C)\tCtrl+C"),
                                  Item(ID_EDIT_PASTE, L"붙여넣기(&P)\tCtrl+V")}),
            ViewMenu(),
            Submenu(L"창(&W)", {Item(ID_WINDOW_NEW, L"새 창(&N)"),
                                CheckItem(ID_WINDOW_SIDE_BY_SIDE, L"나란히 보기(&B)\tCtrl+Shift+B"),
                                CheckItem(ID_WINDOW_SCROLL_TOGETHER, L"동시 스크롤(&Y)")}),
            HelpMenu()};
}

}  // namespace

const std::vector<MenuNode>& GetMenuResource(int id)
{
    // Function statics, so the returned references stay valid for the whole run.
    static const std::vector<MenuNode> mainFrame = MainFrameMenu();
    static const std::vector<MenuNode> browserDoc = BrowserDocMenu();
    static const std::vector<MenuNode> none;
    switch (id) {
    case IDR_MAIN_FRAME: return mainFrame;
    case IDR_BROWSER_DOC: return browserDoc;
    default: return none;
    }
}
