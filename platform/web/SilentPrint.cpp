/*
 * Turns WebKit's asynchronous loading and printing into one blocking call, by iterating the
 * default main context until each has ended.
 */
#include "web/SilentPrint.h"

#include "web/SignalConnection.h"

#include <webkit2/webkit2.h>
#include <wx/string.h>

#include <chrono>

// Runs the main context itself: it is called during start-up, before the event loop runs.
bool PrintWhenLoaded(WebKitWebView* view, const wxString& printer)
{
    // Both stages share this deadline: a load of 45 seconds leaves 15 for printing. If loading
    // uses it all up, the second wait loop is skipped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (webkit_web_view_is_loading(view) && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, TRUE);

    WebKitPrintOperation* operation = webkit_print_operation_new(view);
    GtkPrintSettings* settings = gtk_print_settings_new();
    if (!printer.empty())
        gtk_print_settings_set_printer(settings, printer.utf8_str());
    webkit_print_operation_set_print_settings(operation, settings);
    struct Outcome {
        bool finished = false;
        bool failed = false;
    } outcome;
    {
        // Both connections end with this block, before the operation is released, so no later
        // signal can write to the local outcome.
        const CSignalConnection failed(operation, "failed",
                                       G_CALLBACK(+[](WebKitPrintOperation*, GError*, gpointer data) {
                                           static_cast<Outcome*>(data)->failed = true;
                                       }),
                                       &outcome);
        const CSignalConnection finished(operation, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer data) {
                                             static_cast<Outcome*>(data)->finished = true;
                                         }),
                                         &outcome);
        webkit_print_operation_print(operation);
        // WebKit emits "finished" after "failed" as well, so waiting for it alone covers both
        // endings, and the failed flag tells them apart.
        while (!outcome.finished && std::chrono::steady_clock::now() < deadline)
            g_main_context_iteration(nullptr, TRUE);
    }
    g_object_unref(settings);
    g_object_unref(operation);
    return outcome.finished && !outcome.failed;
}
