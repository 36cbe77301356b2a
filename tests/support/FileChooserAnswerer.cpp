#include "FileChooserAnswerer.h"

#include "GuiTest.h"

#include <gtk/gtk.h>
#include <wx/filename.h>

namespace {

wxString TakeUtf8(gchar* text)
{
    const wxString result = wxString::FromUTF8(text != nullptr ? text : "");
    g_free(text);
    return result;
}

}  // namespace

FileChooserAnswerer::FileChooserAnswerer(const wxString& path) : m_path(path)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    m_timer.Start(50);
}

FileChooserAnswerer::FileChooserAnswerer(AsProposed) : FileChooserAnswerer(wxString()) { m_asProposed = true; }

FileChooserAnswerer::~FileChooserAnswerer() { m_timer.Stop(); }

// The first look records what the chooser proposes and types the answer in; the answer is
// given once the chooser reports it back, since changing folder takes GTK a moment.
void FileChooserAnswerer::Answer(GtkFileChooser* chooser)
{
    if (chooser != m_seen) {
        gchar* folder = gtk_file_chooser_get_current_folder(chooser);
        if (folder == nullptr)
            return;  // still loading the folder it proposes
        m_seen = chooser;
        m_title = wxString::FromUTF8(gtk_window_get_title(GTK_WINDOW(chooser)));
        m_folder = TakeUtf8(folder);
        m_name = TakeUtf8(gtk_file_chooser_get_current_name(chooser));
        SaveScreenshot("file-chooser");
        if (m_asProposed)
            m_path = m_folder + "/" + m_name;
        else if (!m_path.empty()) {
            const wxFileName path(m_path);
            gtk_file_chooser_set_current_folder(chooser, path.GetPath().utf8_str());
            gtk_file_chooser_set_current_name(chooser, path.GetFullName().utf8_str());
        }
    }
    if (!m_path.empty() && TakeUtf8(gtk_file_chooser_get_filename(chooser)) != m_path)
        return;
    ++m_answered;
    m_answeredChooser = chooser;
    gtk_dialog_response(GTK_DIALOG(chooser), m_path.empty() ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_ACCEPT);
}

// Not guarded against re-entry: GTK asks to confirm a replacement modally from inside the
// chooser's answer, and this timer, running inside that, answers the confirmation.
void FileChooserAnswerer::Poll()
{
    bool chooserShown = false;
    GList* windows = gtk_window_list_toplevels();
    const GFunc hold = [](gpointer window, gpointer) { g_object_ref(window); };
    g_list_foreach(windows, hold, nullptr);
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!gtk_widget_get_visible(window))
            continue;
        if (GTK_IS_MESSAGE_DIALOG(window) && GTK_IS_FILE_CHOOSER(gtk_window_get_transient_for(GTK_WINDOW(window)))) {
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_ACCEPT);  // "Replace"
        } else if (GTK_IS_FILE_CHOOSER_DIALOG(window)) {
            chooserShown = true;
            if (GTK_FILE_CHOOSER(window) != m_answeredChooser)
                Answer(GTK_FILE_CHOOSER(window));
        }
    }
    g_list_free_full(windows, g_object_unref);
    if (!chooserShown)
        m_seen = m_answeredChooser = nullptr;
}
