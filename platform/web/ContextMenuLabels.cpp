#include "web/ContextMenuLabels.h"

#include <webkit2/webkit2.h>

#include <vector>

namespace {

struct KoreanLabel {
    WebKitContextMenuAction action;
    const char* label;
};

constexpr KoreanLabel kLabels[] = {
    {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, "뒤로(_B)"},
    {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, "앞으로(_F)"},
    {WEBKIT_CONTEXT_MENU_ACTION_STOP, "중지(_S)"},
    {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, "다시 불러오기(_R)"},
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, "잘라내기(_T)"},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, "복사(_C)"},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, "붙여넣기(_P)"},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT, "일반 텍스트로 붙여넣기(_X)"},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, "삭제(_D)"},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, "모두 선택(_A)"},
    {WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI, "이모지 넣기(_E)"},
    {WEBKIT_CONTEXT_MENU_ACTION_BOLD, "굵게(_B)"},
    {WEBKIT_CONTEXT_MENU_ACTION_ITALIC, "기울임꼴(_I)"},
    {WEBKIT_CONTEXT_MENU_ACTION_UNDERLINE, "밑줄(_U)"},
    {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK, "동영상 내려받기(_V)"},
    {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK, "오디오 내려받기(_U)"},
};

const char* KoreanLabelOf(WebKitContextMenuAction action)
{
    for (const KoreanLabel& entry : kLabels)
        if (entry.action == action)
            return entry.label;
    return nullptr;
}

void Relabel(WebKitContextMenu* menu)
{
    std::vector<WebKitContextMenuItem*> items;
    for (GList* item = webkit_context_menu_get_items(menu); item != nullptr; item = item->next)
        items.push_back(static_cast<WebKitContextMenuItem*>(item->data));
    for (std::size_t position = 0; position < items.size(); ++position) {
        WebKitContextMenuItem* item = items[position];
        if (WebKitContextMenu* submenu = webkit_context_menu_item_get_submenu(item))
            Relabel(submenu);
        const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
        if (const char* label = KoreanLabelOf(action)) {
            webkit_context_menu_insert(menu, webkit_context_menu_item_new_from_stock_action_with_label(action, label),
                                       static_cast<gint>(position));
            webkit_context_menu_remove(menu, item);
        }
    }
}

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer)
{
    Relabel(menu);
    return FALSE;
}

}  // namespace

void ShowKoreanContextMenus(WebKitWebView* view)
{
    g_signal_connect(view, "context-menu", G_CALLBACK(OnContextMenu), nullptr);
}
