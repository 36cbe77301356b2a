#pragma once

#include "TestApplication.h"

#include "shell/ILookApp.h"

/// The application object of the shell's tests: it keeps the chosen look as well, as the
/// application does.
class ShellTestApplication : public TestApplication, public ILookApp {
public:
    static ShellTestApplication& Get() { return static_cast<ShellTestApplication&>(TestApplication::Get()); }

    std::uint32_t& GetLookCommand() override { return m_lookCommand; }

    std::uint32_t m_lookCommand = 0;
};
