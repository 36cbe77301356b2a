/*
 * Ties the About box to its dialog template, IDD_ABOUT_DIALOG.
 */
#include "shell/AboutDlg.h"

#include "res/Resource.h"

CAboutDlg::CAboutDlg(wxWindow* parent) : CResourceDialog(parent, IDD_ABOUT_DIALOG) {}
