#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

/// What a screen reader says a control or one of its items is.
enum class AccessibleRole { PageTabList, PageTab, ToolBar, PushButton, StatusBar, Label };

/// One item that a control draws itself (a tab, a tool, a pane), as a screen reader finds it.
struct AccessibleItem {
    AccessibleRole role = AccessibleRole::Label;
    wxString name;
    wxString description;  ///< what a reader says after the name and role, where there is more to say
    wxRect rect;           ///< in the control's client coordinates
    bool shown = true;     ///< drawn in the control, not scrolled or folded away
    bool enabled = true;
    bool selectable = false;
    bool selected = false;
};

/// A control that draws its items itself, read by the accessible object that
/// AttachAccessibleItems gives it. It is asked only while the control is whole (at idle time),
/// never while a screen reader's question is being answered.
class IAccessibleItems {
public:
    virtual ~IAccessibleItems() = default;

    virtual AccessibleRole GetRole() const = 0;
    /// The control's own name; empty leaves it to the toolkit.
    virtual wxString GetName() const { return {}; }
    /// Its items as they are now, in the order they are drawn.
    virtual std::vector<AccessibleItem> GetItems() const = 0;
    /// Does what a click on item `index` does; items of roles without an action have none.
    virtual void Activate(std::size_t /*index*/) {}
};
