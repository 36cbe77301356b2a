/*
 * Carries the main window's state between the profile and a CWorkspace, and fits a stored
 * placement to the displays present now. Reading can change the config, since flags and placements
 * that fail their checks are deleted on the way. A placement passes through FitToDisplays before a
 * caller sees it; Centred gives callers a rectangle when there is none.
 */
#include "desktop/Workspace.h"

#include <wx/config.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr char kWorkspace[] = "/Workspace/";
// The order matters: ReadPlacement takes the values by index as x, y, width and height.
constexpr const char* kPlacementKeys[] = {"X", "Y", "Width", "Height"};
// Beyond any display, and far from int overflow in the fitting.
constexpr long kFar = 1000000;

// A flag as wx writes it, 0 or 1; anything else is dropped from `config`.
bool ReadFlag(wxConfigBase& config, const wxString& key, bool fallback)
{
    long value = 0;
    if (config.Read(key, &value) && (value == 0 || value == 1))
        return value == 1;
    // Passing false keeps the group even when its last entry goes.
    config.DeleteEntry(key, false);
    return fallback;
}

std::optional<wxRect> ReadPlacement(wxConfigBase& config, const std::vector<CWorkspace::Display>& displays)
{
    long values[std::size(kPlacementKeys)] = {};
    bool numbers = true;
    // The first missing or out-of-range number stops further reads; the range check also makes the
    // later casts to int lossless.
    for (std::size_t i = 0; i < std::size(kPlacementKeys); ++i)
        numbers = numbers && config.Read(kWorkspace + wxString(kPlacementKeys[i]), &values[i]) && values[i] >= -kFar &&
                  values[i] <= kFar;
    const std::optional<wxRect> placement =
        numbers ? CWorkspace::FitToDisplays(wxRect(static_cast<int>(values[0]), static_cast<int>(values[1]),
                                                   static_cast<int>(values[2]), static_cast<int>(values[3])),
                                            displays)
                : std::nullopt;
    // The four entries stand or fall together, so no partial placement stays behind.
    if (!placement)
        for (const char* key : kPlacementKeys)
            config.DeleteEntry(kWorkspace + wxString(key), false);
    return placement;
}

}  // namespace

CWorkspace CWorkspace::Read(wxConfigBase& config, const std::vector<Display>& displays)
{
    const wxString key = kWorkspace;
    CWorkspace workspace;
    workspace.placement = ReadPlacement(config, displays);
    workspace.maximized = ReadFlag(config, key + "Maximized", false);
    // Taken unchecked; LoadWorkspace in the frame looks for each band's name before using it.
    workspace.bars = config.Read(key + "Bars", wxString());
    workspace.statusBar = ReadFlag(config, key + "StatusBar", true);
    workspace.sideBySide = ReadFlag(config, key + "SideBySide", false);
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
    } else {
        // Left in place, old numbers would come back as a placement on the next read.
        for (const char* name : kPlacementKeys)
            config.DeleteEntry(key + name, false);
    }
    config.Write(key + "Bars", bars);
    config.Write(key + "StatusBar", statusBar);
    config.Write(key + "SideBySide", sideBySide);
}

std::optional<wxRect> CWorkspace::FitToDisplays(wxRect placement, const std::vector<Display>& displays)
{
    if (placement.width < 200 || placement.height < 150 || placement.width > 100000 || placement.height > 100000 ||
        placement.x < -kFar || placement.x > kFar || placement.y < -kFar || placement.y > kFar)
        return std::nullopt;
    // A window at 100,50 that is 1100 wide is looked up by the point 650,70.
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
    // Shrinking comes before clamping: a window larger than the area would give std::clamp an
    // upper bound below its lower one.
    placement.width = std::min(placement.width, area.width);
    placement.height = std::min(placement.height, area.height);
    // GetRight is the last pixel inside, hence the 1: in an area 1920 wide from 0, a window 1100
    // wide gets x up to 820.
    placement.x = std::clamp(placement.x, area.x, area.GetRight() - placement.width + 1);
    placement.y = std::clamp(placement.y, area.y, area.GetBottom() - placement.height + 1);
    return placement;
}

wxRect CWorkspace::Centred(const wxSize& size, const wxRect& display)
{
    // For 1100x800 on 1920x1080 at 0,0 the result starts at 410,140.
    const wxSize fitted(std::min(size.x, display.width), std::min(size.y, display.height));
    return wxRect(display.GetPosition() + (display.GetSize() - fitted) / 2, fitted);
}
