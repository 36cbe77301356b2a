/*
 * Holds the program's texts, most of them Korean, in one constant table and looks them up by
 * number. FindResourceString does a binary search, and the two command functions split what it
 * finds at the first line feed, so that one entry serves both the status bar and the tooltip. The
 * table consists of literals and needs no setting up, so main can fetch a message even when the
 * toolkit has failed to start. Texts come back as they stand, with placeholders such as %s and %u
 * still to be filled in by the caller.
 */
#include "res/StringTable.h"

#include "res/Resource.h"

#include <algorithm>
#include <iterator>

namespace {

// The identifier is the search key. The text points to a string literal, which lives as long as
// the program, so nobody frees it and callers may keep the pointer. A text with placeholders is
// also a contract with the code that formats it: rewording must keep their types and order, such
// as the two %llu of IDS_PROFILE_TOO_LARGE, and a literal percent sign there is written %%.
struct StringEntry {
    int id;
    const wchar_t* text;
};

// Sorted by identifier. A command's string is its status-bar prompt, a line feed and its tooltip.
constexpr StringEntry kStrings[] = {
    {IDS_OLE_INIT_FAILED, L"OLE를 초기화할 수 없습니다. OLE 라이브러리 버전이 올바른지 확인하십시오."},
    {IDR_MAIN_FRAME, L"ORVANTE"},
    {IDR_BROWSER_DOC, L"\nORVANTE\nORVANTE\n\n\nORVANTE.Document\nORVANTE.Document"},
    {IDS_ACTIVE_FILES, L"활성 파일"},
    {IDS_PROFILE_TOO_LARGE, L"크기가 %llu바이트로 설정 파일의 한도 %llu바이트를 넘습니다"},
    {IDS_NOT_A_REGULAR_FILE, L"일반 파일이 아닙니다"},
    {IDS_PROFILE_NOT_READ, L"기본 설정으로 시작하고 이 파일은 그대로 둡니다."},
    {IDS_PROFILE_NOT_WRITTEN, L"설정을 저장하지 않고 이 파일은 그대로 둡니다."},
    {IDS_PROFILE_SAVE_FAILED, L"설정을 저장하지 못했습니다."},
    {IDS_NOT_A_SOCKET, L"소켓이 아닙니다"},
    {IDS_BUS_ADDRESS_UNREADABLE, L"D-Bus 주소로 읽을 수 없습니다"},
    {IDS_SESSION_BUS_DROPPED, L"이 주소 없이 시작합니다."},
    {IDS_BUS_FOLDER_ESCAPED, L"소켓이 있는 폴더의 경로가 주소에서 이스케이프되어 웹 엔진의 샌드박스가 쓸 수 없습니다"},
    {IDS_DISPLAY_NOT_OPENED, L"화면을 열 수 없습니다. DISPLAY 환경 변수가 설정되어 있고 올바른지 확인하십시오."},
    {IDS_VARIABLE_NOT_SET, L"설정되어 있지 않습니다"},
    {IDS_NOT_ABSOLUTE_PATH, L"절대 경로가 아닙니다"},
    {IDS_PATH_NEEDS_ESCAPING, L"경로에 D-Bus 주소가 이스케이프하는 문자가 있어 웹 엔진의 샌드박스가 쓸 수 없습니다"},
    {IDS_PRIVATE_FOLDER_USED, L"이번 실행에는 %s 폴더를 대신 쓰고 끝날 때 지웁니다."},
    {IDS_PRIVATE_FOLDER_FAILED, L"대신 쓸 폴더도 만들 수 없어 시작하지 않습니다: %s"},
    {IDS_PAGE_UNRESPONSIVE, L"페이지가 %u초 동안 응답하지 않아 닫습니다."},
    {IDS_OTHER_PROGRAM, L"이 주소는 다른 프로그램으로 열어야 합니다."},
    {IDS_OTHER_PROGRAM_ASK, L"%s\n\n열까요?"},
    {IDS_PAGE_MOVES_TOO_OFTEN, L"페이지가 주소를 1초에 %u번 넘게 바꾸어 닫습니다."},
    {IDS_NOT_OPENED, L"이 주소를 열 프로그램을 시작하지 못했습니다."},
    {IDS_NOT_OPENED_WHY,
     L"%s\n\n주소를 넘겨받을 데스크톱 프로그램(xdg-open)이 없거나, 이 주소를 열 프로그램이 정해져 있지 않습니다."},
    {IDS_UNSAFE_DOWNLOAD_NAME, L"서버가 보낸 파일 이름이 안전하지 않아 내려받지 않았습니다."},
    {IDS_DOWNLOAD_FAILED, L"\"%s\" 파일로 내려받지 못했습니다."},
    {IDS_DOWNLOAD_NOT_WRITTEN, L"파일을 쓸 수 없습니다. 디스크가 가득 찼거나 쓸 권한이 없습니다."},
    {IDS_DOWNLOAD_CUT_OFF, L"서버와의 연결이 끊겼습니다."},
    {IDS_DOWNLOAD_ERROR, L"내려받는 중에 오류가 났습니다."},
    {IDS_DOWNLOAD_TITLE, L"내려받기"},
    {IDS_DOWNLOAD_CANCEL, L"취소"},
    {IDS_DOWNLOAD_SAVED, L"내려받은 파일을 저장했습니다: %s"},
    {IDS_COOKIES_SET_ASIDE, L"SQLite 데이터베이스가 아닙니다; %s(으)로 옮겨 두고 새 쿠키 파일을 만듭니다."},
    {IDS_COOKIES_NOT_SET_ASIDE,
     L"SQLite 데이터베이스가 아닌데 옮기지 못했습니다(%s); 이번에는 쿠키를 저장하지 않습니다."},
    {IDS_ERROR_CERTIFICATE, L"이 사이트의 인증서를 신뢰할 수 없습니다\n서버가 이 사이트의 서버임을 증명하지 못해 "
                            L"페이지를 요청하지 않았습니다. 다른 서버가 이 사이트를 가장하고 있을 수 있습니다."},
    {IDS_ERROR_UNREACHABLE, L"서버에 연결할 수 없습니다\n서버를 찾지 못했거나 서버가 연결을 받지 않았습니다. 주소를 "
                            L"확인하고 잠시 후 다시 시도하십시오."},
    {IDS_ERROR_CONNECTION_BROKEN,
     L"연결이 끊어졌습니다\n서버가 응답을 마치기 전에 연결이 끊어졌습니다. 잠시 후 다시 시도하십시오."},
    {IDS_ERROR_OTHER, L"페이지를 열 수 없습니다\n페이지를 불러오지 못했습니다. 잠시 후 다시 시도하십시오."},
    {IDS_ERROR_TRY_AGAIN, L"다시 시도"},
    {IDS_ERROR_NO_ANSWER,
     L"서버가 응답하지 않습니다\n서버가 %u초 동안 응답하지 않아 기다리기를 그만두었습니다. 잠시 후 다시 시도하십시오."},
    {IDS_PAGE_LOADING, L"%s 여는 중... %d%%"},
    {IDS_CRASH_NOTICE, L"이 페이지를 표시하던 프로세스가 멈췄습니다.\n다시 불러오면 페이지가 다시 열립니다."},
    {IDS_CRASH_RELOAD, L"다시 불러오기"},
    {IDS_MENU_GO_BACK, L"뒤로(_B)"},
    {IDS_MENU_GO_FORWARD, L"앞으로(_F)"},
    {IDS_MENU_STOP, L"중지(_S)"},
    {IDS_MENU_RELOAD, L"다시 불러오기(_R)"},
    {IDS_MENU_CUT, L"잘라내기(_T)"},
    {IDS_MENU_COPY, L"복사(_C)"},
    {IDS_MENU_PASTE, L"붙여넣기(_P)"},
    {IDS_MENU_PASTE_AS_PLAIN_TEXT, L"일반 텍스트로 붙여넣기(_X)"},
    {IDS_MENU_DELETE, L"삭제(_D)"},
    {IDS_MENU_SELECT_ALL, L"모두 선택(_A)"},
    {IDS_MENU_INSERT_EMOJI, L"이모지 넣기(_E)"},
    {IDS_MENU_BOLD, L"굵게(_B)"},
    {IDS_MENU_ITALIC, L"기울임꼴(_I)"},
    {IDS_MENU_UNDERLINE, L"밑줄(_U)"},
    {IDS_MENU_DOWNLOAD_VIDEO, L"동영상 내려받기(_V)"},
    {IDS_MENU_DOWNLOAD_AUDIO, L"오디오 내려받기(_U)"},
    {IDS_PAGE_DIALOG_TITLE, L"%s 페이지 메시지"},
    {IDS_PAGE_DIALOG_UNTITLED, L"웹 페이지 메시지"},
    {IDS_PAGE_DIALOG_OK, L"확인"},
    {IDS_PAGE_DIALOG_CANCEL, L"취소"},
    {IDS_LEAVE_PAGE_ASK, L"이 페이지에서 나가시겠습니까?\n입력한 내용이 저장되지 않을 수 있습니다."},
    {IDS_LEAVE_PAGE, L"나가기"},
    {IDS_STAY_ON_PAGE, L"머무르기"},
    {IDS_MISSING_IN_KOREAN, L"이 페이지는 한국어판 사이트에 없습니다: %s"},
    {IDS_MISSING_IN_ENGLISH, L"이 페이지는 영어판 사이트에 없습니다: %s"},
    {IDS_MISSING_GO_BACK, L"이전 페이지로"},
    {IDS_LEFT_TAB_GROUP, L"왼쪽 탭"},
    {IDS_RIGHT_TAB_GROUP, L"오른쪽 탭"},
    {ID_WINDOW_SIDE_BY_SIDE, L"두 판의 창을 왼쪽과 오른쪽에 나란히 보여 주거나 한 탭 줄로 되돌립니다.\n나란히 보기"},
    {ID_WINDOW_SCROLL_TOGETHER,
     L"한 판의 페이지를 스크롤하면 다른 판의 페이지도 같은 곳으로 스크롤합니다.\n동시 스크롤"},
    {AFX_IDS_APP_TITLE, L"ORVANTE"},
    {AFX_IDS_IDLEMESSAGE, L"준비"},
    {ID_FILE_NEW, L"새 문서를 만듭니다.\n새로 만들기"},
    {ID_FILE_OPEN, L"기존 문서를 엽니다.\n열기"},
    {ID_FILE_CLOSE, L"활성 문서를 닫습니다.\n닫기"},
    {ID_FILE_SAVE, L"활성 문서를 저장합니다.\n저장"},
    {ID_FILE_SAVE_AS, L"활성 문서를 새 이름으로 저장합니다.\n다른 이름으로 저장"},
    {ID_FILE_PAGE_SETUP, L"인쇄 옵션을 변경합니다.\n페이지 설정"},
    {ID_FILE_PRINT_SETUP, L"프린터 및 인쇄 옵션을 변경합니다.\n인쇄 설정"},
    {ID_FILE_PRINT, L"활성 문서를 인쇄합니다.\n인쇄"},
    {ID_FILE_PRINT_DIRECT, L"현재 옵션을 사용하여 활성 문서를 인쇄합니다.\n빠른 인쇄"},
    {ID_FILE_MRU_FILE1 + 0, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 1, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 2, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 3, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 4, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 5, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 6, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 7, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 8, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 9, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 10, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 11, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 12, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 13, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 14, L"현재 문서를 엽니다."},
    {ID_FILE_MRU_FILE1 + 15, L"현재 문서를 엽니다."},
    {ID_EDIT_CLEAR, L"선택 영역을 지웁니다.\n지우기"},
    {ID_EDIT_CLEAR_ALL, L"모두 지웁니다.\n모두 지우기"},
    {ID_EDIT_COPY, L"선택 영역을 복사하여 클립보드에 넣습니다.\n복사"},
    {ID_EDIT_CUT, L"선택 영역을 잘라내어 클립보드에 넣습니다.\n잘라내기"},
    {ID_EDIT_FIND, L"지정한 텍스트를 찾습니다.\n찾기"},
    {ID_EDIT_PASTE, L"클립보드 내용을 삽입합니다.\n붙여넣기"},
    {ID_EDIT_REPEAT, L"마지막 작업을 반복합니다.\n반복"},
    {ID_EDIT_REPLACE, L"특정 텍스트를 다른 텍스트로 바꿉니다.\n바꾸기"},
    {ID_EDIT_SELECT_ALL, L"전체 문서를 선택합니다.\n모두 선택"},
    {ID_EDIT_UNDO, L"마지막 작업 실행을 취소합니다.\n실행 취소"},
    {ID_EDIT_REDO, L"이전에 실행 취소된 작업을 다시 실행합니다.\n다시 실행"},
    {ID_WINDOW_NEW, L"활성 문서에 대해 다른 창을 엽니다.\n새 창"},
    {ID_WINDOW_ARRANGE, L"창의 아래쪽에 아이콘을 정렬합니다.\n아이콘 정렬"},
    {ID_WINDOW_CASCADE, L"창이 겹치도록 계단식으로 정렬합니다.\n계단식 창 배열"},
    {ID_WINDOW_TILE_HORZ, L"창이 겹치지 않도록 바둑판식으로 정렬합니다.\n바둑판식 창 배열"},
    {ID_WINDOW_TILE_VERT, L"창이 겹치지 않도록 바둑판식으로 정렬합니다.\n바둑판식 창 배열"},
    {ID_WINDOW_SPLIT, L"활성 창을 여러 개의 창으로 분할합니다.\n분할"},
    {ID_APP_ABOUT, L"프로그램 정보, 버전 번호 및 저작권을 표시합니다.\n정보"},
    {ID_APP_EXIT, L"문서를 저장할지를 묻고 응용 프로그램을 끝냅니다.\n끝내기"},
    {ID_NEXT_PANE, L"다음 창으로 전환합니다.\n다음 창"},
    {ID_PREV_PANE, L"이전 창으로 전환합니다.\n이전 창"},
    {ID_INDICATOR_EXT, L"EXT"},
    {ID_INDICATOR_CAPS, L"CAP"},
    {ID_INDICATOR_NUM, L"NUM"},
    {ID_INDICATOR_SCRL, L"SCRL"},
    {ID_INDICATOR_OVR, L"OVR"},
    {ID_INDICATOR_REC, L"REC"},
    {ID_VIEW_TOOLBAR, L"도구 모음을 표시하거나 숨깁니다.\n도구 모음 설정/해제"},
    {ID_VIEW_STATUS_BAR, L"상태 표시줄을 표시하거나 숨깁니다.\n상태 표시줄 설정/해제"},
    {AFX_IDS_SCSIZE, L"창 크기를 변경합니다."},
    {AFX_IDS_SCMOVE, L"창 위치를 변경합니다."},
    {AFX_IDS_SCMINIMIZE, L"창을 아이콘으로 축소합니다."},
    {AFX_IDS_SCMAXIMIZE, L"창을 전체 화면 크기로 확대합니다."},
    {AFX_IDS_SCNEXTWINDOW, L"다음 문서 창으로 전환합니다."},
    {AFX_IDS_SCPREVWINDOW, L"이전 문서 창으로 전환합니다."},
    {AFX_IDS_SCCLOSE, L"문서를 저장할 것인지 확인하고 활성 창을 닫습니다."},
    {AFX_IDS_SCRESTORE, L"창을 보통 크기로 복원합니다."},
    {AFX_IDS_SCTASKLIST, L"작업 목록을 활성화합니다."},
    {AFX_IDS_MDICHILD, L"이 창을 활성화합니다."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, L"빈 문서를 만들지 못했습니다."},
};

}  // namespace

