// Random sequences of start-up steps, document openings and closings, extra windows, page
// completions by the user and by pages, and time passing, each applied to the pairing logic and
// to a reference model of what may be sent where; after every step both must agree on the
// flags, and every navigation request must be one the model allows.
#include "pairing/EditionPairing.h"

#include "FakePairingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

const std::wstring kKoreanRoot = GetEditionRoot(SiteEdition::Korean);
const std::wstring kEnglishRoot = GetEditionRoot(SiteEdition::English);

// Addresses a view may complete, with what rewriting each one from either edition gives. Each
// edition address comes with its counterpart, so every mirrored request stays inside the table.
struct Address {
    std::wstring url;
    bool isEdition;
    std::wstring fromKorean;
    std::wstring fromEnglish;
};

const std::vector<Address>& Addresses()
{
    static const std::vector<Address> table = [] {
        const std::pair<std::wstring, std::wstring> pairs[] = {
            {kKoreanRoot + L"news/", kEnglishRoot + L"news/"},
            {kKoreanRoot + L"game/", kEnglishRoot + L"game/"},
            {kKoreanRoot + L"only-kr/", kEnglishRoot + L"only-kr/"},
            {kKoreanRoot + L"search?back=" + kKoreanRoot, kEnglishRoot + L"search?back=" + kEnglishRoot},
        };
        std::vector<Address> t;
        for (const auto& [korean, english] : pairs) {
            t.push_back({korean, true, english, korean});
            t.push_back({english, true, english, korean});
        }
        // Another site's address that carries a root is not the site's.
        t.push_back({L"https://example.org/?r=" + kKoreanRoot, false, L"", L""});
        t.push_back({L"https://example.org/?r=" + kEnglishRoot, false, L"", L""});
        t.push_back({L"https://example.org/", false, L"", L""});
        t.push_back({L"about:blank", false, L"", L""});
        return t;
    }();
    return table;
}

const Address& Lookup(const std::wstring& url)
{
    for (const Address& a : Addresses())
        if (a.url == url)
            return a;
    throw std::logic_error("address outside the table");
}

// The reference: flags, for each document whether it has a first view and of which edition,
// and for each of the two tabs mirrored into whether a move sent into it is on its way. What may
// be sent into a tab is any rewrite of an address the other side has completed.
struct Model {
    struct Document {
        bool hasView;
        bool korean;
    };
    int mirror = 0, nextKorean = 1;
    int awaited[2] = {0, 0};
    std::chrono::steady_clock::time_point sentAt[2];
    std::set<std::wstring> sendable[2];
    std::vector<Document> documents;
    std::vector<bool> extraViewKorean;

    bool TakeKorean()
    {
        const bool korean = nextKorean == 1;
        nextKorean = 0;
        return korean;
    }

    // A completion in a view of `korean` edition at document position `position` (-1 for none).
    void Complete(bool korean, int position, const std::wstring& url)
    {
        const Address& a = Lookup(url);
        if (mirror == 0)
            return;
        if (position >= 0)
            awaited[position] = 0;
        if (!a.isEdition)
            return;
        sendable[korean ? 1 : 0].insert(korean ? a.fromKorean : a.fromEnglish);
    }

    // Gives up arrivals that have taken too long, as the pairing does when it wakes.
    void Expire(std::chrono::steady_clock::time_point now)
    {
        for (int p = 0; p < 2; ++p)
            if (awaited[p] != 0 && now - sentAt[p] >= CMirrorLane::kArrivalTimeout)
                awaited[p] = 0;
    }
};

struct Completion {
    FakeView* view;
    std::wstring url;
};

class PairingModelRun {
public:
    explicit PairingModelRun(std::uint64_t seed) : m_random(seed) {}

