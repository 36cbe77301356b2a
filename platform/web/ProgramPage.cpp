/*
 * Builds a small HTML page as one string. The constructor splits the text, WithButton may add a
 * button and returns the same object for chaining, and Html escapes the parts as it joins them,
 * leaving the object unchanged.
 */
#include "web/ProgramPage.h"

#include <glib.h>

namespace {

// Escaped for both text and attribute values: quotes too.
std::string Escaped(const std::string& text)
{
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    std::string result = escaped;
    g_free(escaped);
    return result;
}

std::string Escaped(const wxString& text) { return Escaped(text.utf8_string()); }

}  // namespace

// Only the first line feed splits: of "A\nB\nC" the sentence is "B\nC", and a text without one is
// all headline with an empty sentence.
CProgramPage::CProgramPage(const wxString& text, const std::string& address)
    : m_headline(text.BeforeFirst('\n')),
      m_sentence(text.AfterFirst('\n')),
      m_address(address)
{
}

CProgramPage& CProgramPage::WithButton(const char* id, const wxString& label)
{
    m_buttonId = id;
    m_buttonLabel = label;
    return *this;
}

std::string CProgramPage::Html() const
{
    const std::string address = Escaped(m_address);
    std::string page = "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + Escaped(m_headline) +
                       "</title></head><body style=\"font-family:sans-serif;margin:48px;color:#222\">"
                       "<h2 id=\"headline\">" +
                       Escaped(m_headline) + "</h2><p id=\"sentence\">" + Escaped(m_sentence) +
                       "</p><p id=\"address\" style=\"color:#666;word-break:break-all\">" + address + "</p>";
    // The script reads the address back from the data attribute, so the address is never part of
    // the script and needs no escaping for JavaScript.
    if (!m_buttonId.empty())
        page += "<button id=\"" + Escaped(m_buttonId) + "\" autofocus data-address=\"" + address +
                "\" onclick=\"location.replace(this.dataset.address)\">" + Escaped(m_buttonLabel) + "</button>";
    return page + "</body></html>";
}
