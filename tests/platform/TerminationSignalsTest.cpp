#include "desktop/TerminationSignals.h"

#include "GuiTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <csignal>
#include <functional>

namespace {

bool ModalWindowUp()
{
    bool up = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
        up = up || (gtk_window_get_modal(GTK_WINDOW(item->data)) && gtk_widget_get_visible(GTK_WIDGET(item->data)));
    g_list_free(windows);
    return up;
}

// A command opens a modal window and the process is sent a signal while it is up: the window
// is answered Cancel, and the run is ended only once the command has taken that answer.
TEST(TerminationSignals, ASignalCancelsTheModalWindowThenEndsTheRun)
{
    const struct {
        const char* name;
        int signal;
        std::function<int()> show;
        int cancelled;
    } cases[] = {
        {"message box", SIGTERM, [] { return wxMessageBox("Still there?", "ORVANTE", wxYES_NO); }, wxCANCEL},
        {"dialog", SIGHUP,
         [] {
             wxDialog dialog(wxTheApp->GetTopWindow(), wxID_ANY, "ORVANTE");
             return dialog.ShowModal();
         },
         wxID_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int answer = 0;
        int endsAfterTheAnswer = 0, ends = 0;
        CTerminationSignals signals([&] {
            ++ends;
            endsAfterTheAnswer += answer != 0 ? 1 : 0;
            return true;
        });
        wxTimer sender;
        sender.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (ModalWindowUp()) {
                sender.Stop();
                std::raise(c.signal);
            }
        });
        // Polls: the toolkit tells no one when a modal window of its own comes up.
        sender.Start(50);
        wxTheApp->CallAfter([&] { answer = c.show(); });
        ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
        EXPECT_EQ(answer, c.cancelled);
        EXPECT_EQ(endsAfterTheAnswer, ends);
    }
}

}  // namespace
