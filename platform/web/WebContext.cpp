#include "web/WebContext.h"

#include "web/DownloadPrompt.h"

#include <webkit2/webkit2.h>

void PrepareWebContext()
{
    static const bool prepared = [] {
        WebKitWebContext* context = webkit_web_context_get_default();
        webkit_web_context_set_sandbox_enabled(context, TRUE);
        AskBeforeEveryDownload(context);
        return true;
    }();
    (void)prepared;
}
