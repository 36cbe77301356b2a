#include "desktop/AccessibleApplication.h"

#include <atk/atk.h>
#include <glib.h>

namespace {

const gchar* ApplicationName(AtkObject*) { return g_get_application_name(); }

}  // namespace

void NameAccessibleApplication(const wxString& name)
{
    if (name.empty())
        return;
    g_set_application_name(name.utf8_str());
    // The toolkit's accessible application calls itself by the program name, which must stay the
    // application identifier; its one instance answers with the application name instead.
    if (AtkObject* root = atk_get_root())
        ATK_OBJECT_GET_CLASS(root)->get_name = ApplicationName;
}
