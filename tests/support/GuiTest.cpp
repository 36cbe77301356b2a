#include "GuiTest.h"

#include "Wait.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <thread>

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return WaitFor(done, timeout, [] {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
}

void Drain()
{
    // A page can keep the loop busy for ever; a bound keeps a test from hanging here.
    for (int round = 0; round < 10000; ++round) {
        const bool native = g_main_context_iteration(nullptr, FALSE);
        const bool own = wxTheApp->Pending();
        if (own)
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
        if (!native && !own && !wxTheApp->HasPendingEvents())
            return;
    }
}

bool WaitForPlacement(wxWindow* window, std::chrono::milliseconds timeout)
{
    GtkWidget* toplevel = wxGetTopLevelParent(window)->GetHandle();
    // Framed: the window's frame extents, read from the X server, are larger than the window.
    const bool framed = WaitUntil(
        [&] {
            GdkWindow* native = gtk_widget_get_window(toplevel);
            if (native == nullptr || !gtk_widget_get_mapped(toplevel))
                return false;
            GdkRectangle frame;
            gdk_window_get_frame_extents(native, &frame);
            return frame.width > gdk_window_get_width(native) || frame.height > gdk_window_get_height(native);
        },
        timeout);
    // The window manager sent its configure events before it framed the window; after the
    // round trip they are all here.
    gdk_display_sync(gtk_widget_get_display(toplevel));
    Drain();
    return framed;
}

namespace {

void OnAfterPaint(GdkFrameClock*, gpointer painted) { *static_cast<bool*>(painted) = true; }

}  // namespace

bool WaitForRepaint(GtkWidget* toplevel, std::chrono::milliseconds timeout)
{
    GdkDisplay* display = gtk_widget_get_display(toplevel);
    // What the X server sent before now (exposures of what a closed popup uncovered) is taken in,
    // and what the program has yet to do with it is done: the invalid areas are all known.
    gdk_display_sync(display);
    Drain();
    GdkFrameClock* clock = gtk_widget_get_frame_clock(toplevel);
    if (clock == nullptr)
        return false;
    bool painted = false;
    const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(OnAfterPaint), &painted);
    // The next frame paints every invalid area; a frame is asked for even when nothing is invalid.
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    const bool done = WaitUntil([&] { return painted; }, timeout);
    g_signal_handler_disconnect(clock, handler);
    // The drawing requests reach the X server before another client reads the screen.
    gdk_display_sync(display);
    return done;
}

bool WaitForRepaint(wxWindow* window, std::chrono::milliseconds timeout)
{
    return WaitForRepaint(wxGetTopLevelParent(window)->GetHandle(), timeout);
}

std::vector<GtkWidget*> OpenMenuWindows()
{
    std::vector<GtkWidget*> open;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
        if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP && gtk_widget_get_mapped(window) &&
            child != nullptr && GTK_IS_MENU(child))
            open.push_back(window);
    }
    g_list_free(windows);
    return open;
}

wxString SaveScreenshot(const wxString& name, const wxRect& area)
{
    // Every window on screen, popups included, has drawn what it has to draw.
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
        g_object_ref(item->data);
    for (GList* item = windows; item != nullptr; item = item->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            WaitForRepaint(GTK_WIDGET(item->data), std::chrono::seconds(5));
    g_list_free_full(windows, g_object_unref);
    const wxString folder = wxString(ORVANTE_SCREENSHOT_DIR);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/" + name + ".png";
    // What the X server shows, taken by a separate client. Waited for as the program waits for
    // nothing else: wx's usual wait disables every window meanwhile, which takes the keyboard
    // from where it was and has the screen show it gone.
    wxArrayString output, errors;
    wxString command = "import -window root ";
    if (!area.IsEmpty())
        command += wxString::Format("-crop %dx%d+%d+%d +repage ", area.width, area.height, area.x, area.y);
    if (wxExecute(command + "\"" + path + "\"", output, errors, wxEXEC_BLOCK) != 0)
        for (const wxString& line : errors)
            fprintf(stderr, "import: %s\n", static_cast<const char*>(line.utf8_str()));
    return path;
}

std::string DownloadFolder()
{
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    return folder != nullptr ? folder : g_get_home_dir();
}
