/*
 * Polls a web view for the state of its editing commands and caches the replies, so that menu code
 * can read them without blocking. Refresh sends one round of asynchronous questions, each carrying
 * a heap-allocated Question that says which slot its reply fills. The callbacks turn WebKit's
 * result into a bool and pass it to Record, which stores it. IsEnabled reads only the cache, so an
 * older answer stands until its replacement arrives.
 */
#include "web/EditingCommandState.h"

#include <webkit2/webkit2.h>

#include <array>

namespace {

// Indexed by CEditingCommandState::Command, so the order must match that enum.
constexpr const char* kCommands[] = {WEBKIT_EDITING_COMMAND_CUT, WEBKIT_EDITING_COMMAND_COPY,
                                     WEBKIT_EDITING_COMMAND_PASTE};

// The menus and the toolbar update at every idle time; the page need not be asked as often.
constexpr std::chrono::milliseconds kRefreshInterval(250);

}  // namespace

// Answers are kept per command, plus whether the main frame has text selected.
constexpr std::size_t kSelection = CEditingCommandState::CommandCount;

// Run in a world of its own, so that nothing the page defines can change the answer.
constexpr char kSelectionScript[] = "!window.getSelection().isCollapsed";
constexpr char kScriptWorld[] = "orvante-editing";

struct CEditingCommandState::Answers {
    // One slot per command, then the selection's at index 3 (kSelection).
    std::array<bool, CommandCount + 1> enabled{};
    int pending = 0;
    std::chrono::steady_clock::time_point asked{};
};

namespace {

struct Question {
    std::weak_ptr<CEditingCommandState::Answers> answers;
    std::size_t command;
};

void Record(gpointer data, bool yes)
{
    // Takes ownership, so the question is freed even when its answer is dropped.
    const std::unique_ptr<Question> question(static_cast<Question*>(data));
    // The lock fails once the CEditingCommandState has been destroyed; the late answer is then
    // ignored.
    if (auto answers = question->answers.lock()) {
        answers->enabled[question->command] = yes;
        --answers->pending;
    }
}

void OnCommandAnswer(GObject* source, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    const gboolean can = webkit_web_view_can_execute_editing_command_finish(WEBKIT_WEB_VIEW(source), result, &error);
    // A failed query counts as unavailable.
    Record(data, error == nullptr && can);
    g_clear_error(&error);
}

void OnSelectionAnswer(GObject* source, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    Record(data, value != nullptr && jsc_value_to_boolean(value));
    g_clear_error(&error);
    if (value != nullptr)
        g_object_unref(value);
}

}  // namespace

CEditingCommandState::CEditingCommandState() : m_answers(std::make_shared<Answers>()) {}

void CEditingCommandState::Refresh(void* webView)
{
    const auto now = std::chrono::steady_clock::now();
    if (webView == nullptr || m_answers->pending > 0 || now - m_answers->asked < kRefreshInterval)
        return;
    m_answers->asked = now;
    // Three commands and the selection make 4; Record counts each reply down, and no new round
    // starts before 0.
    m_answers->pending = CommandCount + 1;
    for (std::size_t command = 0; command < CommandCount; ++command)
        webkit_web_view_can_execute_editing_command(WEBKIT_WEB_VIEW(webView), kCommands[command], nullptr,
                                                    OnCommandAnswer, new Question{m_answers, command});
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(webView), kSelectionScript, -1, kScriptWorld, nullptr, nullptr,
                                        OnSelectionAnswer, new Question{m_answers, kSelection});
}

void CEditingCommandState::Invalidate() { m_answers->asked = {}; }

bool CEditingCommandState::IsEnabled(Command command) const
{
    // With enabled at {true, true, true, false}, Cut and Paste are available but Copy is not.
    return m_answers->enabled[command] && (command != Copy || m_answers->enabled[kSelection]);
}
