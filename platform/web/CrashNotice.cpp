#include "web/CrashNotice.h"

#include <glib.h>

std::string CrashNoticeHtml(const char* url)
{
    gchar* address = g_markup_escape_text(url, -1);
    std::string html =
        "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>ORVANTE</title></head>"
        "<body style=\"font-family:sans-serif;margin:48px\"><h2>이 페이지를 표시하던 프로세스가 멈췄습니다.</h2>"
        "<p>다시 불러오면 페이지가 다시 열립니다.</p><button id=\"reload\" data-address=\"";
    html += address;
    html += "\" onclick=\"location.replace(this.dataset.address)\">다시 불러오기</button></body></html>";
    g_free(address);
    return html;
}
