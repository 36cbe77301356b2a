/*
 * Sorts arguments into switches and parameters, then settles the command. SwitchName decides which
 * an argument is, and Parse maps known names to a command. Switches may stand anywhere, and of
 * several that set the command the last one wins. File and printer are assigned only after the
 * loop, when the command is known.
 */
#include "desktop/CommandLineInfo.h"

namespace {

// The switch's name without its leading "-", "--" or "/", in small letters; empty when the
// argument is no switch.
wxString SwitchName(const wxString& argument)
{
    static const wxString known[] = {"p",         "pt",         "dde",         "automation", "embedding", "register",
                                     "regserver", "unregister", "unregserver", "help",       "version",   "h"};
    if (argument.StartsWith("--"))
        return argument.Mid(2).Lower();
    // A lone "-" is a parameter, and so is "--", whose name comes out empty.
    if (argument.StartsWith("-") && argument.length() > 1)
        return argument.Mid(1).Lower();
    if (argument.StartsWith("/")) {
        // "/P" becomes "p" and is a switch, while "/home/a" matches no known name and stays a
        // parameter with its case intact.
        const wxString name = argument.Mid(1).Lower();
        for (const wxString& k : known)
            if (name == k)
                return name;
        // Matched by its beginning, so that text following the name does not turn it into a file.
        if (name.StartsWith("restartbyrestartmanager"))
            return name;
    }
    return {};
}

}  // namespace

CCommandLineInfo CCommandLineInfo::Parse(const std::vector<wxString>& arguments)
{
    CCommandLineInfo info;
    std::vector<wxString> parameters;
    for (const wxString& argument : arguments) {
        const wxString name = SwitchName(argument);
        if (name.empty())
            parameters.push_back(argument);
        else if (name == "help" || name == "h")
            info.nShellCommand = ShowHelp;
        else if (name == "version")
            info.nShellCommand = ShowVersion;
        else if (name == "p")
            info.nShellCommand = FilePrint;
        else if (name == "pt")
            info.nShellCommand = FilePrintTo;
        else if (name == "dde")
            info.nShellCommand = FileDDE;
        else if (name == "register" || name == "regserver")
            info.nShellCommand = AppRegister;
        else if (name == "unregister" || name == "unregserver")
            info.nShellCommand = AppUnregister;
        else if (name.StartsWith("restartbyrestartmanager"))
            info.bRestartByRestartManager = true;
        else if (name == "automation" || name == "embedding")
            info.nShellCommand = FileNothing;
        // Any other switch is ignored.
    }
    if (info.nShellCommand == ShowHelp || info.nShellCommand == ShowVersion)
        return info;
    if (!parameters.empty())
        info.strFileName = parameters[0];
    // For "-pt a.txt Office" the file is a.txt and the printer Office.
    if (info.nShellCommand == FilePrintTo && parameters.size() > 1)
        info.strPrinterName = parameters[1];
    // Only the default command turns into FileOpen; one set by a switch keeps its meaning when a
    // file is given.
    if (info.nShellCommand == FileNew && !info.strFileName.empty())
        info.nShellCommand = FileOpen;
    return info;
}
