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
#include <wx/settings.h>

namespace {

wxImage DecodeImage(const EmbeddedFile& file, wxBitmapType type)
{
    if (file.IsEmpty())
        return {};
    if (type == wxBITMAP_TYPE_PNG && wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(file.data, file.size);
    return wxImage(stream, type);
}

void AppendItem(wxMenu& menu, const MenuNode& node)
{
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

}  // namespace

wxString LoadResourceString(int id)
{
    const wchar_t* text = FindResourceString(id);
    return text != nullptr ? wxString(text) : wxString();
}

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

wxBitmap LoadToolbarBitmap(int id)
{
    wxImage image = DecodeImage(FindBitmapResource(id), wxBITMAP_TYPE_BMP);
    if (!image.IsOk())
        return {};
    // Transparent, so that buttons show the bar each look draws; the button face beneath shows
    // wherever transparency is dropped.
    image.SetMaskColour(192, 192, 192);
    image.InitAlpha();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    image.Replace(192, 192, 192, face.Red(), face.Green(), face.Blue());
    return wxBitmap(image);
}

bool LoadToolBar(wxAuiToolBar& toolBar, int id)
{
    const ToolbarResource& resource = GetToolbarResource(id);
    const wxBitmap strip = LoadToolbarBitmap(id);
    if (resource.items.empty() || !strip.IsOk())
        return false;

    const int width = resource.imageWidth;
    const int height = resource.imageHeight;
    toolBar.SetToolBitmapSize(wxSize(width, height));
    int image = 0;
    for (const int command : resource.items) {
        if (command == 0) {
            toolBar.AddSeparator();
            continue;
        }
        const wxRect cell(image++ * width, 0, width, height);
        if (cell.GetRight() >= strip.GetWidth())
            return false;
        toolBar.AddTool(command, wxString(), strip.GetSubBitmap(cell), wxNullBitmap, wxITEM_NORMAL,
                        GetCommandTooltip(command), GetCommandPrompt(command), nullptr);
    }
    return toolBar.Realize();
}

wxIconBundle LoadIconBundle(int id)
{
    wxIconBundle bundle;
    for (const EmbeddedFile& file : FindIconResource(id)) {
        const wxImage image = DecodeImage(file, wxBITMAP_TYPE_PNG);
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}
