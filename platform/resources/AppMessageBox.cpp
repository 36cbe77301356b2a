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
    return wxMessageBox(WithLongRunsShortened(text), LoadResourceString(AFX_IDS_APP_TITLE), style, parent);
}
