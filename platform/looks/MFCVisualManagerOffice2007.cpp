/*
 * Takes its colours from a style resource chosen by a style that all managers of this class share.
 * SetStyle changes the style only when its resource is found, and GetLook reads the resource again
 * at each call.
 */
#include "looks/MFCVisualManagerOffice2007.h"

#include "res/EmbeddedFiles.h"

namespace {

// Called without a null check, so a replacement must be a real function.
CMFCVisualManagerOffice2007::ResourceLookup g_lookup = FindEmbeddedFile;

const char* ResourceName(CMFCVisualManagerOffice2007::Style style)
{
    switch (style) {
    case CMFCVisualManagerOffice2007::Office2007_ObsidianBlack: return "BLACK_IDX_OFFICE2007_STYLE";
    case CMFCVisualManagerOffice2007::Office2007_Aqua: return "AQUA_IDX_OFFICE2007_STYLE";
    case CMFCVisualManagerOffice2007::Office2007_Silver: return "SILVER_IDX_OFFICE2007_STYLE";
    // Luna Blue shares the final return, which also serves a value outside the enumeration.
    case CMFCVisualManagerOffice2007::Office2007_LunaBlue: break;
    }
    return "BLUE_IDX_OFFICE2007_STYLE";
}

// Office 2007 draws rounded tabs over a gradient; the style resource gives the colours.
LookColours Office2007Base(LookColours look)
{
    look.tabs.shape = TabShape::Rounded;
    return look;
}

}  // namespace

CMFCVisualManagerOffice2007::Style CMFCVisualManagerOffice2007::m_style = Office2007_LunaBlue;

bool CMFCVisualManagerOffice2007::SetStyle(Style style)
{
    if (g_lookup(ResourceName(style)).IsEmpty())
        return false;
    m_style = style;
    return true;
}

void CMFCVisualManagerOffice2007::SetResourceLookup(ResourceLookup lookup) { g_lookup = lookup; }

LookColours CMFCVisualManagerOffice2007::GetLook() const
{
    const LookColours base = Office2007Base(CMFCVisualManager::GetLook());
    // With no usable resource the look is still complete: base colours with rounded tabs.
    return ReadStyleResource(g_lookup(ResourceName(m_style)), base).value_or(base);
}
