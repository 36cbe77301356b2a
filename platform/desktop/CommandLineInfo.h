#pragma once

#include <wx/string.h>

#include <vector>

/// The shell command a command line asks for. Switches start with "-" or "/" (a "/" argument
/// is a switch only when it names one, since on this system it may well be a path); the first
/// other argument is the file.
struct CCommandLineInfo {
    enum Command {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing,
        ShowHelp,
        ShowVersion
    };

    Command nShellCommand = FileNew;
    wxString strFileName;
    wxString strPrinterName;
    bool bRestartByRestartManager = false;

    /// Parses the arguments after the program name.
    static CCommandLineInfo Parse(const std::vector<wxString>& arguments);
};
