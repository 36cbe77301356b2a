#include <gtest/gtest.h>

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

}  // namespace
