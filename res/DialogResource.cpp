/*
 * Keeps the layouts of the About box and the top bar as constants and finds one by its identifier.
 */
#include "res/DialogResource.h"

#include "res/Resource.h"

// The pointer leads to a static object: the caller must not delete it, and must test it for null.
const DialogTemplate* FindDialogResource(int id)
{
    using K = DialogControl::Kind;
    // The style 0x80C800C8 contains the kWsCaption bits, in keeping with the caption text; the
    // button's 0x50030001 contains kBsDefPushButton.
    static const DialogTemplate about = {0,
                                         0,
                                         170,
                                         62,
                                         0x80C800C8,
                                         L"ORVANTE 정보",
                                         9,
                                         {{K::Icon, IDC_STATIC, nullptr, IDR_MAIN_FRAME, 14, 14, 21, 20, 0x50000003},
                                          {K::Static, IDC_STATIC, L"ORVANTE, 버전 1.0", 0, 42, 14, 114, 8, 0x50020080},
                                          {K::Static, IDC_STATIC, L"Copyright (C) 2026", 0, 42, 26, 114, 8, 0x50020000},
                                          {K::Button, IDOK, L"확인", 0, 113, 41, 50, 14, 0x50030001}}};
    static const DialogTemplate topBar = {
        0,          0,
        330,        16,
        0x40000048, nullptr,
        9,          {{K::Static, IDC_STATIC, L"TODO: 대화 상자 막대를 배치합니다.", 0, 12, 4, 300, 8, 0x50020000}}};
    // Identifiers are unique only within one kind of resource: 128 is the top bar here, but
    // IDR_MAIN_FRAME for menus and toolbars.
    switch (id) {
    case IDD_ABOUT_DIALOG: return &about;
    case IDD_TOP_BAR: return &topBar;
    default: return nullptr;
    }
}
