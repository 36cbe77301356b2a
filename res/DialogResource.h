#pragma once

#include <cstdint>
#include <vector>

/// One control of a dialog template; positions and sizes in dialog units.
struct DialogControl {
    enum class Kind { Static, Icon, Button };
    Kind kind;
    int id;               ///< IDC_STATIC (-1) for controls nobody addresses
    const wchar_t* text;  ///< label, or null for an icon
    int iconId;           ///< icon resource of an Icon control, else 0
    int x, y, cx, cy;
    std::uint32_t style;  ///< the template's window and control style bits
};

/// A dialog template: placement and size in dialog units, caption and controls in tab order.
struct DialogTemplate {
    int x, y, cx, cy;
    std::uint32_t style;
    const wchar_t* caption;  ///< null for none
    int fontPoints;
    std::vector<DialogControl> controls;
};

/// Dialog template `id` (IDD_ABOUT_DIALOG or IDD_TOP_BAR); null when unknown.
const DialogTemplate* FindDialogResource(int id);

// The style bits the program reads back from templates.
inline constexpr std::uint32_t kWsCaption = 0x00C00000;
inline constexpr std::uint32_t kBsDefPushButton = 0x00000001;
inline constexpr std::uint32_t kSsNoPrefix = 0x00000080;
