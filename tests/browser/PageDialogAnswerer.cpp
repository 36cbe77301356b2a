/*
 * Finds the page dialogs among GTK's top-level windows on a 50 ms timer, records the title, labels
 * and buttons of each new one, and presses the button whose label equals the answer. Collect walks
 * a window's widgets to gather the texts and the button; Poll does the recording, and presses only
 * after its walk over the windows is done.
 */
#include "PageDialogAnswerer.h"

#include "GuiTest.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// The labels and buttons below `widget` that are on screen, in order.
void Collect(GtkWidget* widget, ShownPageDialog& shown, GtkButton*& answer, const wxString& label)
{
    // A hidden container hides all below it, so the walk stops here.
    if (!gtk_widget_get_visible(widget))
        return;
    if (GTK_IS_BUTTON(widget)) {
        const wxString text = wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(widget)));
        shown.buttons.push_back(text);
        if (text == label)
            answer = GTK_BUTTON(widget);
        // Not descending keeps the button's own label out of `texts`.
        return;
    }
    if (GTK_IS_LABEL(widget) && *gtk_label_get_text(GTK_LABEL(widget)) != '\0')
        shown.texts.push_back(wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget))));
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            Collect(GTK_WIDGET(child->data), shown, answer, label);
        // Frees the list alone; the children belong to the container.
        g_list_free(children);
    }
}

}  // namespace

PageDialogAnswerer::PageDialogAnswerer(const wxString& answer) : m_answer(answer)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    m_timer.Start(50);
}

PageDialogAnswerer::~PageDialogAnswerer() { m_timer.Stop(); }

void PageDialogAnswerer::Poll()
{
    std::vector<void*> open;
    std::vector<GtkButton*> presses;
    GList* windows = gtk_window_list_toplevels();
    // The list does not own its windows; a reference keeps each valid should a press below destroy
    // it.
    for (GList* item = windows; item != nullptr; item = item->next)
        g_object_ref(item->data);
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (!gtk_widget_get_visible(GTK_WIDGET(window)) || g_strcmp0(gtk_window_get_role(window), "page-dialog") != 0)
            continue;
        open.push_back(window);
        // Recorded by an earlier poll, so it is neither recorded nor pressed again.
        if (std::find(m_seen.begin(), m_seen.end(), window) != m_seen.end())
            continue;
        ShownPageDialog shown;
        shown.title = wxString::FromUTF8(gtk_window_get_title(window));
        GtkButton* answer = nullptr;
        Collect(GTK_WIDGET(window), shown, answer, m_answer);
        m_shown.push_back(shown);
        SaveScreenshot("page-dialog");
        if (answer != nullptr)
            presses.push_back(answer);
    }
    // Windows no longer open drop out, so a later dialog at the same address counts as new. Set
    // before the presses, whose handlers may run code that polls again.
    m_seen = open;
    for (GtkButton* button : presses)
        gtk_button_clicked(button);
    g_list_free_full(windows, g_object_unref);
}
