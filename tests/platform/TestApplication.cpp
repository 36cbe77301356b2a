/*
 * Gives the tests a plain wxApp to run under.
 */
#include <wx/app.h>

wxApp* CreateTestApplication() { return new wxApp; }
