// Identifiers of every resource, command, window, indicator, string and timer the program
// uses. Shared by the resource script and the code, so plain preprocessor definitions.
#pragma once

// The application's own resources.
#define IDR_MAIN_FRAME 128
#define IDR_BROWSER_DOC 130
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

// Platform strings the program shows itself.
#define IDS_ACTIVE_FILES 17043
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104

// Dialog controls.
#define IDOK 1
#define IDC_STATIC (-1)
