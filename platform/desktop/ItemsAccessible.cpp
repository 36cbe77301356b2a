#include "desktop/ItemsAccessible.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RoleRow {
    AccessibleRole role;
    AtkRole atk;
    const char* action;  // the one action of such an item, or none
};
constexpr RoleRow kRoles[] = {
    {AccessibleRole::PageTabList, ATK_ROLE_PAGE_TAB_LIST, nullptr},
    {AccessibleRole::PageTab, ATK_ROLE_PAGE_TAB, "switch"},
    {AccessibleRole::ToolBar, ATK_ROLE_TOOL_BAR, nullptr},
    {AccessibleRole::PushButton, ATK_ROLE_PUSH_BUTTON, "click"},
    {AccessibleRole::StatusBar, ATK_ROLE_STATUSBAR, nullptr},
    {AccessibleRole::Label, ATK_ROLE_LABEL, nullptr},
};

const RoleRow& RowOf(AccessibleRole role)
{
    return *std::find_if(std::begin(kRoles), std::end(kRoles), [role](const RoleRow& row) { return row.role == role; });
}

// An item as readers were last told of it; ATK hands out its texts as UTF-8 that it does not free.
struct Told {
    AccessibleItem item;
    std::string name;
    std::string description;
};

Told Tell(const AccessibleItem& item) { return {item, item.name.utf8_string(), item.description.utf8_string()}; }

// Everything is answered from what was read at the last idle time: a reader's question can come
// while the control is being taken down, when it can no longer be asked.
struct Items {
    std::unique_ptr<IAccessibleItems> source;
    std::string name;
    std::vector<Told> told;
    std::vector<AtkObject*> children;  // one reference each
};

struct ItemsAccessible {
    GtkWidgetAccessible parent;
    Items* items;
};
struct ItemsAccessibleClass {
    GtkWidgetAccessibleClass parent;
};

struct ItemAccessible {
    AtkObject parent;
    ItemsAccessible* container;  // none once the control has gone
    std::size_t index;
};
struct ItemAccessibleClass {
    AtkObjectClass parent;
};

// Where a widget keeps the accessible object given to it here, with a reference of its own.
GQuark AccessibleKey() { return g_quark_from_static_string("orvante-items-accessible"); }

}  // namespace

static void orvante_items_component_init(AtkComponentIface* iface);
static void orvante_items_selection_init(AtkSelectionIface* iface);
static void orvante_item_component_init(AtkComponentIface* iface);
static void orvante_item_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(ItemsAccessible, orvante_items_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, orvante_items_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, orvante_items_selection_init))
G_DEFINE_TYPE_WITH_CODE(ItemAccessible, orvante_item_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, orvante_item_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, orvante_item_action_init))

