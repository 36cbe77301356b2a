#pragma once

/// Sends wx's log messages and failed assertions to standard error, so that no library
/// warning ever appears as a modal box in front of the user.
void RouteLibraryMessagesToStderr();
