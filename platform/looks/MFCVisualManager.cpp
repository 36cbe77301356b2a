/*
 * Holds the one look in force and tells listeners when it changes. Install replaces the manager,
 * then passes the new one's colours to the listeners in the order they were added. AddListener
 * calls nobody, so a new listener has to fetch its first colours through GetInstance.
 * ReadStyleResource lays a text resource's colours over a base look.
 */
#include "looks/MFCVisualManager.h"

#include "looks/Contrast.h"
#include "res/EmbeddedFiles.h"

#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

namespace {

std::unique_ptr<CMFCVisualManager>& Current()
{
    // Built on first use, so code running during another file's static initialisation finds it
    // constructed.
    static std::unique_ptr<CMFCVisualManager> manager;
    return manager;
}

std::vector<ILookListener*>& Listeners()
{
    // Plain pointers, not owned: a listener must be removed before it is destroyed, or the next
    // Install calls through a dangling pointer.
    static std::vector<ILookListener*> listeners;
    return listeners;
}

}  // namespace

bool LookColours::HasDarkBars() const
{
    // The luminance on which black and white stand out equally: (1 + 0.05) / (L + 0.05) equals
    // (L + 0.05) / (0 + 0.05).
    constexpr double kEven = 0.179;
    // A grey of 117 (luminance about 0.178) counts as dark, one of 118 (about 0.181) as light.
    return RelativeLuminance(barFace) < kEven;
}

LookColours CMFCVisualManager::GetLook() const
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    // The same face at both ends keeps the strip flat, and the invalid accent leaves the active
    // tab without one.
    TabPalette tabs{face,
                    face,
                    shadow,
                    text,
                    wxColour(),
                    {{148, 175, 230},
                     {255, 219, 117},
                     {189, 205, 159},
                     {240, 158, 159},
                     {186, 166, 225},
                     {154, 191, 180},
                     {247, 182, 131},
                     {216, 171, 192}},
                    TabShape::Slanted};
    return {tabs, face, shadow, text};
}

CMFCVisualManager& CMFCVisualManager::GetInstance()
{
    if (!Current())
        Current() = std::make_unique<CMFCVisualManager>();
    return *Current();
}

void CMFCVisualManager::Install(std::unique_ptr<CMFCVisualManager> manager)
{
    Current() = std::move(manager);
    // The new manager is already in place here. OnLookChanged must not add or remove listeners,
    // since this loop walks the live vector.
    for (ILookListener* listener : Listeners())
        listener->OnLookChanged(Current()->GetLook());
}

void CMFCVisualManager::AddListener(ILookListener& listener) { Listeners().push_back(&listener); }

void CMFCVisualManager::RemoveListener(ILookListener& listener)
{
    std::vector<ILookListener*>& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

std::optional<LookColours> CMFCVisualManager::ReadStyleResource(const EmbeddedFile& resource, LookColours look)
{
    if (resource.IsEmpty())
        return std::nullopt;
    bool any = false;
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(resource.data), resource.size);
    for (const wxString& line : wxStringTokenize(text, "\n")) {
        if (line.StartsWith("#") || !line.Contains("="))
            continue;
        // Trimming both ends also drops the carriage return of a CRLF line.
        const wxString key = line.BeforeFirst('=').Trim().Trim(false);
        const wxString value = line.AfterFirst('=').Trim().Trim(false);
        if (key == "tabs") {
            // The line replaces the base's list instead of adding to it: two colours here leave
            // the tabs alternating between two.
            look.tabs.tabColours.clear();
            for (const wxString& colour : wxStringTokenize(value, " "))
                look.tabs.tabColours.emplace_back(colour);
            any = true;
            continue;
        }
        const wxColour colour(value);
        // A value that does not parse leaves the base's colour standing.
        if (!colour.IsOk())
            continue;
        any = true;
        if (key == "strip-top")
            look.tabs.background = colour;
        else if (key == "strip-bottom")
            look.tabs.backgroundBottom = colour;
        else if (key == "face")
            look.barFace = colour;
        else if (key == "border")
            look.tabs.border = look.barBorder = colour;
        else if (key == "text")
            look.tabs.text = look.barText = colour;
        else if (key == "active-accent")
            look.tabs.activeAccent = colour;
    }
    if (!any)
        return std::nullopt;
    return look;
}
