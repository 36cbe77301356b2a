// Loaded by WebKit into each web process of a context whose pages are read in given languages
// (the program's initialization data for that context: the Accept-Language header to send).
// Every request of every page in the process carries that header, whatever the desktop's
// language and whatever WebKit's network process would add for all contexts alike.

#include <webkit2/webkit-web-extension.h>

namespace {

gboolean OnSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer header)
{
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request))
        soup_message_headers_replace(headers, "Accept-Language", static_cast<const char*>(header));
    return FALSE;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer header)
{
    g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), header);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               const GVariant* data)
{
    auto* variant = const_cast<GVariant*>(data);
    if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING))
        return;
    // Kept for as long as the process runs, as are the pages' connections.
    gchar* header = g_variant_dup_string(variant, nullptr);
    g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), header);
}
