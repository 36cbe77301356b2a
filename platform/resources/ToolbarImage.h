#pragma once

#include <wx/bmpbndl.h>

struct EmbeddedFile;

/// The ink a toolbar's images are drawn in: dark on a light bar, light on a dark one.
enum class IconInk { Dark, Light };

/// One toolbar button's image, drawn from its SVG source at whatever size the window's scale
/// asks for: as drawn in dark ink, its lightness turned over for light ink, and faded to grey
/// for a disabled button.
class CToolbarImage : public wxBitmapBundleImpl {
public:
    /// A bundle of `svg` drawn in `size` at the default scale; an empty bundle when `svg` is
    /// empty or no image.
    static wxBitmapBundle Load(const EmbeddedFile& svg, const wxSize& size, IconInk ink, bool enabled);

    wxSize GetDefaultSize() const override;
    wxSize GetPreferredBitmapSizeAtScale(double scale) const override;
    wxBitmap GetBitmap(const wxSize& size) override;

private:
    CToolbarImage(const wxBitmapBundle& source, IconInk ink, bool enabled);

    const wxBitmapBundle m_source;
    const IconInk m_ink;
    const bool m_enabled;
    wxBitmap m_drawn;  // the last size asked for, which a toolbar asks for at every repaint
};
