#pragma once

#include "looks/MFCVisualManager.h"

/// The Office XP look: flat boxes on a light strip, pale tabs, thin grey borders.
class CMFCVisualManagerOfficeXP : public CMFCVisualManager {
public:
    LookColours GetLook() const override;
};
