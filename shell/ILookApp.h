#pragma once

#include <cstdint>

/// What the main frame needs of the application object for its looks: the command of the
/// look chosen last (0 while none has been), kept for the run and never saved.
class ILookApp {
public:
    virtual std::uint32_t& GetLookCommand() = 0;

protected:
    ~ILookApp() = default;
};
