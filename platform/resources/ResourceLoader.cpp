/*
 * Looks up resources by number and builds strings, menus, toolbars and icons from them. Menus are
 * built recursively from nodes. Toolbars go through ToolbarItems, which pairs commands with
 * images, so that LoadToolBar and SetToolBarInk agree on which image belongs to which button.
 * Icons are decoded from embedded PNG data.
 */
#include "resources/ResourceLoader.h"

#include "res/ImageResource.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "res/ToolbarResource.h"

#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/mstream.h>

#include <optional>
#include <vector>

namespace {

// An empty file or undecodable data gives an image whose IsOk() is false, which the caller has to
// check.
wxImage DecodeImage(const EmbeddedFile& file, wxBitmapType type)
{
    if (file.IsEmpty())
        return {};
    // wx decodes PNG only once its handler is registered. The lookup keeps a second one from being
    // added on later calls; wx owns the handler.
    if (type == wxBITMAP_TYPE_PNG && wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(file.data, file.size);
    return wxImage(stream, type);
}

void AppendItem(wxMenu& menu, const MenuNode& node)
{
    // Check and radio marks both become check items here; nothing in the toolkit then clears the
    // other radio items when one is chosen, so that is left to the program's own updates.
    wxMenuItem* item = menu.Append(node.command, node.text, GetCommandPrompt(node.command),
                                   node.mark == MenuMark::None ? wxITEM_NORMAL : wxITEM_CHECK);
    // A radio group of the toolkit's marks its first item at once; a check item drawn as a
    // radio item starts with none marked, as a run starts with no look chosen. A screen reader
    // calls it what it looks like.
    if (node.mark == MenuMark::Radio) {
        gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item->GetMenuItem()), TRUE);
        atk_object_set_role(gtk_widget_get_accessible(item->GetMenuItem()), ATK_ROLE_RADIO_MENU_ITEM);
    }
}

// Each submenu is built by a recursive call and handed to its parent menu, which then owns it; the
// outermost menu belongs to the caller.
wxMenu* BuildMenu(const std::vector<MenuNode>& nodes)
{
    auto* menu = new wxMenu;
    for (const MenuNode& node : nodes) {
        if (node.IsSeparator())
            menu->AppendSeparator();
        else if (node.IsSubmenu())
            menu->AppendSubMenu(BuildMenu(node.items), node.text);
        else
            AppendItem(*menu, node);
    }
    return menu;
}

// An item of a toolbar resource: a button with its image's source, or a separator (command 0).
struct ToolbarItem {
    int command;
    EmbeddedFile image;
};

// The items of toolbar resource `id` in order; none when the resource has fewer images than
// buttons.
std::optional<std::vector<ToolbarItem>> ToolbarItems(int id)
{
    const std::vector<EmbeddedFile> images = FindToolbarImages(id);
    std::vector<ToolbarItem> items;
    std::size_t image = 0;
    for (const int command : GetToolbarResource(id).items) {
        // Images are stored for buttons only, so the image index moves on only at a nonzero
        // command. Commands 10, 0, 11 with images a, b give (10, a), (0, empty), (11, b); with a
        // alone, the result is nullopt at 11. Surplus images are ignored.
        if (command != 0 && image == images.size())
            return std::nullopt;
        items.push_back({command, command != 0 ? images[image++] : EmbeddedFile{}});
    }
    return items;
}

wxBitmapBundle ToolbarImage(const ToolbarResource& resource, const ToolbarItem& item, IconInk ink, bool enabled)
{
    return CToolbarImage::Load(item.image, wxSize(resource.imageWidth, resource.imageHeight), ink, enabled);
}

}  // namespace

wxString LoadResourceString(int id)
{
    const wchar_t* text = FindResourceString(id);
    return text != nullptr ? wxString(text) : wxString();
}

// The menu bar takes ownership of each menu appended to it. An empty resource gives null rather
// than an empty bar.
wxMenuBar* LoadMenuBar(int id)
{
    const std::vector<MenuNode>& menus = GetMenuResource(id);
    if (menus.empty())
        return nullptr;
    auto* bar = new wxMenuBar;
    for (const MenuNode& menu : menus)
        bar->Append(BuildMenu(menu.items), menu.text);
    return bar;
}

bool LoadToolBar(wxAuiToolBar& toolBar, int id, IconInk ink)
{
    const ToolbarResource& resource = GetToolbarResource(id);
    const std::optional<std::vector<ToolbarItem>> items = ToolbarItems(id);
    // A resource with no items counts as a failure, just like one short of images.
    if (!items || items->empty())
        return false;
    toolBar.SetToolBitmapSize(wxSize(resource.imageWidth, resource.imageHeight));
    for (const ToolbarItem& item : *items) {
        if (item.command == 0) {
            toolBar.AddSeparator();
            continue;
        }
        const wxBitmapBundle enabled = ToolbarImage(resource, item, ink, true);
        // On this failure the buttons added so far stay in toolBar and Realize() is not called.
        if (!enabled.IsOk())
            return false;
        toolBar.AddTool(item.command, wxString(), enabled, ToolbarImage(resource, item, ink, false), wxITEM_NORMAL,
                        GetCommandTooltip(item.command), GetCommandPrompt(item.command), nullptr);
    }
    // Realize() lays out the tools added above; without it they would have no proper place or
    // size.
    return toolBar.Realize();
}

void SetToolBarInk(wxAuiToolBar& toolBar, int id, IconInk ink)
{
    const ToolbarResource& resource = GetToolbarResource(id);
    // When images and buttons do not match, value_or supplies an empty list and no image changes.
    for (const ToolbarItem& item : ToolbarItems(id).value_or(std::vector<ToolbarItem>())) {
        // Separators have no command to look up, and a button no longer in the bar is passed over.
        wxAuiToolBarItem* tool = item.command != 0 ? toolBar.FindTool(item.command) : nullptr;
        if (tool == nullptr)
            continue;
        tool->SetBitmap(ToolbarImage(resource, item, ink, true));
        tool->SetDisabledBitmap(ToolbarImage(resource, item, ink, false));
    }
    // The new images have the same nominal size as the old, so a repaint is enough and the layout
    // stays.
    toolBar.Refresh();
}

wxIconBundle LoadIconBundle(int id)
{
    wxIconBundle bundle;
    for (const EmbeddedFile& file : FindIconResource(id)) {
        const wxImage image = DecodeImage(file, wxBITMAP_TYPE_PNG);
        // An image that cannot be decoded is left out and the others are still added, so the
        // bundle may end up with fewer sizes or none.
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}
