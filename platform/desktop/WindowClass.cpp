#include "desktop/WindowClass.h"

#include <gtk/gtk.h>

#include <string>

namespace {

std::string& ClassName()
{
    static std::string name;
    return name;
}

// GTK writes a window's class as the window is realised, from what it was given last; wx gives
// each of its windows the application's display name, which is also the caption of its boxes,
// and other windows get the program's name. So the class is given here, just before.
void OnRealize(GtkWidget* widget)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_window_set_wmclass(GTK_WINDOW(widget), ClassName().c_str(), ClassName().c_str());
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_signal_chain_from_overridden_handler(widget);
}

}  // namespace

void GiveEveryWindowTheClass(const char* name)
{
    ClassName() = name;
    // A class's signals exist once the class does.
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WINDOW));
    g_signal_override_class_handler("realize", GTK_TYPE_WINDOW, G_CALLBACK(OnRealize));
}