// The number alone decides the result, and the kinds of resource share numbers: 128 is both
// IDR_MAIN_FRAME and IDD_TOP_BAR, and finds the text "ORVANTE" under either name.
const wchar_t* FindResourceString(int id)
{
    const auto* const end = std::end(kStrings);
    // Finds the first entry whose identifier is not below the wanted one. This relies on ascending
    // identifiers, so a new entry belongs at its number's place, not at the end. Of two entries
    // with the same number only the first could be found.
    const auto* const at =
        std::lower_bound(std::begin(kStrings), end, id, [](const StringEntry& e, int wanted) { return e.id < wanted; });
    // The search stops at the next higher entry when the number has none of its own: 101 lands on
    // 128, differs, and gives null. A number above the last entry, such as 0xF105, lands on the
    // end, which must be ruled out before the identifier is read.
    return at != end && at->id == id ? at->text : nullptr;
}

// Works for any string in the table, not just those of commands. The look commands, 205 to 219,
// have no entry, so their prompt is empty.
std::wstring GetCommandPrompt(int id)
{
    const wchar_t* text = FindResourceString(id);
    // A std::wstring must not be constructed from a null pointer, so a number without a string
    // leaves here.
    if (text == nullptr)
        return {};
    const std::wstring all = text;
    // Without a line feed, find gives npos and substr takes the whole text, so the prompt of
    // ID_FILE_MRU_FILE1 is its complete string. A text that starts with a line feed, as that of
    // IDR_BROWSER_DOC does, gives an empty prompt.
    return all.substr(0, all.find(L'\n'));
}

// Splits at the same line feed as GetCommandPrompt, so the two parts never overlap and the line
// feed itself is in neither. An empty result can mean no string at all or a string without a
// tooltip; FindResourceString tells the two apart.
std::wstring GetCommandTooltip(int id)
{
    const wchar_t* text = FindResourceString(id);
    if (text == nullptr)
        return {};
    const std::wstring all = text;
    const std::size_t feed = all.find(L'\n');
    // The test for npos is needed because npos + 1 wraps round to 0, which would return the whole
    // prompt as the tooltip; "CAP" of ID_INDICATOR_CAPS gives an empty one instead. For
    // ID_FILE_NEW the line feed is at index 11, so the tooltip starts at 12. Only the first line
    // feed splits: later ones stay in the result.
    return feed == std::wstring::npos ? std::wstring() : all.substr(feed + 1);
}
