#pragma once

#include "ScratchFolder.h"

#include <wx/arrstr.h>
#include <wx/string.h>

/// A stand-in for the desktop's launcher (xdg-open), first on PATH while it exists: it records
/// each address it is given.
class FakeLauncher {
public:
    /// What the launcher makes of an address: opens it; finds nothing to open it with, and says
    /// so by its exit status, as xdg-open does; or there is no launcher on PATH at all.
    enum class Outcome { Opens, FindsNoHandler, Missing };

    explicit FakeLauncher(Outcome outcome = Outcome::Opens);
    ~FakeLauncher();

    /// The addresses handed over so far, in order.
    wxArrayString Opened() const;
    /// Dispatches what is pending, then waits until no launcher the program started still runs:
    /// each address handed over by then is in Opened().
    bool WaitUntilIdle() const;

private:
    const ScratchFolder m_folder{"launcher"};
    wxString m_path;
};
