#pragma once

#include "looks/MFCVisualManager.h"

/// The Office 2003 look: notebook tabs on a blue gradient, blue bars.
class CMFCVisualManagerOffice2003 : public CMFCVisualManager {
public:
    LookColours GetLook() const override;
};
