/*
 * Creates the application object that the cast in ShellTestApplication::Get() relies on.
 */
#include "ShellTestApplication.h"

wxApp* CreateTestApplication() { return new ShellTestApplication; }