namespace {

ItemsAccessible* ItemsOf(GtkWidget* widget)
{
    gpointer accessible = g_object_get_qdata(G_OBJECT(widget), AccessibleKey());
    return G_TYPE_CHECK_INSTANCE_TYPE(accessible, orvante_items_accessible_get_type())
               ? static_cast<ItemsAccessible*>(accessible)
               : nullptr;
}

const Told* ToldOf(AtkObject* object)
{
    const auto* item = reinterpret_cast<ItemAccessible*>(object);
    if (item->container == nullptr || item->container->items == nullptr)
        return nullptr;
    const std::vector<Told>& told = item->container->items->told;
    return item->index < told.size() ? &told[item->index] : nullptr;
}

AtkObject* NewItem(ItemsAccessible* container, std::size_t index, AccessibleRole role)
{
    auto* item = static_cast<ItemAccessible*>(g_object_new(orvante_item_accessible_get_type(), nullptr));
    item->container = container;
    item->index = index;
    atk_object_set_role(ATK_OBJECT(item), RowOf(role).atk);
    return ATK_OBJECT(item);
}

void Orphan(AtkObject* child)
{
    reinterpret_cast<ItemAccessible*>(child)->container = nullptr;
    atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(child);
}

void TellStates(AtkObject* child, const AccessibleItem& before, const AccessibleItem& now)
{
    const struct {
        bool was, is;
        AtkState state;
    } changes[] = {
        {before.shown, now.shown, ATK_STATE_VISIBLE},
        {before.shown, now.shown, ATK_STATE_SHOWING},
        {before.enabled, now.enabled, ATK_STATE_ENABLED},
        {before.enabled, now.enabled, ATK_STATE_SENSITIVE},
        {before.selectable, now.selectable, ATK_STATE_SELECTABLE},
        {before.selected, now.selected, ATK_STATE_SELECTED},
    };
    for (const auto& change : changes)
        if (change.was != change.is)
            atk_object_notify_state_change(child, change.state, change.is);
}

// Readers follow a list's selection through the list: the tab now selected is what they say as
// the selection moves, and what they say of the strip as it takes the keyboard. Told while the
// keyboard is elsewhere, they would move their focus to the tab and leave the keyboard's.
void Refresh(ItemsAccessible* self)
{
    Items& items = *self->items;
    std::string name = items.source->GetName().utf8_string();
    if (name != items.name) {
        items.name = std::move(name);
        g_object_notify(G_OBJECT(self), "accessible-name");
    }
    const std::vector<AccessibleItem> now = items.source->GetItems();
    while (items.children.size() > now.size()) {
        AtkObject* child = items.children.back();
        items.children.pop_back();
        items.told.pop_back();
        g_signal_emit_by_name(self, "children-changed::remove", static_cast<guint>(items.children.size()), child);
        Orphan(child);
    }
    bool selectionChanged = false;
    for (std::size_t i = 0; i < items.told.size(); ++i) {
        const Told before = std::exchange(items.told[i], Tell(now[i]));
        AtkObject* child = items.children[i];
        if (before.item.role != now[i].role)
            atk_object_set_role(child, RowOf(now[i].role).atk);
        if (before.name != items.told[i].name)
            g_object_notify(G_OBJECT(child), "accessible-name");
        if (before.description != items.told[i].description)
            g_object_notify(G_OBJECT(child), "accessible-description");
        TellStates(child, before.item, now[i]);
        selectionChanged = selectionChanged || before.item.selected != now[i].selected;
    }
    for (std::size_t i = items.told.size(); i < now.size(); ++i) {
        items.told.push_back(Tell(now[i]));
        items.children.push_back(NewItem(self, i, now[i].role));
        g_signal_emit_by_name(self, "children-changed::add", static_cast<guint>(i), items.children.back());
        selectionChanged = selectionChanged || now[i].selected;
    }
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(self));
    if (selectionChanged && widget != nullptr && gtk_widget_has_focus(widget))
        g_signal_emit_by_name(self, "selection-changed");
}

void Forget(ItemsAccessible* self)
{
    if (self->items == nullptr)
        return;
    for (AtkObject* child : self->items->children)
        Orphan(child);
    delete self->items;
    self->items = nullptr;
}

}  // namespace

static void orvante_items_accessible_init(ItemsAccessible* self) { self->items = nullptr; }

// The toolkit's own object, which the widget keeps, has connected to the widget's focus, mapping
// and size already, and tells of them on whichever object the widget answers with: connecting
// again would tell readers of each twice.
static void orvante_items_accessible_initialize(AtkObject* object, gpointer widget)
{
    ATK_OBJECT_CLASS(g_type_class_peek(GTK_TYPE_ACCESSIBLE))->initialize(object, widget);
    object->role = RowOf(reinterpret_cast<ItemsAccessible*>(object)->items->source->GetRole()).atk;
}

static const gchar* orvante_items_accessible_get_name(AtkObject* object)
{
    const Items* items = reinterpret_cast<ItemsAccessible*>(object)->items;
    if (items != nullptr && !items->name.empty())
        return items->name.c_str();
    return ATK_OBJECT_CLASS(orvante_items_accessible_parent_class)->get_name(object);
}

