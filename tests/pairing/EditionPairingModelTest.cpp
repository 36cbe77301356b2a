// Random sequences of start-up steps, document openings and closings, extra windows and page
// completions, each applied to the pairing logic and to a reference model written straight from
// the decision table; after every step both must agree on the flags, the outcome and every
// navigation request.
#include "pairing/EditionPairing.h"

#include "FakePairingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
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
            {L"https://example.org/?r=" + kKoreanRoot, L"https://example.org/?r=" + kEnglishRoot},
        };
        std::vector<Address> t;
        for (const auto& [korean, english] : pairs) {
            t.push_back({korean, true, english, korean});
            t.push_back({english, true, english, korean});
        }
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

// The reference: flags, and for each document whether it has a first view and of which edition.
struct Model {
    struct Document {
        bool hasView;
        bool korean;
    };
    int mirror = 0, koreanEcho = 0, englishEcho = 0, nextKorean = 1;
    std::vector<Document> documents;
    std::vector<bool> extraViewKorean;

    bool TakeKorean()
    {
        const bool korean = nextKorean == 1;
        nextKorean = 0;
        return korean;
    }

    struct Request {
        std::size_t document;
        std::wstring url;
    };

    // What the decision table says for a completion in a view of `korean` edition.
    MirrorOutcome Complete(bool korean, const std::wstring& url, std::vector<Request>& requests)
    {
        const Address& a = Lookup(url);
        if (mirror == 0 || !a.isEdition)
            return MirrorOutcome::Ignored;
        if ((korean && koreanEcho == 1) || (!korean && englishEcho == 1)) {
            koreanEcho = englishEcho = 0;
            return MirrorOutcome::Echo;
        }
        const std::size_t target = korean ? 1 : 0;
        if (target >= documents.size() || !documents[target].hasView)
            return MirrorOutcome::NoTarget;
        koreanEcho = englishEcho = 1;
        const std::wstring& mapped = korean ? a.fromKorean : a.fromEnglish;
        if (mapped != url)  // the table's addresses differ in more than letter case when rewritten
            requests.push_back({target, mapped});
        return MirrorOutcome::Mirrored;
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
            m_trace << step << ": " << action << "\n";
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

    // Each requested navigation either completes synchronously, inside Navigate2, or later.
    void Watch(FakeView& view)
    {
        view.onNavigate = [this, &view](const std::wstring& url) {
            if (Pick(4) == 0)
                Complete(view, url);
            else
                m_pending.push_back({&view, url});
        };
    }

    void Complete(FakeView& view, const std::wstring& url)
    {
        const MirrorOutcome expected =
            m_model.Complete(view.GetEdition() == SiteEdition::Korean, url, m_expectedRequests);
        const MirrorOutcome actual = m_pairing.MirrorNavigation(view, url);
        if (actual != expected && m_mismatch.empty())
            m_mismatch = "outcome " + std::to_string(static_cast<int>(actual)) + ", model says " +
                         std::to_string(static_cast<int>(expected));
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
        switch (Pick(10)) {
        case 0:
            if (m_secondDue)
                break;
            m_secondDue = true;
            m_model.englishEcho = 1;
            m_host.onNew = [this] { OpenDocument(true); };
            m_pairing.OnSecondEditionDue();
            m_host.onNew = nullptr;
            return "second edition due";
        case 1:
            if (m_armDue)
                break;
            m_armDue = true;
            m_model.mirror = 1;
            m_model.koreanEcho = m_model.englishEcho = 0;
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
        case 6:
        case 7:
            if (!m_pending.empty()) {
                const Completion c = m_pending.front();
                m_pending.pop_front();
                Complete(*c.view, c.url);
                return "requested navigation completes";
            }
            [[fallthrough]];
        default:
            if (FakeView* view = AnyView()) {
                const std::wstring& url = Addresses()[Pick(Addresses().size())].url;
                Complete(*view, url);
                return "user completes a page";
            }
        }
        return "nothing";
    }

    std::string Compare()
    {
        if (!m_mismatch.empty())
            return m_mismatch;
        std::ostringstream wrong;
        if (m_pairing.MirrorEnabled() != m_model.mirror || m_pairing.KoreanEcho() != m_model.koreanEcho ||
            m_pairing.EnglishEcho() != m_model.englishEcho || m_pairing.NextViewKorean() != m_model.nextKorean)
            wrong << "flags " << m_pairing.MirrorEnabled() << m_pairing.KoreanEcho() << m_pairing.EnglishEcho()
                  << m_pairing.NextViewKorean() << ", model " << m_model.mirror << m_model.koreanEcho
                  << m_model.englishEcho << m_model.nextKorean << "; ";
        for (std::size_t i = 0; i < m_host.documents.size(); ++i) {
            const FakeView* view = m_host.documents[i].get();
            if ((view != nullptr) != m_model.documents[i].hasView ||
                (view && (view->GetEdition() == SiteEdition::Korean) != m_model.documents[i].korean))
                wrong << "document " << i << " has the wrong view; ";
        }
        for (std::size_t i = 0; i < m_extraViews.size(); ++i)
            if ((m_extraViews[i]->GetEdition() == SiteEdition::Korean) != m_model.extraViewKorean[i])
                wrong << "extra window " << i << " took the wrong edition; ";

        // Every request the model expects must have reached that document's first view, in order.
        std::vector<std::vector<std::wstring>> actual(m_host.documents.size());
        for (std::size_t i = 0; i < m_host.documents.size(); ++i)
            if (m_host.documents[i])
                actual[i].swap(m_host.documents[i]->navigations);
        for (const auto& v : m_extraViews)
            if (!v->navigations.empty())
                wrong << "a further window of a document was navigated; ";
        std::vector<std::vector<std::wstring>> expected(m_host.documents.size());
        for (const Model::Request& r : m_expectedRequests)
            expected.at(r.document).push_back(r.url);
        m_expectedRequests.clear();
        if (actual != expected)
            wrong << "navigation requests differ from the model; ";
        return wrong.str();
    }

    std::mt19937_64 m_random;
    FakeHost m_host;
    CEditionPairing m_pairing{m_host};
    Model m_model;
    std::vector<std::unique_ptr<FakeView>> m_extraViews;
    std::deque<Completion> m_pending;
    std::vector<Model::Request> m_expectedRequests;
    std::string m_mismatch;
    std::ostringstream m_trace;
    bool m_secondDue = false;
    bool m_armDue = false;
};

TEST(EditionPairingModel, AgreesWithTheDecisionTableOverRandomRuns)
{
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        const std::string wrong = PairingModelRun(seed).Run(60);
        ASSERT_TRUE(wrong.empty()) << "seed " << seed << "\n" << wrong;
    }
}

}  // namespace
