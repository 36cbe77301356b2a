#pragma once

#include "looks/MFCVisualManager.h"

/// The Windows 7 look, read from its style resource: light blue boxes with a blue accent.
class CMFCVisualManagerWindows7 : public CMFCVisualManager {
public:
    LookColours GetLook() const override;
};
