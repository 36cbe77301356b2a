/*
 * Holds the run's print settings and page setup as copies owned here, each null until one is first
 * kept. The setup dialog is filled from them and, when accepted, hands its choices back through
 * Keep, which replaces them.
 */
#include "desktop/PrintChoices.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/string.h>

CPrintChoices& CPrintChoices::OfRun()
{
    static CPrintChoices choices;
    return choices;
}

CPrintChoices::~CPrintChoices()
{
    g_clear_object(&m_settings);
    g_clear_object(&m_pageSetup);
}

// A null argument leaves that half as it was. The kept object is released before the new one is
// copied, so pass a different object from the one kept.
void CPrintChoices::Keep(GtkPrintSettings* settings, GtkPageSetup* pageSetup)
{
    if (settings != nullptr) {
        g_clear_object(&m_settings);
        m_settings = gtk_print_settings_copy(settings);
    }
    if (pageSetup != nullptr) {
        g_clear_object(&m_pageSetup);
        m_pageSetup = gtk_page_setup_copy(pageSetup);
    }
}

void CPrintChoices::RunSetupDialog(GtkWindow* parent, const wxString& title)
{
    // The dialog a page's printing shows, with the same options, so that a choice made here is
    // one it offers; accepting it prints nothing, so its button says OK.
    GtkWidget* dialog = gtk_print_unix_dialog_new(title.utf8_str(), parent);
    auto* print = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_manual_capabilities(
        print, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                                 GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE |
                                                 GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_NUMBER_UP |
                                                 GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT));
    gtk_print_unix_dialog_set_embed_page_setup(print, TRUE);
    if (m_settings != nullptr)
        gtk_print_unix_dialog_set_settings(print, m_settings);
    if (m_pageSetup != nullptr)
        gtk_print_unix_dialog_set_page_setup(print, m_pageSetup);
    // The label is looked up in GTK's own catalog, so it is translated as GTK's other buttons are.
    if (GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
        gtk_button_set_label(GTK_BUTTON(accept), g_dgettext("gtk30", "_OK"));
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        // The settings come with a reference to release here, while the page setup still belongs
        // to the dialog: Keep has to copy it before the dialog is destroyed. Any other response
        // leaves the kept choices alone.
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(print);
        Keep(settings, gtk_print_unix_dialog_get_page_setup(print));
        g_object_unref(settings);
    }
    gtk_widget_destroy(dialog);
}
