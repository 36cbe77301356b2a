#pragma once

#include "desktop/AccessibleItems.h"

#include <memory>

class wxWindow;

/// Makes `window`, which draws `items` itself, readable by screen readers: its accessible object
/// takes the role `items` gives, and each item is a child of it with its role, name, states,
/// place on screen and, for tabs and buttons, an action that activates it. At each idle time the
/// object reads the items again and tells readers of those that came or went and of names and
/// states that changed. Call it once the window has been created; it stands in for an accessible
/// object the toolkit made already.
void AttachAccessibleItems(wxWindow& window, std::unique_ptr<IAccessibleItems> items);

/// Whether `window` has been given to AttachAccessibleItems.
bool HasAccessibleItems(const wxWindow& window);
