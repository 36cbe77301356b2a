/*
 * Counts what WebKit does with downloads by hooking two signals for every emission in the process,
 * so no tab or context has to be registered. The "download-started" hook adds an entry to the
 * shared state and connects two handlers to that download, which later set its flags; the
 * "decide-policy" hook adds the address of each response. The query methods count matching
 * entries, and WaitUntilFinished waits on those counts. A download started before the watcher was
 * built is not recorded.
 */
#include "DownloadWatcher.h"

#include "GuiTest.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <vector>

// Both lists only grow, so a download's index stays right as long as the state lives, and repeated
// requests for one address count separately.
struct DownloadWatcher::State {
    struct Download {
        std::string uri;
        bool failed = false;
        bool finished = false;
    };
    std::vector<Download> downloads;
    std::vector<std::string> decided;  // the addresses of the responses decided on

    // An empty `part` is found at position 0 of any address, so it matches every download, even
    // one recorded without an address.
    template <typename Test> int Count(const std::string& part, Test test) const
    {
        int count = 0;
        for (const Download& d : downloads)
            count += d.uri.find(part) != std::string::npos && test(d) ? 1 : 0;
        return count;
    }
};

namespace {

// What a download's handlers hold: the watcher's state, which outlives the watcher if need be,
// and the download's place in it.
struct Entry {
    std::shared_ptr<DownloadWatcher::State> state;
    std::size_t index;
};

void OnFailed(WebKitDownload*, GError*, gpointer data)
{
    auto* entry = static_cast<Entry*>(data);
    entry->state->downloads[entry->index].failed = true;
}

void OnFinished(WebKitDownload*, gpointer data)
{
    auto* entry = static_cast<Entry*>(data);
    entry->state->downloads[entry->index].finished = true;
}

void Forget(gpointer data, GClosure*) { delete static_cast<Entry*>(data); }

// Seen in every web context: each edition's tabs have their own.
gboolean OnStarted(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
{
    if (count < 2)
        return TRUE;
    auto* download = WEBKIT_DOWNLOAD(g_value_get_object(&values[1]));
    auto& state = *static_cast<std::shared_ptr<DownloadWatcher::State>*>(data);
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    state->downloads.push_back({uri != nullptr ? uri : ""});
    // An index rather than a pointer, since a later push_back may move the elements.
    const std::size_t index = state->downloads.size() - 1;
    // Each connection gets an Entry of its own because Forget deletes it with that connection's
    // closure; one shared by both would be deleted twice.
    g_signal_connect_data(download, "failed", G_CALLBACK(OnFailed), new Entry{state, index}, Forget, GConnectFlags(0));
    g_signal_connect_data(download, "finished", G_CALLBACK(OnFinished), new Entry{state, index}, Forget,
                          GConnectFlags(0));
    return TRUE;  // stays connected
}

// Drops the hook's own share when the hook is removed; entries of downloads still connected keep
// the state alive.
void ForgetState(gpointer data) { delete static_cast<std::shared_ptr<DownloadWatcher::State>*>(data); }

// Seen as the decision is asked for, ahead of the handlers: the program decides within the
// same emission, so the decision has been made once the emission has returned.
gboolean OnDecide(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
{
    // The values are the view, the decision and its type.
    if (count < 3 ||
        static_cast<WebKitPolicyDecisionType>(g_value_get_enum(&values[2])) != WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return TRUE;
    auto* decision = WEBKIT_RESPONSE_POLICY_DECISION(g_value_get_object(&values[1]));
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
    static_cast<DownloadWatcher::State*>(data)->decided.emplace_back(uri != nullptr ? uri : "");
    return TRUE;  // stays connected
}

}  // namespace

DownloadWatcher::DownloadWatcher()
    : m_state(std::make_shared<State>()),
      m_startedSignal(g_signal_lookup("download-started", WEBKIT_TYPE_WEB_CONTEXT)),
      m_startedHook(
          g_signal_add_emission_hook(m_startedSignal, 0, OnStarted, new std::shared_ptr<State>(m_state), ForgetState)),
      m_decideSignal(g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW)),
      m_decideHook(g_signal_add_emission_hook(m_decideSignal, 0, OnDecide, m_state.get(), nullptr))
{
}

DownloadWatcher::~DownloadWatcher()
{
    // This hook holds a bare pointer to the state, so it has to go before m_state is released.
    g_signal_remove_emission_hook(m_decideSignal, m_decideHook);
    g_signal_remove_emission_hook(m_startedSignal, m_startedHook);
}

int DownloadWatcher::Decided(const std::string& part) const
{
    return static_cast<int>(std::count_if(m_state->decided.begin(), m_state->decided.end(),
                                          [&](const std::string& uri) { return uri.find(part) != std::string::npos; }));
}

int DownloadWatcher::Started(const std::string& part) const
{
    return m_state->Count(part, [](const State::Download&) { return true; });
}

int DownloadWatcher::Finished(const std::string& part) const
{
    return m_state->Count(part, [](const State::Download& d) { return d.finished; });
}

int DownloadWatcher::Failed(const std::string& part) const
{
    return m_state->Count(part, [](const State::Download& d) { return d.failed; });
}

// With a count of 1, two matching downloads started and one finished, 2 >= 1 holds but 1 == 2 does
// not, so the wait goes on. A count of 0 is met at once when nothing matching has started.
bool DownloadWatcher::WaitUntilFinished(int count, const std::string& part, std::chrono::milliseconds timeout) const
{
    const bool done = WaitUntil(
        [&] {
            const int started = Started(part);
            return started >= count && Finished(part) == started;
        },
        timeout);
    Drain();
    return done;
}
