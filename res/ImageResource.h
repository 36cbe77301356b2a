#pragma once

#include "res/EmbeddedFiles.h"

#include <vector>

/// The SVG sources of the button images of toolbar resource `id`, one per button in order;
/// empty when unknown.
std::vector<EmbeddedFile> FindToolbarImages(int id);

/// The PNG images of icon resource `id`, smallest first; empty when unknown.
std::vector<EmbeddedFile> FindIconResource(int id);