static gint orvante_items_accessible_get_n_children(AtkObject* object)
{
    const Items* items = reinterpret_cast<ItemsAccessible*>(object)->items;
    return items != nullptr ? static_cast<gint>(items->children.size()) : 0;
}

static AtkObject* orvante_items_accessible_ref_child(AtkObject* object, gint i)
{
    const Items* items = reinterpret_cast<ItemsAccessible*>(object)->items;
    if (items == nullptr || i < 0 || static_cast<std::size_t>(i) >= items->children.size())
        return nullptr;
    return ATK_OBJECT(g_object_ref(items->children[static_cast<std::size_t>(i)]));
}

static void orvante_items_accessible_widget_unset(GtkAccessible* accessible)
{
    Forget(reinterpret_cast<ItemsAccessible*>(accessible));
    GTK_ACCESSIBLE_CLASS(orvante_items_accessible_parent_class)->widget_unset(accessible);
}

static void orvante_items_accessible_finalize(GObject* object)
{
    Forget(reinterpret_cast<ItemsAccessible*>(object));
    G_OBJECT_CLASS(orvante_items_accessible_parent_class)->finalize(object);
}

static void orvante_items_accessible_class_init(ItemsAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = orvante_items_accessible_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = orvante_items_accessible_initialize;
    atk->get_name = orvante_items_accessible_get_name;
    atk->get_n_children = orvante_items_accessible_get_n_children;
    atk->ref_child = orvante_items_accessible_ref_child;
    GTK_ACCESSIBLE_CLASS(klass)->widget_unset = orvante_items_accessible_widget_unset;
}

// What the toolkit's widget objects say, which it sets as it connects to the widget.
static AtkLayer orvante_items_get_layer(AtkComponent*) { return ATK_LAYER_WIDGET; }

// The rest of the interface is the toolkit's widget object's, which the type system copies in.
static void orvante_items_component_init(AtkComponentIface* iface) { iface->get_layer = orvante_items_get_layer; }

namespace {

// The place among the items of the `n`-th selected one, or -1.
gint SelectedItem(AtkSelection* selection, gint n)
{
    const Items* items = reinterpret_cast<ItemsAccessible*>(selection)->items;
    for (std::size_t i = 0; items != nullptr && i < items->told.size(); ++i)
        if (items->told[i].item.selected && n-- == 0)
            return static_cast<gint>(i);
    return -1;
}

}  // namespace

static AtkObject* orvante_items_ref_selection(AtkSelection* selection, gint n)
{
    const gint item = SelectedItem(selection, n);
    return item >= 0 ? orvante_items_accessible_ref_child(ATK_OBJECT(selection), item) : nullptr;
}

static gint orvante_items_get_selection_count(AtkSelection* selection)
{
    gint count = 0;
    while (SelectedItem(selection, count) >= 0)
        ++count;
    return count;
}

static gboolean orvante_items_is_child_selected(AtkSelection* selection, gint i)
{
    const Items* items = reinterpret_cast<ItemsAccessible*>(selection)->items;
    return items != nullptr && i >= 0 && static_cast<std::size_t>(i) < items->told.size() &&
           items->told[static_cast<std::size_t>(i)].item.selected;
}

// Choosing an item is its own action; the selection is only read.
static void orvante_items_selection_init(AtkSelectionIface* iface)
{
    iface->ref_selection = orvante_items_ref_selection;
    iface->get_selection_count = orvante_items_get_selection_count;
    iface->is_child_selected = orvante_items_is_child_selected;
}

static void orvante_item_accessible_init(ItemAccessible* self)
{
    self->container = nullptr;
    self->index = 0;
}

static const gchar* orvante_item_accessible_get_name(AtkObject* object)
{
    const Told* told = ToldOf(object);
    return told != nullptr ? told->name.c_str() : nullptr;
}

