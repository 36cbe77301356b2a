/*
 * Walks a snapshot of GTK's toplevel windows and picks out the modal ones on screen.
 */
#include "desktop/ModalWindows.h"

#include <gtk/gtk.h>

void ForEachModalWindow(const std::function<void(GtkWindow*)>& visit)
{
    GList* windows = gtk_window_list_toplevels();
    // The list holds no references of its own, so all its windows are held before the first visit,
    // which may destroy one further on.
    const GFunc hold = [](gpointer window, gpointer) { g_object_ref(window); };
    g_list_foreach(windows, hold, nullptr);
    for (GList* item = windows; item != nullptr; item = item->next)
        if (gtk_window_get_modal(GTK_WINDOW(item->data)) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            visit(GTK_WINDOW(item->data));
    g_list_free_full(windows, g_object_unref);
}

bool IsModalWindowShown()
{
    bool shown = false;
    ForEachModalWindow([&shown](GtkWindow*) { shown = true; });
    return shown;
}
