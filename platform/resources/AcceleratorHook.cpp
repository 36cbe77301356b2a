#include "resources/AcceleratorHook.h"

#include "res/AcceleratorResource.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <vector>

namespace {

struct Table {
    wxWindow* frame;
    const std::vector<AcceleratorEntry>* entries;
};

bool KeyMatches(const AcceleratorEntry& entry, guint keyval)
{
    switch (entry.virtualKey) {
    case AcceleratorEntry::VK_BACK: return keyval == GDK_KEY_BackSpace;
    case AcceleratorEntry::VK_INSERT: return keyval == GDK_KEY_Insert || keyval == GDK_KEY_KP_Insert;
    case AcceleratorEntry::VK_DELETE: return keyval == GDK_KEY_Delete || keyval == GDK_KEY_KP_Delete;
    case AcceleratorEntry::VK_F6: return keyval == GDK_KEY_F6;
    default: return gdk_keyval_to_upper(keyval) == static_cast<guint>(entry.virtualKey);
    }
}

int ModifiersOf(guint state)
{
    int modifiers = AcceleratorEntry::None;
    if (state & GDK_CONTROL_MASK)
        modifiers |= AcceleratorEntry::Ctrl;
    if (state & GDK_SHIFT_MASK)
        modifiers |= AcceleratorEntry::Shift;
    if (state & GDK_MOD1_MASK)
        modifiers |= AcceleratorEntry::Alt;
    return modifiers;
}

// Runs before GTK's own handling of the window's keys, which offers them to menu
// accelerators and then to the focused widget.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer data)
{
    const auto* table = static_cast<const Table*>(data);
    const int modifiers = ModifiersOf(key->state);
    for (const AcceleratorEntry& entry : *table->entries) {
        if (entry.modifiers != modifiers || !KeyMatches(entry, key->keyval))
            continue;
        wxUpdateUIEvent update(entry.command);
        update.SetEventObject(table->frame);
        table->frame->ProcessWindowEvent(update);
        if (!update.GetSetEnabled() || update.GetEnabled()) {
            wxCommandEvent command(wxEVT_MENU, entry.command);
            command.SetEventObject(table->frame);
            table->frame->ProcessWindowEvent(command);
        }
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void InstallAcceleratorTable(wxWindow& frame, int tableId)
{
    auto* table = new Table{&frame, &GetAcceleratorResource(tableId)};
    g_signal_connect_data(
        frame.GetHandle(), "key-press-event", G_CALLBACK(OnKeyPress), table,
        [](gpointer data, GClosure*) { delete static_cast<Table*>(data); }, GConnectFlags(0));
}
