// The main window's menus, the player tree's context menu and the tool bar as
// data: names, captions, shortcut keys, order and separators. The window
// builds its widgets from these tables and dispatches by name, so the order
// and the texts are written once.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zb {

enum class MenuRowKind {
    Item,
    Separator,
    SubMenu,     // opens a sub-menu; the rows up to EndSubMenu belong to it
    EndSubMenu,
    ItemArray,   // `count` items named name + "(" + index + ")", from `first`
};

struct MenuItemRow {
    MenuRowKind kind = MenuRowKind::Item;
    std::string_view name;      // object name; separators may have one
    std::string_view caption;   // "&" marks the access key
    std::string_view shortcut;  // "Ctrl+O", "F2"; empty for none
    bool checkable = false;
    bool hidden = false;        // shown later (history, recent files, custom sites)
    int first = 0;              // ItemArray: first index
    int count = 0;              // ItemArray: number of items
};

struct MenuRow {
    std::string_view name;
    std::string_view caption;
    std::span<const MenuItemRow> items;
};

struct ToolKeyRow {
    std::string_view key;
    std::string_view description;
    std::string_view toolTip;
    bool separatorAfter = false;
};

// The nine menus of the menu bar, left to right.
std::span<const MenuRow> MenuBarTable();

// The player tree's context menu (never shown in the menu bar).
inline constexpr std::string_view kTreeMenuName = "MNU_Treeview";
std::span<const MenuItemRow> TreeMenuItems();

// The 32 tool-bar buttons in their order.
std::span<const ToolKeyRow> ToolBarKeys();

// The object name of item `index` of an item array: "mnuSelect(2)".
std::string ArrayItemName(std::string_view name, int index);

}  // namespace zb
