/*
 * Finds a page's dialogs by polling GTK's toplevel windows every 50 ms, picking out mapped ones by
 * their window role. A dialog not seen at the previous poll has its widget tree walked for texts,
 * buttons and the button to press, and is then photographed. Presses wait until the whole list has
 * been gone through and the record of open dialogs is up to date.
 */
#include "PageDialogAnswerer.h"

#include "GuiTest.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// Whether `label` shows its text on one line, neither ellipsized nor wider than the room it has.
bool ShownWhole(GtkLabel* label)
{
    PangoLayout* layout = gtk_label_get_layout(label);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    // An unellipsized line can still be clipped: 120 pixels of text in a label allocated 100 is
    // not whole.
    return pango_layout_get_line_count(layout) == 1 && !pango_layout_is_ellipsized(layout) &&
           width <= gtk_widget_get_allocated_width(GTK_WIDGET(label));
}

// GTK and ATK return null for a title, label or name that was never set; it becomes an empty
// string.
wxString Text(const char* text) { return text != nullptr ? wxString::FromUTF8(text) : wxString(); }

// The labels and buttons below `widget` that are on screen, in order.
void Collect(GtkWidget* widget, ShownPageDialog& shown, GtkButton*& answer, const wxString& label)
{
    if (!gtk_widget_get_visible(widget))
        return;
    if (GTK_IS_BUTTON(widget)) {
        const wxString text = Text(gtk_button_get_label(GTK_BUTTON(widget)));
        shown.buttons.push_back(text);
        if (text == label)
            answer = GTK_BUTTON(widget);
        // A button's caption is itself a child label, so going further down would list it among
        // the texts.
        return;
    }
    if (GTK_IS_LABEL(widget) && *gtk_label_get_text(GTK_LABEL(widget)) != '\0') {
        const wxString text = Text(gtk_label_get_text(GTK_LABEL(widget)));
        shown.texts.push_back(text);
        if (ShownWhole(GTK_LABEL(widget)))
            shown.whole.push_back(text);
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            Collect(GTK_WIDGET(child->data), shown, answer, label);
        // The list belongs to the caller, the widgets in it to their container.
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
    // The list holds no references of its own, and a press may destroy a window before the list is
    // released.
    for (GList* item = windows; item != nullptr; item = item->next)
        g_object_ref(item->data);
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (!gtk_widget_get_mapped(GTK_WIDGET(window)) || g_strcmp0(gtk_window_get_role(window), "page-dialog") != 0)
            continue;
        open.push_back(window);
        if (std::find(m_seen.begin(), m_seen.end(), window) != m_seen.end())
            continue;
        ShownPageDialog shown;
        shown.title = Text(gtk_window_get_title(window));
        AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(window));
        shown.accessibleName = Text(atk_object_get_name(accessible));
        shown.accessibleDescription = Text(atk_object_get_description(accessible));
        GtkButton* answer = nullptr;
        Collect(GTK_WIDGET(window), shown, answer, m_answer);
        m_shown.push_back(shown);
        SaveScreenshot("page-dialog");
        if (answer != nullptr)
            presses.push_back(answer);
    }
    // Replacing the list forgets closed windows, so a later dialog allocated at the same address
    // counts as new. It precedes the presses, whose handlers run inside the call.
    m_seen = open;
    for (GtkButton* button : presses)
        gtk_button_clicked(button);
    g_list_free_full(windows, g_object_unref);
}
