#pragma once

#include <cstdint>
#include <vector>

/// A toolbar resource: button image size and the items in order, 0 standing for a separator.
/// The images are those of the same identifier (FindToolbarImages), one per non-separator item,
/// each drawn in imageWidth x imageHeight at the default scale.
struct ToolbarResource {
    std::uint16_t version = 0;
    std::uint16_t imageWidth = 0;
    std::uint16_t imageHeight = 0;
    std::vector<std::uint16_t> items;
};

/// Toolbar resource `id`; empty items when unknown.
const ToolbarResource& GetToolbarResource(int id);
