#pragma once

#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakeView : public IPairedView {
public:
    explicit FakeView(SiteEdition edition) : m_edition(edition) {}

    SiteEdition GetEdition() const override { return m_edition; }
    void Navigate2(const std::wstring& url) override
    {
        navigations.push_back(url);
        if (onNavigate)
            onNavigate(url);
    }

    std::vector<std::wstring> navigations;
    /// Runs inside Navigate2, as a browser that reports completion synchronously would.
    std::function<void(const std::wstring&)> onNavigate;

private:
    SiteEdition m_edition;
};

// Documents of the one template in creation order; a document without a view holds null.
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

    FakeView& Add(SiteEdition edition)
    {
        documents.push_back(std::make_unique<FakeView>(edition));
        return *documents.back();
    }

    std::vector<std::unique_ptr<FakeView>> documents;
    int newCommands = 0;
    std::function<void()> onNew;
};