static const gchar* orvante_item_accessible_get_description(AtkObject* object)
{
    const Told* told = ToldOf(object);
    return told != nullptr ? told->description.c_str() : nullptr;
}

static AtkObject* orvante_item_accessible_get_parent(AtkObject* object)
{
    return ATK_OBJECT(reinterpret_cast<ItemAccessible*>(object)->container);
}

static gint orvante_item_accessible_get_index_in_parent(AtkObject* object)
{
    const Told* told = ToldOf(object);
    return told != nullptr ? static_cast<gint>(reinterpret_cast<ItemAccessible*>(object)->index) : -1;
}

static AtkStateSet* orvante_item_accessible_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(orvante_item_accessible_parent_class)->ref_state_set(object);
    const Told* told = ToldOf(object);
    GtkWidget* widget =
        told != nullptr ? gtk_accessible_get_widget(GTK_ACCESSIBLE(atk_object_get_parent(object))) : nullptr;
    if (widget == nullptr) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const AccessibleItem& item = told->item;
    if (item.shown)
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    if (item.shown && gtk_widget_get_mapped(widget))
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (item.enabled && gtk_widget_is_sensitive(widget)) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (item.selectable)
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
    if (item.selected)
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
    return states;
}

static void orvante_item_accessible_class_init(ItemAccessibleClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = orvante_item_accessible_get_name;
    atk->get_description = orvante_item_accessible_get_description;
    atk->get_parent = orvante_item_accessible_get_parent;
    atk->get_index_in_parent = orvante_item_accessible_get_index_in_parent;
    atk->ref_state_set = orvante_item_accessible_ref_state_set;
}

// An item's place is the control's own, as the toolkit tells it, moved by the item's rectangle.
static void orvante_item_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                                     AtkCoordType coordinates)
{
    *x = *y = *width = *height = 0;
    const Told* told = ToldOf(ATK_OBJECT(component));
    if (told == nullptr)
        return;
    const wxRect& rect = told->item.rect;
    *width = rect.width;
    *height = rect.height;
    gint left = 0, top = 0, controlWidth = 0, controlHeight = 0;
    if (coordinates != ATK_XY_PARENT)
        atk_component_get_extents(ATK_COMPONENT(atk_object_get_parent(ATK_OBJECT(component))), &left, &top,
                                  &controlWidth, &controlHeight, coordinates);
    // Off screen, as the toolkit says of a control that is not drawn.
    if (left == G_MININT || top == G_MININT) {
        *x = *y = G_MININT;
        return;
    }
    *x = left + rect.x;
    *y = top + rect.y;
}

static void orvante_item_component_init(AtkComponentIface* iface) { iface->get_extents = orvante_item_get_extents; }

static gboolean ActivateLater(gpointer data)
{
    const auto* item = static_cast<ItemAccessible*>(data);
    if (ToldOf(ATK_OBJECT(item)) != nullptr)
        item->container->items->source->Activate(item->index);
    return G_SOURCE_REMOVE;
}

static const gchar* orvante_item_action_get_name(AtkAction* action, gint i)
{
    const Told* told = ToldOf(ATK_OBJECT(action));
    return told != nullptr && i == 0 ? RowOf(told->item.role).action : nullptr;
}

static gint orvante_item_action_get_n_actions(AtkAction* action)
{
    return orvante_item_action_get_name(action, 0) != nullptr ? 1 : 0;
}

// The item is activated once the reader has had its answer, as a click would come.
static gboolean orvante_item_action_do_action(AtkAction* action, gint i)
{
    const Told* told = ToldOf(ATK_OBJECT(action));
    if (orvante_item_action_get_name(action, i) == nullptr || !told->item.enabled)
        return FALSE;
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, ActivateLater, g_object_ref(action), g_object_unref);
    return TRUE;
}

