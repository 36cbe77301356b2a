#include "res/Resource.h"
#include "resources/ResourceDialog.h"
#include "resources/ResourceLoader.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/fontutil.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

// Without a font that covers Hangul every Korean label renders as boxes.
TEST(KoreanRendering, TheDialogFontHasHangulGlyphs)
{
    CResourceDialog dialog(nullptr, IDD_ABOUT_DIALOG);
    ASSERT_TRUE(dialog.IsOk());
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoFontset* fontset = pango_context_load_fontset(context, dialog.GetFont().GetNativeFontInfo()->description,
                                                       pango_language_from_string("ko"));
    ASSERT_NE(fontset, nullptr);
    for (const gunichar c : {0xC624u /* 오 */, 0xD655u /* 확 */, 0xC778u /* 인 */}) {
        PangoFont* font = pango_fontset_get_font(fontset, c);
        EXPECT_TRUE(pango_font_has_char(font, c)) << std::hex << c;
        g_object_unref(font);
    }
    g_object_unref(fontset);
    g_object_unref(context);
}

wxFrame* ShowFrameWithDocumentMenu()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ORVANTE", wxPoint(20, 20), wxSize(640, 420));
    frame->SetMenuBar(LoadMenuBar(IDR_BROWSER_DOC));
    frame->Show();
    EXPECT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen() && frame->IsActive(); }));
    PumpEvents(std::chrono::milliseconds(300));
    return frame;
}

// Leaves build/screenshots/menus.png to be looked at.
TEST(KoreanRendering, ScreenshotOfTheOpenFileMenu)
{
    wxFrame* frame = ShowFrameWithDocumentMenu();
    bool menuOpened = false;
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        menuOpened = true;
        e.Skip();
    });
    wxUIActionSimulator().KeyDown('F', wxMOD_ALT);
    wxUIActionSimulator().KeyUp('F', wxMOD_ALT);
    EXPECT_TRUE(WaitUntil([&] { return menuOpened; }, std::chrono::seconds(5)));
    SaveScreenshot("menus");
    frame->Destroy();
}

// Leaves build/screenshots/about.png to be looked at.
TEST(KoreanRendering, ScreenshotOfTheAboutBox)
{
    wxFrame* frame = ShowFrameWithDocumentMenu();
    {
        CResourceDialog about(frame, IDD_ABOUT_DIALOG);
        about.Show();
        EXPECT_TRUE(WaitUntil([&] { return about.IsShownOnScreen() && about.IsActive(); }));
        SaveScreenshot("about");
    }
    frame->Destroy();
}

}  // namespace
