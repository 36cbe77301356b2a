#include "resources/ToolbarImage.h"

#include "res/EmbeddedFiles.h"

#include <wx/image.h>

#include <algorithm>

namespace {

// Each channel moves by the same amount, so that hue and saturation stay and the lightness
// (the mean of the largest and smallest channel) becomes its complement: black outlines turn
// white, navy turns light blue, and a drawing made for a light bar reads on a dark one.
void TurnLightnessOver(wxImage& image)
{
    unsigned char* pixel = image.GetData();
    const unsigned char* end = pixel + 3 * image.GetWidth() * image.GetHeight();
    for (; pixel != end; pixel += 3) {
        const int shift = 255 - *std::max_element(pixel, pixel + 3) - *std::min_element(pixel, pixel + 3);
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<unsigned char>(pixel[channel] + shift);
    }
}

// Grey and faint over whatever bar is behind it, light or dark.
void Fade(wxImage& image)
{
    constexpr double kOpacity = 0.4;
    image = image.ConvertToGreyscale();
    if (!image.HasAlpha())
        image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        alpha[i] = static_cast<unsigned char>(alpha[i] * kOpacity);
}

}  // namespace

wxBitmapBundle CToolbarImage::Load(const EmbeddedFile& svg, const wxSize& size, IconInk ink, bool enabled)
{
    if (svg.IsEmpty())
        return {};
    const wxBitmapBundle source = wxBitmapBundle::FromSVG(svg.data, svg.size, size);
    if (!source.IsOk() || !source.GetBitmap(size).IsOk())
        return {};
    return wxBitmapBundle::FromImpl(new CToolbarImage(source, ink, enabled));
}

CToolbarImage::CToolbarImage(const wxBitmapBundle& source, IconInk ink, bool enabled)
    : m_source(source),
      m_ink(ink),
      m_enabled(enabled)
{
}

wxSize CToolbarImage::GetDefaultSize() const { return m_source.GetDefaultSize(); }

wxSize CToolbarImage::GetPreferredBitmapSizeAtScale(double scale) const
{
    return m_source.GetPreferredBitmapSizeAtScale(scale);
}

wxBitmap CToolbarImage::GetBitmap(const wxSize& size)
{
    if (m_drawn.IsOk() && m_drawn.GetSize() == size)
        return m_drawn;
    wxImage image = m_source.GetBitmap(size).ConvertToImage();
    if (!image.IsOk())
        return {};
    if (m_ink == IconInk::Light)
        TurnLightnessOver(image);
    if (!m_enabled)
        Fade(image);
    m_drawn = wxBitmap(image);
    return m_drawn;
}
