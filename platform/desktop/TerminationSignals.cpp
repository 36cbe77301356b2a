#include "desktop/TerminationSignals.h"

#include "desktop/ModalWindows.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include <csignal>

#include <unistd.h>

namespace {

// SIGUSR1 and SIGUSR2 mean nothing to the program, and end it by default without a word.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2};
constexpr guint kRetryMilliseconds = 50;

// wx's own modal dialogs end through wx, so that ShowModal returns Cancel as usual; the dialogs
// GTK runs itself (message boxes, print dialogs) are answered as if their window were closed.
void DismissModalWindows()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    ForEachModalWindow([](GtkWindow* window) {
        if (GTK_IS_DIALOG(window))
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
    });
}

// GLib watches no SIGALRM; an alarm asks to end as SIGTERM does, which it watches.
void OnAlarm(int) { kill(getpid(), SIGTERM); }

}  // namespace

CTerminationSignals::CTerminationSignals(std::function<bool()> end) : m_end(std::move(end))
{
    for (const int signal : kSignals)
        m_sources.push_back(g_unix_signal_add(signal, &CTerminationSignals::OnSignal, this));
    struct sigaction alarm = {};
    alarm.sa_handler = OnAlarm;
    sigemptyset(&alarm.sa_mask);
    alarm.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &alarm, nullptr);
}

CTerminationSignals::~CTerminationSignals()
{
    for (const guint source : m_sources)
        g_source_remove(source);
    if (m_retry != 0)
        g_source_remove(m_retry);
    std::signal(SIGALRM, SIG_DFL);
}

int CTerminationSignals::OnSignal(void* self)
{
    auto* signals = static_cast<CTerminationSignals*>(self);
    DismissModalWindows();
    if (!signals->TryEnd() && signals->m_retry == 0)
        signals->m_retry = g_timeout_add(kRetryMilliseconds, &CTerminationSignals::OnRetry, self);
    return G_SOURCE_CONTINUE;
}

// A modal window may have come up since, as the code a dismissed one returned to goes on.
int CTerminationSignals::OnRetry(void* self)
{
    auto* signals = static_cast<CTerminationSignals*>(self);
    DismissModalWindows();
    if (!signals->TryEnd())
        return G_SOURCE_CONTINUE;
    signals->m_retry = 0;
    return G_SOURCE_REMOVE;
}

bool CTerminationSignals::TryEnd()
{
    // Inside a modal window's loop, or any other nested one, the code that opened it is still
    // under way: the documents it works on must outlive it. A dismissed window stays shown
    // until that code takes its answer.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if ((loop != nullptr && !loop->IsMain()) || g_main_depth() > 1 || IsModalWindowShown())
        return false;
    return m_end();
}
