/*
 * Checks on a real display that Korean text can be drawn, and saves pictures of an open menu and
 * of the About box. The font test asks Pango directly for Hangul glyphs. The two screenshot tests
 * first put up a frame with the document menu and wait for it to settle, then open their menu or
 * box, wait for that to be painted and only then save the picture.
 */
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
    // Never shown: it is built only for the font that its resource gives it.
    CResourceDialog dialog(nullptr, IDD_ABOUT_DIALOG);
    ASSERT_TRUE(dialog.IsOk());
    // Pango keeps ownership of the default font map, so it is not released below; the context, the
    // fontset and each font are.
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoFontset* fontset = pango_context_load_fontset(context, dialog.GetFont().GetNativeFontInfo()->description,
                                                       pango_language_from_string("ko"));
    ASSERT_NE(fontset, nullptr);
    for (const gunichar c : {0xC624u /* 오 */, 0xD655u /* 확 */, 0xC778u /* 인 */}) {
        // Pango answers with its best match even when no font has the character, so the glyph
        // itself has to be asked for.
        PangoFont* font = pango_fontset_get_font(fontset, c);
        EXPECT_TRUE(pango_font_has_char(font, c)) << std::hex << c;
        g_object_unref(font);
    }
    g_object_unref(fontset);
    g_object_unref(context);
}

// A frame with the document menu, shown; destroyed with the test.
struct FrameWithDocumentMenu {
    FrameWithDocumentMenu()
    {
        frame->SetMenuBar(LoadMenuBar(IDR_BROWSER_DOC));
        frame->Show();
    }
    // Top-level windows are closed through Destroy, not delete, so that wx can finish their
    // pending events first.
    ~FrameWithDocumentMenu() { frame->Destroy(); }

    // Whether it came up active, placed and painted.
    bool Settled() const
    {
        // The waits run in this order and stop at the first that fails.
        return WaitUntil([&] { return frame->IsShownOnScreen() && frame->IsActive(); }) && WaitForPlacement(frame) &&
               WaitForRepaint(frame);
    }

    wxFrame* const frame = new wxFrame(nullptr, wxID_ANY, "ORVANTE", wxPoint(20, 20), wxSize(640, 420));
};

// Leaves build/screenshots/menus.png to be looked at.
TEST(KoreanRendering, ScreenshotOfTheOpenFileMenu)
{
    const FrameWithDocumentMenu shown;
    ASSERT_TRUE(shown.Settled());
    bool menuOpened = false;
    shown.frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        menuOpened = true;
        // Lets the event go on to the handlers that would have had it without this one.
        e.Skip();
    });
    wxUIActionSimulator().KeyDown('F', wxMOD_ALT);
    wxUIActionSimulator().KeyUp('F', wxMOD_ALT);
    // The event alone does not prove that a menu window exists yet, so both are waited for.
    ASSERT_TRUE(WaitUntil([&] { return menuOpened && !OpenMenuWindows().empty(); }, std::chrono::seconds(5)));
    for (GtkWidget* menu : OpenMenuWindows())
        EXPECT_TRUE(WaitForRepaint(menu));
    SaveScreenshot("menus");
}

// Leaves build/screenshots/about.png to be looked at.
TEST(KoreanRendering, ScreenshotOfTheAboutBox)
{
    const FrameWithDocumentMenu shown;
    ASSERT_TRUE(shown.Settled());
    // Declared after its parent frame, so it is destroyed before it.
    CResourceDialog about(shown.frame, IDD_ABOUT_DIALOG);
    // Modeless: ShowModal would not return while the picture is to be taken.
    about.Show();
    ASSERT_TRUE(WaitUntil([&] { return about.IsShownOnScreen() && about.IsActive(); }));
    EXPECT_TRUE(WaitForRepaint(&about));
    SaveScreenshot("about");
}

}  // namespace