    // Returns a description of the first disagreement, or an empty string.
    std::string Run(int steps)
    {
        for (int step = 0; step < steps; ++step) {
            const std::string action = Step();
            m_trace << step << ": " << action << " [" << m_pairing.KoreanEcho() << m_pairing.EnglishEcho() << "/"
                    << m_model.awaited[0] << m_model.awaited[1] << "]\n";
            if (const std::string wrong = Compare(); !wrong.empty())
                return m_trace.str() + "  -> " + wrong;
        }
        return {};
    }

private:
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    // A document is listed before its view exists; `withView` false leaves it without one.
    void OpenDocument(bool withView)
    {
        if (!withView) {
            m_host.documents.push_back(nullptr);
            m_model.documents.push_back({false, false});
            return;
        }
        const bool korean = m_model.TakeKorean();
        Watch(m_host.Add(m_pairing.TakeNextViewEdition()));
        m_model.documents.push_back({true, korean});
    }

    int PositionOf(const FakeView& view) const
    {
        for (std::size_t i = 0; i < 2 && i < m_host.documents.size(); ++i)
            if (m_host.documents[i].get() == &view)
                return static_cast<int>(i);
        return -1;
    }

    // Every request must go to one of the first two documents' views, which must not have one
    // on its way already, with a rewrite of an address the other side completed. It completes
    // synchronously, inside Navigate2, or later.
    void Watch(FakeView& view)
    {
        view.onNavigate = [this, &view](const std::wstring& url) {
            const int p = PositionOf(view);
            m_trace << "  sent into document " << p << "\n";
            m_model.Expire(m_host.now);  // the pairing gives arrivals up when it wakes, and may send at once
            if (p < 0)
                m_mismatch = "a view that is not mirrored into was navigated";
            else if (m_model.awaited[p] != 0)
                m_mismatch = "a move went into a tab before the one sent earlier arrived";
            else if (m_model.sendable[p].count(url) == 0)
                m_mismatch = "a tab was sent where the other side has not been";
            else if (url == view.location)
                m_mismatch = "a tab was sent where it is";
            if (p >= 0) {
                m_model.awaited[p] = 1;
                m_model.sentAt[p] = m_host.now;
            }
            if (Pick(4) == 0)
                Complete(view, url, Mover::Page);
            else
                m_pending.push_back({&view, url});
        };
    }

    void Complete(FakeView& view, const std::wstring& url, Mover mover)
    {
        m_model.Complete(view.GetEdition() == SiteEdition::Korean, PositionOf(view), url);
        ::Complete(m_pairing, view, url, mover);
        if (Pick(2) == 0)
            m_pairing.OnDocumentComplete(view);
    }

    FakeView* AnyView()
    {
        std::vector<FakeView*> views;
        for (const auto& d : m_host.documents)
            if (d)
                views.push_back(d.get());
        for (const auto& v : m_extraViews)
            views.push_back(v.get());
        return views.empty() ? nullptr : views[Pick(views.size())];
    }

    void ForgetView(const FakeView* view)
    {
        m_pending.erase(
            std::remove_if(m_pending.begin(), m_pending.end(), [view](const Completion& c) { return c.view == view; }),
            m_pending.end());
    }

