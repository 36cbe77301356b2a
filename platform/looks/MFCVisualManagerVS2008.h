#pragma once

#include "looks/MFCVisualManager.h"

/// The Visual Studio 2008 look: sloping tabs on a blue strip with a gradient.
class CMFCVisualManagerVS2008 : public CMFCVisualManager {
public:
    LookColours GetLook() const override;
};
