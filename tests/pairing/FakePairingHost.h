#pragma once

#include "pairing/EditionPairing.h"
#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"
#include "pairing/ScrollPairing.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FakeView : public IPairedView {
public:
    explicit FakeView(SiteEdition edition) : m_edition(edition) {}

    SiteEdition GetEdition() const override { return m_edition; }
    std::wstring GetLocationURL() const override { return location; }
    void Navigate2(const std::wstring& url) override
    {
        navigations.push_back(url);
        if (onNavigate)
            onNavigate(url);
    }

    PageScroll& GetPageScroll() override { return pageScroll; }
    void ScrollPageTo(double top) override { scrolls.push_back(top); }

    std::vector<std::wstring> navigations;
    PageScroll pageScroll;
    /// Where the view was scrolled to, oldest first.
    std::vector<double> scrolls;
    /// The address of the view's last completion, as its test reports it.
    std::wstring location;
    /// Runs inside Navigate2, as a browser that reports completion synchronously would.
    std::function<void(const std::wstring&)> onNavigate;

private:
    SiteEdition m_edition;
};

// Documents of the one template in creation order; a document without a view holds null. The
// clock moves only when a test moves it.
class FakeHost : public IPairingHost {
public:
    IPairedView* GetFirstView(std::size_t index) const override
    {
        return index < documents.size() ? documents[index].get() : nullptr;
    }
    void SendNewCommand() override
    {
        ++newCommands;
        if (onNew)
            onNew();
    }
    std::chrono::steady_clock::time_point Now() const override { return now; }
    void WakeAfter(std::chrono::milliseconds delay) override { wakeAt = now + delay; }

    FakeView& Add(SiteEdition edition)
    {
        documents.push_back(std::make_unique<FakeView>(edition));
        return *documents.back();
    }

    /// Moves the clock on by `step`, waking `pairing` when it asked to be woken meanwhile.
    void Advance(CEditionPairing& pairing, std::chrono::milliseconds step)
    {
        const auto until = now + step;
        while (wakeAt && *wakeAt <= until) {
            now = std::max(now, *wakeAt);
            wakeAt.reset();
            pairing.OnWake();
        }
        now = until;
    }

    std::vector<std::unique_ptr<FakeView>> documents;
    int newCommands = 0;
    std::function<void()> onNew;
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    std::optional<std::chrono::steady_clock::time_point> wakeAt;
};

/// Reports a completion of `view` at `url` as the view would: its address first.
inline MirrorOutcome Complete(CEditionPairing& pairing, FakeView& view, const std::wstring& url, Mover mover)
{
    view.location = url;
    return pairing.MirrorNavigation(view, url, mover);
}