    std::string Step()
    {
        switch (Pick(12)) {
        case 0:
            if (m_secondDue)
                break;
            m_secondDue = true;
            m_model.awaited[1] = 1;
            m_model.sentAt[1] = m_host.now;
            m_host.onNew = [this] { OpenDocument(true); };
            m_pairing.OnSecondEditionDue();
            m_host.onNew = nullptr;
            return "second edition due";
        case 1:
            if (m_armDue)
                break;
            m_armDue = true;
            m_model.mirror = 1;
            m_model.awaited[0] = m_model.awaited[1] = 0;
            m_pairing.OnMirrorArmDue();
            return "mirror armed";
        case 2:
            if (m_host.documents.size() >= 4)
                break;
            OpenDocument(Pick(4) != 0);
            return "new document";
        case 3:
            for (std::size_t i = 0; i < m_host.documents.size(); ++i)
                if (!m_host.documents[i]) {
                    const bool korean = m_model.TakeKorean();
                    m_host.documents[i] = std::make_unique<FakeView>(m_pairing.TakeNextViewEdition());
                    m_model.documents[i] = {true, korean};
                    Watch(*m_host.documents[i]);
                    return "view attached to document " + std::to_string(i);
                }
            break;
        case 4:
            if (m_host.documents.empty() || Pick(3) != 0)
                break;
            {
                const std::size_t i = Pick(m_host.documents.size());
                ForgetView(m_host.documents[i].get());
                m_host.documents.erase(m_host.documents.begin() + static_cast<std::ptrdiff_t>(i));
                m_model.documents.erase(m_model.documents.begin() + static_cast<std::ptrdiff_t>(i));
                return "document " + std::to_string(i) + " closed";
            }
        case 5:
            if (m_extraViews.size() >= 2 || m_host.documents.empty())
                break;
            m_model.extraViewKorean.push_back(m_model.TakeKorean());
            m_extraViews.push_back(std::make_unique<FakeView>(m_pairing.TakeNextViewEdition()));
            Watch(*m_extraViews.back());
            return "new window";
        case 6: {
            const auto step = std::chrono::milliseconds(Pick(3) == 0 ? 11000 : Pick(700));
            m_host.Advance(m_pairing, step);
            m_model.Expire(m_host.now);
            return "time passes: " + std::to_string(step.count()) + " ms";
        }
        case 7:
        case 8:
            if (!m_pending.empty()) {
                const Completion c = m_pending.front();
                m_pending.pop_front();
                Complete(*c.view, c.url, Mover::Page);
                return "requested navigation completes in document " + std::to_string(PositionOf(*c.view));
            }
            [[fallthrough]];
        default:
            if (FakeView* view = AnyView()) {
                const std::wstring& url = Addresses()[Pick(Addresses().size())].url;
                const Mover mover = Pick(2) == 0 ? Mover::User : Mover::Page;
                Complete(*view, url, mover);
                return std::string(mover == Mover::User ? "user completes " : "a page moves to ") +
                       std::string(url.begin(), url.end()) + " in document " + std::to_string(PositionOf(*view));
            }
        }
        return "nothing";
    }

    std::string Compare()
    {
        if (!m_mismatch.empty())
            return m_mismatch;
        std::ostringstream wrong;
        if (m_pairing.MirrorEnabled() != m_model.mirror || m_pairing.KoreanEcho() != m_model.awaited[0] ||
            m_pairing.EnglishEcho() != m_model.awaited[1] || m_pairing.NextViewKorean() != m_model.nextKorean)
            wrong << "flags " << m_pairing.MirrorEnabled() << m_pairing.KoreanEcho() << m_pairing.EnglishEcho()
                  << m_pairing.NextViewKorean() << ", model " << m_model.mirror << m_model.awaited[0]
                  << m_model.awaited[1] << m_model.nextKorean << "; ";
        for (std::size_t i = 0; i < m_host.documents.size(); ++i) {
            const FakeView* view = m_host.documents[i].get();
            if ((view != nullptr) != m_model.documents[i].hasView ||
                (view && (view->GetEdition() == SiteEdition::Korean) != m_model.documents[i].korean))
                wrong << "document " << i << " has the wrong view; ";
        }
        for (std::size_t i = 0; i < m_extraViews.size(); ++i)
            if ((m_extraViews[i]->GetEdition() == SiteEdition::Korean) != m_model.extraViewKorean[i])
                wrong << "extra window " << i << " took the wrong edition; ";
        return wrong.str();
    }

    std::mt19937_64 m_random;
    FakeHost m_host;
    CEditionPairing m_pairing{m_host};
    Model m_model;
    std::vector<std::unique_ptr<FakeView>> m_extraViews;
    std::deque<Completion> m_pending;
    std::string m_mismatch;
    std::ostringstream m_trace;
    bool m_secondDue = false;
    bool m_armDue = false;
};

TEST(EditionPairingModel, AgreesWithTheRulesOverRandomRuns)
{
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        const std::string wrong = PairingModelRun(seed).Run(80);
        ASSERT_TRUE(wrong.empty()) << "seed " << seed << "\n" << wrong;
    }
}

}  // namespace
