/*
 * Builds the application object that TestApplication::Get() expects to find in wxTheApp.
 */
#include "TestApplication.h"

wxApp* CreateTestApplication() { return new TestApplication; }
