#include "resources/AppMessageBox.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <wx/msgdlg.h>

namespace {

constexpr std::size_t kLongestRun = 120;

// GTK cannot wrap a run without spaces, such as a long path, and a box wider than 32767
// pixels brings GTK down; the middle of each overlong run gives way to an ellipsis.
wxString WithLongRunsShortened(const wxString& text)
{
    wxString result;
    wxString run;
    auto flush = [&] {
        if (run.length() > kLongestRun)
            run = run.Left(kLongestRun / 2) + wxString::FromUTF8("\xE2\x80\xA6") + run.Right(kLongestRun / 2);
        result += run;
        run.clear();
    };
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            flush();
            result += c;
        } else {
            run += c;
        }
    }
    flush();
    return result;
}

}  // namespace

int AfxMessageBox(const wxString& text, long style, wxWindow* parent)
{
    return AfxMessageBox(text, wxString(), style, parent);
}

int AfxMessageBox(const wxString& headline, const wxString& details, long style, wxWindow* parent)
{
    // A box without an icon of its own gets one, and its answer comes back, as from wxMessageBox.
    if ((style & wxICON_NONE) == 0 && (style & wxICON_MASK) == 0)
        style |= (style & wxYES) != 0 ? wxICON_QUESTION : wxICON_INFORMATION;
    wxMessageDialog box(parent, WithLongRunsShortened(headline), LoadResourceString(AFX_IDS_APP_TITLE), style);
    if (!details.empty())
        box.SetExtendedMessage(WithLongRunsShortened(details));
    switch (box.ShowModal()) {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    case wxID_HELP: return wxHELP;
    default: return wxCANCEL;
    }
}
