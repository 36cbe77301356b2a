#include "desktop/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <glib.h>
#include <wx/translation.h>

namespace {

// The runner starts under whatever locale CTest has, usually C, and sets up Korean as the
// application does.
TEST(KoreanLocale, WxAndGtkMessagesBecomeKorean)
{
    EXPECT_EQ(wxGetTranslation("Sorry, could not open this file."), wxString(L"파일을 열 수 없습니다."));
    EXPECT_EQ(wxGetTranslation("Failed to save document to the file \"%s\"."),
              wxString(L"\"%s\" 파일에 문서를 저장하지 못했습니다."));
    // GTK's own buttons, as its stock dialogs show them.
    EXPECT_EQ(wxString::FromUTF8(g_dgettext("gtk30", "_Cancel")), wxString(L"취소(_C)"));
    EXPECT_EQ(wxString::FromUTF8(g_dgettext("gtk30", "_Open")), wxString(L"열기(_O)"));
}

// CTest runs this under several locales. Libraries ask the C library for its messages in the
// program's own character set before the program does (GLib's warnings, for one); the program's
// Korean texts must not come out as question marks after that.
TEST(SystemErrors, ReadKoreanWhateverTheLocale)
{
    (void)std::strerror(ENOENT);
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "그런 파일이나 디렉터리가 없습니다"},
        {EACCES, "허가 거부"},
        {ENOSPC, "장치에 남은 공간이 없음"},
        {EROFS, "읽기전용 파일 시스템"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorText(c.error).utf8_string(), c.text) << std::setlocale(LC_CTYPE, nullptr);
    // Libraries that ask afterwards still get the messages in their own character set: GLib's
    // are valid UTF-8 (it gives none at all when the C library's are not in the locale's set).
    for (const auto& c : cases) {
        const char* glib = g_strerror(c.error);
        ASSERT_NE(glib, nullptr);
        EXPECT_TRUE(g_utf8_validate(glib, -1, nullptr)) << glib;
        EXPECT_STRNE(glib, "");
    }
}

}  // namespace
