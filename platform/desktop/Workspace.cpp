#include "desktop/Workspace.h"

#include <wx/config.h>

#include <algorithm>
#include <utility>

namespace {

constexpr char kWorkspace[] = "/Workspace/";

}  // namespace

CWorkspace CWorkspace::Read(const wxConfigBase& config)
{
    const wxString key = kWorkspace;
    CWorkspace workspace;
    wxRect placement;
    if (config.Read(key + "X", &placement.x) && config.Read(key + "Y", &placement.y) &&
        config.Read(key + "Width", &placement.width) && config.Read(key + "Height", &placement.height))
        workspace.placement = placement;
    workspace.maximized = config.ReadBool(key + "Maximized", false);
    workspace.bars = config.Read(key + "Bars", wxString());
    workspace.statusBar = config.ReadBool(key + "StatusBar", true);
    return workspace;
}

void CWorkspace::Write(wxConfigBase& config) const
{
    const wxString key = kWorkspace;
    config.Write(key + "Maximized", maximized);
    if (placement) {
        config.Write(key + "X", placement->x);
        config.Write(key + "Y", placement->y);
        config.Write(key + "Width", placement->width);
        config.Write(key + "Height", placement->height);
    }
    config.Write(key + "Bars", bars);
    config.Write(key + "StatusBar", statusBar);
}

std::optional<wxRect> CWorkspace::FitToDisplays(wxRect placement, const std::vector<Display>& displays)
{
    constexpr int kFar = 1000000;  // beyond any display, and far from int overflow below
    if (placement.width < 200 || placement.height < 150 || placement.width > 100000 || placement.height > 100000 ||
        placement.x < -kFar || placement.x > kFar || placement.y < -kFar || placement.y > kFar)
        return std::nullopt;
    const wxPoint title = placement.GetPosition() + wxPoint(placement.width / 2, 20);
    const auto display =
        std::find_if(displays.begin(), displays.end(), [&](const Display& d) { return d.bounds.Contains(title); });
    if (display == displays.end())
        return std::nullopt;
    const wxRect& area = display->clientArea;
    // The non-const Intersect would clip the placement itself.
    const wxRect visible = std::as_const(placement).Intersect(area);
    if (visible.width < 100 || visible.height < 50)
        return std::nullopt;
    placement.width = std::min(placement.width, area.width);
    placement.height = std::min(placement.height, area.height);
    placement.x = std::clamp(placement.x, area.x, area.GetRight() - placement.width + 1);
    placement.y = std::clamp(placement.y, area.y, area.GetBottom() - placement.height + 1);
    return placement;
}

wxRect CWorkspace::Centred(const wxSize& size, const wxRect& display)
{
    const wxSize fitted(std::min(size.x, display.width), std::min(size.y, display.height));
    return wxRect(display.GetPosition() + (display.GetSize() - fitted) / 2, fitted);
}