static void orvante_item_action_init(AtkActionIface* iface)
{
    iface->get_name = orvante_item_action_get_name;
    iface->get_n_actions = orvante_item_action_get_n_actions;
    iface->do_action = orvante_item_action_do_action;
}

namespace {

using GetAccessible = AtkObject* (*)(GtkWidget*);

// The toolkit's own answer of each widget class that answers with the objects given here.
std::map<GType, GetAccessible>& ToolkitAnswers()
{
    static std::map<GType, GetAccessible> answers;
    return answers;
}

AtkObject* AccessibleOf(GtkWidget* widget)
{
    if (gpointer given = g_object_get_qdata(G_OBJECT(widget), AccessibleKey()))
        return ATK_OBJECT(given);
    // A class made after its parent's answer was taken over inherits the answer, not the entry.
    for (GType type = G_OBJECT_TYPE(widget); type != 0; type = g_type_parent(type))
        if (const auto answer = ToolkitAnswers().find(type); answer != ToolkitAnswers().end())
            return answer->second(widget);
    return nullptr;
}

// The toolkit makes a widget's accessible object when first asked, keeps it in the widget and
// hands out no other; a widget class of wx's has no accessible type of its own to replace. So the
// class answers for it: with the object given to the widget where there is one.
void AnswerForClassOf(GtkWidget* widget)
{
    GtkWidgetClass* widgetClass = GTK_WIDGET_GET_CLASS(widget);
    if (widgetClass->get_accessible == AccessibleOf)
        return;
    ToolkitAnswers()[G_OBJECT_TYPE(widget)] = widgetClass->get_accessible;
    widgetClass->get_accessible = AccessibleOf;
}

void OnWidgetDestroyed(GtkWidget* widget, gpointer)
{
    if (gpointer given = g_object_get_qdata(G_OBJECT(widget), AccessibleKey()))
        gtk_accessible_set_widget(GTK_ACCESSIBLE(given), nullptr);
    g_object_set_qdata(G_OBJECT(widget), AccessibleKey(), nullptr);
}

void RefreshOnIdle(GtkWidget* widget, wxIdleEvent& event)
{
    event.Skip();
    if (ItemsAccessible* accessible = ItemsOf(widget); accessible != nullptr && accessible->items != nullptr)
        Refresh(accessible);
}

}  // namespace

void AttachAccessibleItems(wxWindow& window, std::unique_ptr<IAccessibleItems> items)
{
    GtkWidget* widget = window.GetHandle();
    AnswerForClassOf(widget);
    // The toolkit's own object, made now if it was not yet: a reader may know it already, and it
    // listens to the widget for whichever object the widget answers with.
    AtkObject* before = gtk_widget_get_accessible(widget);

    auto* self = static_cast<ItemsAccessible*>(
        g_object_new(orvante_items_accessible_get_type(), "widget", widget, static_cast<void*>(nullptr)));
    self->items = new Items{std::move(items), {}, {}, {}};
    g_object_set_qdata_full(G_OBJECT(widget), AccessibleKey(), self, g_object_unref);
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), nullptr);
    atk_object_initialize(ATK_OBJECT(self), widget);
    Refresh(self);

    // Readers are told that the toolkit's object went and this one came in its place.
    AtkObject* parent = atk_object_get_parent(ATK_OBJECT(self));
    const gint index = atk_object_get_index_in_parent(ATK_OBJECT(self));
    gtk_accessible_set_widget(GTK_ACCESSIBLE(before), nullptr);
    if (parent != nullptr && index >= 0) {
        g_signal_emit_by_name(parent, "children-changed::remove", static_cast<guint>(index), before);
        g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(index), self);
    }

    window.Bind(wxEVT_IDLE, [widget](wxIdleEvent& event) { RefreshOnIdle(widget, event); });
}

bool HasAccessibleItems(const wxWindow& window) { return ItemsOf(window.GetHandle()) != nullptr; }
