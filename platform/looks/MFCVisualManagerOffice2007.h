#pragma once

#include "looks/MFCVisualManager.h"

struct EmbeddedFile;

/// The Office 2007 look in one of its four colour styles, each read from the style resource
/// named after it.
class CMFCVisualManagerOffice2007 : public CMFCVisualManager {
public:
    enum Style { Office2007_LunaBlue = 0, Office2007_ObsidianBlack = 1, Office2007_Aqua = 2, Office2007_Silver = 3 };

    LookColours GetLook() const override;

    /// Selects the colour style for Office 2007 managers made from now on; false, keeping the
    /// style in force, when the style's resource is missing.
    static bool SetStyle(Style style);
    static Style GetStyle() { return m_style; }

    /// Where style resources are looked up; the program's own embedded files by default.
    using ResourceLookup = EmbeddedFile (*)(const char* name);
    static void SetResourceLookup(ResourceLookup lookup);

private:
    static Style m_style;
};
