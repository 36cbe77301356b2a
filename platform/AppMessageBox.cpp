/*
 * Loads the caption from the string resources on each call and returns wxMessageBox's answer.
 */
#include "platform/AppMessageBox.h"

#include "platform/ResourceLoader.h"
#include "res/Resource.h"

#include <wx/msgdlg.h>

int AfxMessageBox(const wxString& text, long style, wxWindow* parent)
{
    return wxMessageBox(text, LoadResourceString(AFX_IDS_APP_TITLE), style, parent);
}
