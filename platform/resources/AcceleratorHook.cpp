/*
 * Turns key presses in a window into menu commands by looking them up in an accelerator table.
 * Each press is reduced to a modifier mask and a key code, and the first entry that agrees on both
 * decides. The frame is first asked, through an update-UI event, whether the entry's command is
 * enabled, and then receives it as a menu event.
 */
#include "resources/AcceleratorHook.h"

#include "res/AcceleratorResource.h"

#include <wx/event.h>
#include <wx/window.h>

#include <initializer_list>
#include <vector>

namespace {

// The table holds virtual-key codes while wx reports its own, with separate codes for the numeric
// pad. VK_DELETE therefore matches both WXK_DELETE and WXK_NUMPAD_DELETE.
bool KeyMatches(const AcceleratorEntry& entry, int key)
{
    const auto either = [key](std::initializer_list<int> codes) {
        for (const int code : codes)
            if (key == code)
                return true;
        return false;
    };
    switch (entry.virtualKey) {
    case AcceleratorEntry::VK_BACK: return key == WXK_BACK;
    case AcceleratorEntry::VK_TAB: return either({WXK_TAB, WXK_NUMPAD_TAB});
    case AcceleratorEntry::VK_PRIOR: return either({WXK_PAGEUP, WXK_NUMPAD_PAGEUP});
    case AcceleratorEntry::VK_NEXT: return either({WXK_PAGEDOWN, WXK_NUMPAD_PAGEDOWN});
    case AcceleratorEntry::VK_LEFT: return either({WXK_LEFT, WXK_NUMPAD_LEFT});
    case AcceleratorEntry::VK_RIGHT: return either({WXK_RIGHT, WXK_NUMPAD_RIGHT});
    case AcceleratorEntry::VK_INSERT: return either({WXK_INSERT, WXK_NUMPAD_INSERT});
    case AcceleratorEntry::VK_DELETE: return either({WXK_DELETE, WXK_NUMPAD_DELETE});
    case AcceleratorEntry::VK_F5: return key == WXK_F5;
    case AcceleratorEntry::VK_F6: return key == WXK_F6;
    default: return key == entry.virtualKey;  // letters come as their capitals
    }
}

int ModifiersOf(const wxKeyEvent& key)
{
    int modifiers = AcceleratorEntry::None;
    if (key.ControlDown())
        modifiers |= AcceleratorEntry::Ctrl;
    if (key.ShiftDown())
        modifiers |= AcceleratorEntry::Shift;
    if (key.AltDown())
        modifiers |= AcceleratorEntry::Alt;
    return modifiers;
}

}  // namespace

// The frame hears of every key before the window with the focus does, a web page included, as
// wx's char hook; a key it does not carry out goes on to that window.
void InstallAcceleratorTable(wxWindow& frame, int tableId)
{
    // The handler keeps a pointer to the table, not a copy, so the table must stay in place as
    // long as the handler is bound.
    const std::vector<AcceleratorEntry>* entries = &GetAcceleratorResource(tableId);
    frame.Bind(wxEVT_CHAR_HOOK, [&frame, entries](wxKeyEvent& key) {
        const int modifiers = ModifiersOf(key);
        for (const AcceleratorEntry& entry : *entries) {
            // The modifiers must be equal, not merely included: Ctrl+Shift+C does not trigger an
            // entry for Ctrl+C.
            if (entry.modifiers != modifiers || !KeyMatches(entry, key.GetKeyCode()))
                continue;
            wxUpdateUIEvent update(entry.command);
            update.SetEventObject(&frame);
            frame.ProcessWindowEvent(update);
            // A command on which no handler gives a verdict counts as enabled. An explicit refusal
            // ends the search, and the key is skipped below.
            if (update.GetSetEnabled() && !update.GetEnabled())
                break;
            wxCommandEvent command(wxEVT_MENU, entry.command);
            command.SetEventObject(&frame);
            frame.ProcessWindowEvent(command);
            // Leaving without Skip() consumes the key, even if nothing handled the command.
            return;
        }
        key.Skip();
    });
}
