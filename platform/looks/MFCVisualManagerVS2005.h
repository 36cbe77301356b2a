#pragma once

#include "looks/MFCVisualManager.h"

/// The Visual Studio 2005 look: sloping tabs on a darker strip, blue-grey borders.
class CMFCVisualManagerVS2005 : public CMFCVisualManager {
public:
    LookColours GetLook() const override;
};
