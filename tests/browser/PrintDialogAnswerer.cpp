/*
 * A 50 ms timer scans GTK's toplevel windows until a visible print dialog turns up; a single pass
 * then records its starting values, applies any choice and responds.
 */
#include "PrintDialogAnswerer.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

PrintDialogAnswerer::PrintDialogAnswerer(std::optional<Choice> choose) : m_choose(choose)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    m_timer.Start(50);
}

void PrintDialogAnswerer::Poll()
{
    GList* windows = gtk_window_list_toplevels();
    // Once m_shown is set the scan ends and later ticks do nothing, so no window pointer is read
    // after the response, whose handlers may destroy windows.
    for (GList* item = windows; item != nullptr && !m_shown; item = item->next) {
        if (!GTK_IS_PRINT_UNIX_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        auto* dialog = GTK_PRINT_UNIX_DIALOG(item->data);
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
        // The getter only lends the dialog's page setup, hence a copy to edit and release; the
        // settings are already a new object owned here.
        GtkPageSetup* page = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(dialog));
        // Taken before the choice overwrites it. Reverse landscape counts as not landscape: 2
        // copies give {2, false}.
        m_shown = Choice{gtk_print_settings_get_n_copies(settings),
                         gtk_page_setup_get_orientation(page) == GTK_PAGE_ORIENTATION_LANDSCAPE};
        if (m_choose) {
            // As the dialog's own controls would set them.
            gtk_print_settings_set_n_copies(settings, m_choose->copies);
            gtk_print_unix_dialog_set_settings(dialog, settings);
            gtk_page_setup_set_orientation(page, m_choose->landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                     : GTK_PAGE_ORIENTATION_PORTRAIT);
            gtk_print_unix_dialog_set_page_setup(dialog, page);
        }
        g_object_unref(settings);
        g_object_unref(page);
        gtk_dialog_response(GTK_DIALOG(dialog), m_choose ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    }
    g_list_free(windows);
}
