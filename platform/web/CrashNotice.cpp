/*
 * Assembles a small HTML page with a heading, a paragraph and a button, taking its wording from
 * string resources.
 */
#include "web/CrashNotice.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <glib.h>

std::string CrashNoticeHtml(const char* url)
{
    const wxString notice = LoadResourceString(IDS_CRASH_NOTICE);
    // The escaped copy is allocated by GLib and must be released with g_free.
    gchar* address = g_markup_escape_text(url, -1);
    std::string html = "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>ORVANTE</title></head>"
                       "<body style=\"font-family:sans-serif;margin:48px\"><h2>";
    // The text before the first line break is the heading and the rest the paragraph, which stays
    // empty without a break.
    html += notice.BeforeFirst('\n').utf8_string();
    html += "</h2><p>";
    html += notice.AfterFirst('\n').utf8_string();
    html += "</p><button id=\"reload\" data-address=\"";
    html += address;
    html += "\" onclick=\"location.replace(this.dataset.address)\">";
    html += LoadResourceString(IDS_CRASH_RELOAD).utf8_string();
    html += "</button></body></html>";
    g_free(address);
    return html;
}
