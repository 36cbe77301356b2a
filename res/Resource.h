// Identifiers of every resource, command, window, indicator, string and timer the program
// uses. Shared by the resource script and the code, so plain preprocessor definitions.
#pragma once

// The application's own resources.
#define IDR_MAIN_FRAME 128
#define IDR_BROWSER_DOC 130
// The keys that the platform's tabbed frame and browser view handle themselves.
#define IDR_PLATFORM_KEYS 131
#define IDD_ABOUT_DIALOG 100
#define IDD_TOP_BAR 128
#define IDS_OLE_INIT_FAILED 100

// Look commands; 211 to 214 are inside the look handler's range but have no name or item.
#define ID_LOOK_WIN2000 205
#define ID_LOOK_OFFICEXP 206
#define ID_LOOK_WINXP 207
#define ID_LOOK_OFFICE2003 208
#define ID_LOOK_VS2005 209
#define ID_LOOK_VS2008 210
#define ID_LOOK_OFFICE2007_BLUE 215
#define ID_LOOK_OFFICE2007_BLACK 216
#define ID_LOOK_OFFICE2007_SILVER 217
#define ID_LOOK_OFFICE2007_AQUA 218
#define ID_LOOK_WIN7 219
#define ID_LOOK_FIRST ID_LOOK_WIN2000
#define ID_LOOK_LAST ID_LOOK_WIN7

// Main-frame timers.
#define IDT_OPEN_SECOND 100
#define IDT_ARM_MIRROR 101

// Standard commands.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_CLEAR_ALL 0xE121
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_FIND 0xE124
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_REPEAT 0xE128
#define ID_EDIT_REPLACE 0xE129
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_SPLIT 0xE135
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
// Commands of the platform's tabbed frame and browser view: the next and previous document
// window, the document windows listed in the Window menu, and the browser's own moves.
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define AFX_IDM_LAST_MDICHILD 0xFF08
#define ID_NAVIGATE_BACK 0x8100
#define ID_NAVIGATE_FORWARD 0x8101
#define ID_NAVIGATE_REFRESH 0x8102
// The two editions' windows side by side, each in a tab group of its own.
#define ID_WINDOW_SIDE_BY_SIDE 0x8110
// The two editions' pages scrolled together.
#define ID_WINDOW_SCROLL_TOGETHER 0x8111
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

// Bar window identifiers.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805

// Status-bar panes.
#define ID_SEPARATOR 0
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705

// Standard strings.
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_SCSIZE 0xEF00
#define AFX_IDS_SCMOVE 0xEF01
#define AFX_IDS_SCMINIMIZE 0xEF02
#define AFX_IDS_SCMAXIMIZE 0xEF03
#define AFX_IDS_SCNEXTWINDOW 0xEF04
#define AFX_IDS_SCPREVWINDOW 0xEF05
#define AFX_IDS_SCCLOSE 0xEF06
#define AFX_IDS_SCRESTORE 0xEF12
#define AFX_IDS_SCTASKLIST 0xEF13
#define AFX_IDS_MDICHILD 0xEF1F

// The program's own texts. Several hold a headline, a line feed and the sentence below it; the
// context menu's labels mark their mnemonic with "_".
#define IDS_PROFILE_TOO_LARGE 0x7100
#define IDS_NOT_A_REGULAR_FILE 0x7101
#define IDS_PROFILE_NOT_READ 0x7102
#define IDS_PROFILE_NOT_WRITTEN 0x7103
#define IDS_PROFILE_SAVE_FAILED 0x7104
#define IDS_NOT_A_SOCKET 0x7105
#define IDS_BUS_ADDRESS_UNREADABLE 0x7106
#define IDS_SESSION_BUS_DROPPED 0x7107
#define IDS_COOKIES_SET_ASIDE 0x7108
#define IDS_COOKIES_NOT_SET_ASIDE 0x7109
#define IDS_PAGE_UNRESPONSIVE 0x7110
#define IDS_OTHER_PROGRAM 0x7111
#define IDS_OTHER_PROGRAM_ASK 0x7112
#define IDS_PAGE_MOVES_TOO_OFTEN 0x7113
#define IDS_NOT_OPENED 0x7114
#define IDS_NOT_OPENED_WHY 0x7115
#define IDS_UNSAFE_DOWNLOAD_NAME 0x7120
#define IDS_DOWNLOAD_FAILED 0x7121
#define IDS_DOWNLOAD_NOT_WRITTEN 0x7122
#define IDS_DOWNLOAD_CUT_OFF 0x7123
#define IDS_DOWNLOAD_ERROR 0x7124
#define IDS_DOWNLOAD_TITLE 0x7125
#define IDS_DOWNLOAD_CANCEL 0x7126
#define IDS_DOWNLOAD_SAVED 0x7127
#define IDS_ERROR_CERTIFICATE 0x7130
#define IDS_ERROR_UNREACHABLE 0x7131
#define IDS_ERROR_CONNECTION_BROKEN 0x7132
#define IDS_ERROR_OTHER 0x7133
#define IDS_ERROR_TRY_AGAIN 0x7134
#define IDS_ERROR_NO_ANSWER 0x7135
#define IDS_PAGE_LOADING 0x7136
#define IDS_CRASH_NOTICE 0x7140
#define IDS_CRASH_RELOAD 0x7141
#define IDS_MENU_GO_BACK 0x7150
#define IDS_MENU_GO_FORWARD 0x7151
#define IDS_MENU_STOP 0x7152
#define IDS_MENU_RELOAD 0x7153
#define IDS_MENU_CUT 0x7154
#define IDS_MENU_COPY 0x7155
#define IDS_MENU_PASTE 0x7156
#define IDS_MENU_PASTE_AS_PLAIN_TEXT 0x7157
#define IDS_MENU_DELETE 0x7158
#define IDS_MENU_SELECT_ALL 0x7159
#define IDS_MENU_INSERT_EMOJI 0x715A
#define IDS_MENU_BOLD 0x715B
#define IDS_MENU_ITALIC 0x715C
#define IDS_MENU_UNDERLINE 0x715D
#define IDS_MENU_DOWNLOAD_VIDEO 0x715E
#define IDS_MENU_DOWNLOAD_AUDIO 0x715F
#define IDS_PAGE_DIALOG_TITLE 0x7160
#define IDS_PAGE_DIALOG_UNTITLED 0x7161
#define IDS_PAGE_DIALOG_OK 0x7162
#define IDS_PAGE_DIALOG_CANCEL 0x7163
#define IDS_LEAVE_PAGE_ASK 0x7164
#define IDS_LEAVE_PAGE 0x7165
#define IDS_STAY_ON_PAGE 0x7166
#define IDS_MISSING_IN_KOREAN 0x7170
#define IDS_MISSING_IN_ENGLISH 0x7171
#define IDS_MISSING_GO_BACK 0x7172
#define IDS_LEFT_TAB_GROUP 0x7180
#define IDS_RIGHT_TAB_GROUP 0x7181

// Platform strings the program shows itself.
#define IDS_ACTIVE_FILES 17043
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104

// Dialog controls.
#define IDOK 1
#define IDC_STATIC (-1)
