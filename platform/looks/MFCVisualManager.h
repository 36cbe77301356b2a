#pragma once

#include "looks/TabArt.h"

#include <memory>
#include <optional>

struct EmbeddedFile;

/// Everything a look decides: the document tabs, and the face, border and text of the bars
/// around them (toolbar, dialog bar, status bar and the docking area).
struct LookColours {
    TabPalette tabs;
    wxColour barFace;
    wxColour barBorder;
    wxColour barText;

    /// Whether the bars' face is dark, so that what is drawn on it stands out in light ink.
    bool HasDarkBars() const;
};

/// Told whenever another look comes into force.
class ILookListener {
public:
    virtual void OnLookChanged(const LookColours& look) = 0;

protected:
    ~ILookListener() = default;
};

/// The application's visual manager, the base one, classic Windows 2000: grey bars and
/// notebook-style tabs. Other looks derive from it; one is in force at a time, and every frame
/// draws with it.
class CMFCVisualManager {
public:
    virtual ~CMFCVisualManager() = default;

    /// The colours and shapes of this look.
    virtual LookColours GetLook() const;

    /// The manager in force: the base manager until another is installed.
    static CMFCVisualManager& GetInstance();
    /// Deletes the manager in force, installs a new one of class T and repaints every frame.
    template <class T> static void SetDefaultManager() { Install(std::make_unique<T>()); }
    static void Install(std::unique_ptr<CMFCVisualManager> manager);

    /// Listeners hear of every manager installed from AddListener until RemoveListener.
    static void AddListener(ILookListener& listener);
    static void RemoveListener(ILookListener& listener);

protected:
    /// Colours from a style resource's "key=#rrggbb" lines over `base`; none when the resource
    /// is missing or holds no colour.
    static std::optional<LookColours> ReadStyleResource(const EmbeddedFile& resource, LookColours base);
};
