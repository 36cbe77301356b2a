/*
 * Feeds argument lists to CCommandLineInfo::Parse and checks the command, file, printer and
 * restart flag that come back. Each row of the table at the end becomes a test of its own through
 * the parameterised fixture, and one test body compares the four results. The rows hold no program
 * name, so an empty list stands for a start without arguments. Parsing gets nothing but the list,
 * so the rows share no state and can run in any order.
 */
#include "desktop/CommandLineInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    std::vector<wxString> arguments;
    CCommandLineInfo::Command command;
    const char* file;
    const char* printer;
    bool restart;
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesTheShellCommandItsFileAndPrinter)
{
    const CommandLineCase& c = GetParam();
    const CCommandLineInfo info = CCommandLineInfo::Parse(c.arguments);
    EXPECT_EQ(info.nShellCommand, c.command);
    // The table's texts are UTF-8 bytes, so they are converted explicitly; a conversion by locale
    // could spoil the Korean file name.
    EXPECT_EQ(info.strFileName, wxString::FromUTF8(c.file));
    EXPECT_EQ(info.strPrinterName, wxString::FromUTF8(c.printer));
    EXPECT_EQ(info.bRestartByRestartManager, c.restart);
}

using C = CCommandLineInfo;

// A leading slash is ambiguous here: "/p" is a switch, but "/colour" matches none and is opened as
// a file, while "--colour=blue" is dropped. "/pt a.orv Office" fills file and printer in that
// order, and "--help a.orv" leaves the file empty.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        CommandLineCase{"Nothing", {}, C::FileNew, "", "", false},
        CommandLineCase{"AFile", {"a.orv"}, C::FileOpen, "a.orv", "", false},
        CommandLineCase{"TheFirstOfTwoFiles", {"a.orv", "b.orv"}, C::FileOpen, "a.orv", "", false},
        CommandLineCase{
            "AbsolutePathIsAFileNotASwitch", {"/home/user/a.orv"}, C::FileOpen, "/home/user/a.orv", "", false},
        CommandLineCase{"KoreanFileName", {wxString::FromUTF8("문서.orv")}, C::FileOpen, "문서.orv", "", false},
        CommandLineCase{"Print", {"-p", "a.orv"}, C::FilePrint, "a.orv", "", false},
        CommandLineCase{"PrintWithoutAFile", {"/p"}, C::FilePrint, "", "", false},
        CommandLineCase{"PrintTo", {"/pt", "a.orv", "Office"}, C::FilePrintTo, "a.orv", "Office", false},
        CommandLineCase{"PrintToWithoutAPrinter", {"-pt", "a.orv"}, C::FilePrintTo, "a.orv", "", false},
        CommandLineCase{"SwitchesInAnyCase", {"/REGISTER"}, C::AppRegister, "", "", false},
        CommandLineCase{"RegServer", {"--regserver"}, C::AppRegister, "", "", false},
        CommandLineCase{"Unregister", {"-unregister"}, C::AppUnregister, "", "", false},
        CommandLineCase{"UnregServer", {"/unregserver"}, C::AppUnregister, "", "", false},
        CommandLineCase{"Dde", {"/dde"}, C::FileDDE, "", "", false},
        CommandLineCase{"Embedding", {"-Embedding"}, C::FileNothing, "", "", false},
        CommandLineCase{"Automation", {"/automation", "a.orv"}, C::FileNothing, "a.orv", "", false},
        CommandLineCase{"Help", {"--help", "a.orv"}, C::ShowHelp, "", "", false},
        CommandLineCase{"ShortHelp", {"-h"}, C::ShowHelp, "", "", false},
        CommandLineCase{"Version", {"--version"}, C::ShowVersion, "", "", false},
        CommandLineCase{"UnknownSwitchesAreIgnored", {"--colour=blue", "a.orv"}, C::FileOpen, "a.orv", "", false},
        CommandLineCase{"AnUnknownSlashArgumentIsAFile", {"/colour"}, C::FileOpen, "/colour", "", false},
        CommandLineCase{"ALoneDashIsAFile", {"-"}, C::FileOpen, "-", "", false},
        CommandLineCase{"RestartManager", {"/RestartByRestartManager:abc", "a.orv"}, C::FileOpen, "a.orv", "", true},
        CommandLineCase{"TheLastCommandWins", {"/p", "/register"}, C::AppRegister, "", "", false}),
    [](const testing::TestParamInfo<CommandLineCase>& param) { return std::string(param.param.name); });

}  // namespace
