/*
 * Swaps stock items of a WebKit context menu for new ones with the same action and a label from
 * the string resources. A fixed table maps actions to string identifiers, and RelabelInKorean
 * walks the menu and its submenus, replacing the items the table lists and leaving the others as
 * they are.
 */
#include "web/ContextMenuLabels.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <webkit2/webkit2.h>

#include <vector>

namespace {

struct KoreanLabel {
    WebKitContextMenuAction action;
    int label;  // string resource
};

constexpr KoreanLabel kLabels[] = {
    {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, IDS_MENU_GO_BACK},
    {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, IDS_MENU_GO_FORWARD},
    {WEBKIT_CONTEXT_MENU_ACTION_STOP, IDS_MENU_STOP},
    {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, IDS_MENU_RELOAD},
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, IDS_MENU_CUT},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, IDS_MENU_COPY},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, IDS_MENU_PASTE},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, IDS_MENU_PASTE_AS_PLAIN_TEXT},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, IDS_MENU_DELETE},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, IDS_MENU_SELECT_ALL},
    {WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI, IDS_MENU_INSERT_EMOJI},
    {WEBKIT_CONTEXT_MENU_ACTION_BOLD, IDS_MENU_BOLD},
    {WEBKIT_CONTEXT_MENU_ACTION_ITALIC, IDS_MENU_ITALIC},
    {WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE, IDS_MENU_UNDERLINE},
    {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK, IDS_MENU_DOWNLOAD_VIDEO},
    {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK, IDS_MENU_DOWNLOAD_AUDIO},
};

// Returns 0 for an action not in the table, so no label in kLabels may have the identifier 0.
int KoreanLabelOf(WebKitContextMenuAction action)
{
    for (const KoreanLabel& entry : kLabels)
        if (entry.action == action)
            return entry.label;
    return 0;
}

}  // namespace

void RelabelInKorean(WebKitContextMenu* menu)
{
    // The items are copied out first, because the loop inserts into and removes from the very list
    // that WebKit returns.
    std::vector<WebKitContextMenuItem*> items;
    for (GList* item = webkit_context_menu_get_items(menu); item != nullptr; item = item->next)
        items.push_back(static_cast<WebKitContextMenuItem*>(item->data));
    for (std::size_t position = 0; position < items.size(); ++position) {
        WebKitContextMenuItem* item = items[position];
        if (WebKitContextMenu* submenu = webkit_context_menu_item_get_submenu(item))
            RelabelInKorean(submenu);
        const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
        if (const int label = KoreanLabelOf(action); label != 0) {
            // WebKit offers no way to change an item's label, so a new item takes its place.
            // Inserting before removing keeps the order: for A, B, C with B at position 1, the
            // menu becomes A, B', B, C and then A, B', C, so later positions still hold.
            webkit_context_menu_insert(
                menu,
                webkit_context_menu_item_new_from_stock_action_with_label(action, LoadResourceString(label).utf8_str()),
                static_cast<gint>(position));
            // Removal drops the menu's reference, so item must not be used after this.
            webkit_context_menu_remove(menu, item);
        }
    }
}
