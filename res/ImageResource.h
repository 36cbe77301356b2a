#pragma once

#include "res/EmbeddedFiles.h"

#include <vector>

/// The device-independent bitmap file of bitmap resource `id`; empty when unknown.
EmbeddedFile FindBitmapResource(int id);

/// The PNG images of icon resource `id`, smallest first; empty when unknown.
std::vector<EmbeddedFile> FindIconResource(int id);
