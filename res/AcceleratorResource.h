#pragma once

#include <vector>

/// One accelerator entry in the resource's own terms: modifiers and a Windows virtual-key code.
struct AcceleratorEntry {
    enum Modifier : int { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
    int modifiers;
    int virtualKey;  ///< 'A'..'Z' for letters, or one of the VK_* codes below
    int command;

    static constexpr int VK_BACK = 0x08;
    static constexpr int VK_TAB = 0x09;
    static constexpr int VK_PRIOR = 0x21;
    static constexpr int VK_NEXT = 0x22;
    static constexpr int VK_LEFT = 0x25;
    static constexpr int VK_RIGHT = 0x27;
    static constexpr int VK_INSERT = 0x2D;
    static constexpr int VK_DELETE = 0x2E;
    static constexpr int VK_F5 = 0x74;
    static constexpr int VK_F6 = 0x75;
};

/// The entries of accelerator table `id`, in order; empty when unknown.
const std::vector<AcceleratorEntry>& GetAcceleratorResource(int id);
