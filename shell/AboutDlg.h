#pragma once

#include "resources/ResourceDialog.h"

/// The About box: the application icon, name and version, and one button.
class CAboutDlg : public CResourceDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};
