#pragma once

#include <wx/string.h>

#include <string>

/// A page of the program's own that a tab shows in place of a web page (the error page, the
/// notice of a lost page): Korean, in one plain look, with a headline, its sentence, the
/// address it stands for and at most one button, which takes the tab to that address. Every
/// text goes in escaped, as text or as an attribute's value: an address is the page's, never
/// markup.
class CProgramPage {
public:
    /// `text` is a string resource's: the headline, a line feed, the sentence.
    CProgramPage(const wxString& text, const std::string& address);

    /// Adds the button `id`, labelled `label`. The program's page is about:blank to WebKit, so
    /// reloading it would only reload that: the button goes to the address instead, in place of
    /// the program's page in the tab's history. It has the page's focus, so that Enter presses it.
    CProgramPage& WithButton(const char* id, const wxString& label);

    std::string Html() const;

private:
    wxString m_headline;
    wxString m_sentence;
    std::string m_address;
    std::string m_buttonId;
    wxString m_buttonLabel;
};
