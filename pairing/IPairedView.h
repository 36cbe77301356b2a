#pragma once

#include "pairing/SiteEdition.h"

#include <string>

struct PageScroll;

/// What the mirroring logic needs of a browser view.
class IPairedView {
public:
    /// The edition the view took at its initial update.
    virtual SiteEdition GetEdition() const = 0;
    /// The address of the last navigation the view completed; empty before its first.
    virtual std::wstring GetLocationURL() const = 0;
    /// Starts a navigation with no flags, target frame, headers or post data; returns at once.
    /// The view may report completions synchronously from inside this call.
    virtual void Navigate2(const std::wstring& url) = 0;
    /// What the scroll pairing keeps of the view's page.
    virtual PageScroll& GetPageScroll() = 0;
    /// Scrolls the page at once so that the top of its view is at `top`, in the page's pixels.
    virtual void ScrollPageTo(double top) = 0;

protected:
    ~IPairedView() = default;
};
