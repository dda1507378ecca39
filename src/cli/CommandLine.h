#pragma once

// The program's command line, read the GNU way: long options with
// "--name=value" or "--name value", short options "-o value" or "-ovalue",
// and "--" before operands that begin with "-". One flag chooses a mode that
// runs without windows; without one the windows open.

#include "surface/Exceptions.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A command line that cannot be run: an unknown option, a missing or bad value.
class ECommandLineError : public Exception {
public:
    using Exception::Exception;
};

struct TCommandLine {
    // Options given, by long name; flags have an empty value. A later value
    // of the same option wins.
    std::map<std::string, std::string> Options;
    std::vector<std::string> Operands;

    bool Has(const std::string& option) const { return Options.contains(option); }
    // The value of an option that must be given.
    const std::string& Required(const std::string& option) const;
};

// A number written with decimal digits only, within the range of int.
std::optional<int> WholeNumber(std::string_view text);

// The arguments after the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What needs Qt's widgets: the windows, started with the program's name and
// the operands of the command line, and --print. A program built without them
// (both null) hands such a command line, whole, to WidgetsProgram in its own
// folder, which has them.
struct TWidgetModes {
    int (*Windows)(int argc, char** argv) = nullptr;
    int (*Print)(int& argc, char** argv, const std::vector<std::string>& files,
        const TCommandLine& commandLine)
        = nullptr;
};

constexpr const char* WidgetsProgram = "tessalyn-windows";

// Runs what the command line asks for and answers the exit status: 0 on
// success, 1 after an error, which is one line on standard error.
int RunCommandLine(int argc, char** argv, const TWidgetModes& widgets);
