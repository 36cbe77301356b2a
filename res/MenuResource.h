#pragma once

#include <vector>

/// The mark a menu item can carry; every item starts without one.
enum class MenuMark {
    None,
    Check,  ///< a check mark, set by the item's update handler
    Radio,  ///< a radio mark, set by the update handler of the item chosen in its group
};

/// One entry of a menu resource: a command item, a separator, or a submenu with its items.
struct MenuNode {
    int command = 0;                 ///< command identifier of an item; 0 for separators and submenus
    const wchar_t* text = nullptr;   ///< null for a separator; mnemonics and "\t" accelerator text included
    std::vector<MenuNode> items;     ///< the submenu's entries; empty for items and separators
    MenuMark mark = MenuMark::None;  ///< the mark the item can carry

    bool IsSeparator() const { return text == nullptr; }
    bool IsSubmenu() const { return !items.empty(); }
};

/// The top-level menus of menu resource `id` (IDR_MAIN_FRAME or IDR_BROWSER_DOC); empty when unknown.
const std::vector<MenuNode>& GetMenuResource(int id);
