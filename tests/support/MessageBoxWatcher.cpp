/*
 * Polls GTK's top-level windows every 50 ms, stores the text of each visible message dialog and
 * sends it the response chosen at construction. Dialogs that belong to a file chooser are passed
 * over.
 */
#include "MessageBoxWatcher.h"

#include <gtk/gtk.h>

// An answer other than wxID_YES or wxID_NO becomes the OK response.
MessageBoxWatcher::MessageBoxWatcher(int answer)
    : m_response(answer == wxID_YES  ? GTK_RESPONSE_YES
                 : answer == wxID_NO ? GTK_RESPONSE_NO
                                     : GTK_RESPONSE_OK)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    m_timer.Start(50);
}

MessageBoxWatcher::~MessageBoxWatcher() { m_timer.Stop(); }

void MessageBoxWatcher::Poll()
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (!GTK_IS_MESSAGE_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        // A file chooser's own question (replace the file?) is the file chooser's answerer's.
        if (GTK_IS_FILE_CHOOSER(gtk_window_get_transient_for(GTK_WINDOW(item->data))))
            continue;
        gchar* primary = nullptr;
        gchar* secondary = nullptr;
        // g_object_get returns newly allocated strings, hence the two g_free calls once the text
        // is copied.
        g_object_get(item->data, "text", &primary, "secondary-text", &secondary, nullptr);
        wxString text = wxString::FromUTF8(primary != nullptr ? primary : "");
        // An empty secondary text adds no trailing line feed.
        if (secondary != nullptr && *secondary != '\0')
            text += "\n" + wxString::FromUTF8(secondary);
        g_free(primary);
        g_free(secondary);
        m_texts.push_back(text);
        gtk_dialog_response(GTK_DIALOG(item->data), m_response);
    }
    g_list_free(windows);
}
