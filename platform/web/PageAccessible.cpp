#include "web/PageAccessible.h"

#include <webkit2/webkit2.h>

#include <initializer_list>

namespace {

using StatesOf = AtkStateSet* (*)(AtkObject*);

// WebKit's own answer, which the view's object class gives up for the one below.
StatesOf g_webKitStates = nullptr;

GQuark ViewKey() { return g_quark_from_static_string("orvante-page-view"); }

// WebKit's states, and those that any usable control has, which WebKit's object leaves out. They
// hold from the first answer, which a reader may ask for as the object is made, before its view is
// known here.
AtkStateSet* PageStates(AtkObject* object)
{
    AtkStateSet* states = g_webKitStates(object);
    if (atk_state_set_contains_state(states, ATK_STATE_DEFUNCT))
        return states;
    for (const AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE})
        atk_state_set_add_state(states, state);
    auto* view = static_cast<GtkWidget*>(g_object_get_qdata(G_OBJECT(object), ViewKey()));
    if (view != nullptr && gtk_widget_has_focus(view))
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

using AccessibleOf = AtkObject* (*)(GtkWidget*);

// WebKit's answer for a view's accessible object, which the view class gives up for the one below.
AccessibleOf g_webKitAccessible = nullptr;

// WebKit's object, answering with the states above before a reader first asks. It goes with its
// view, and says it is defunct from then on.
AtkObject* PageAccessibleOf(GtkWidget* view)
{
    AtkObject* accessible = g_webKitAccessible(view);
    g_object_set_qdata(G_OBJECT(accessible), ViewKey(), view);
    AtkObjectClass* objectClass = ATK_OBJECT_GET_CLASS(accessible);
    if (objectClass->ref_state_set != PageStates) {
        g_webKitStates = objectClass->ref_state_set;
        objectClass->ref_state_set = PageStates;
    }
    return accessible;
}

}  // namespace

void CPageAccessible::AnswerForViews()
{
    auto* viewClass = GTK_WIDGET_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    if (viewClass->get_accessible != PageAccessibleOf) {
        g_webKitAccessible = viewClass->get_accessible;
        viewClass->get_accessible = PageAccessibleOf;
    }
}

// The first view's object is made before its class answers as above, and a reader may hold the
// states it had then: they are told again each time the view takes the keyboard, just before the
// toolkit tells of the focus.
CPageAccessible::CPageAccessible(WebKitWebView* view)
    : m_view(view),
      m_title(view, "notify::title", G_CALLBACK(+[](WebKitWebView*, GParamSpec*, gpointer self) {
                  static_cast<CPageAccessible*>(self)->TellName();
              }),
              this),
      m_focusIn(view, "focus-in-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer) -> gboolean {
                    AtkObject* accessible = gtk_widget_get_accessible(widget);
                    for (const AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE})
                        atk_object_notify_state_change(accessible, state, TRUE);
                    return FALSE;
                }),
                nullptr)
{
}

void CPageAccessible::SetTabName(const wxString& name)
{
    m_tabName = name.utf8_string();
    TellName();
}

// A reader says nothing of an unnamed page, and hears of no later name: a page takes the keyboard
// before its title arrives.
void CPageAccessible::TellName()
{
    const char* title = webkit_web_view_get_title(m_view);
    atk_object_set_name(gtk_widget_get_accessible(GTK_WIDGET(m_view)),
                        title != nullptr && *title != 0 ? title : m_tabName.c_str());
}
