/*
 * Reads the command line, decides what it asks for and runs it. RunCommandLine parses the
 * arguments with ParseCommandLine, answers help and version at once, then has ChosenMode find the
 * mode and CheckOptions hold the other options against it. A mode with a function of its own runs
 * in a headless session and ends the process; the windows and --print go to the functions the
 * caller passed, or, where these are null, to the program with the widgets. Errors travel as
 * exceptions to RunCommandLine, which prints them and picks the exit status.
 */
#include "cli/CommandLine.h"

#include "cli/HeadlessCheck.h"
#include "cli/HeadlessRender.h"
#include "cli/HeadlessSession.h"

#include <QtGlobal>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro above, Clang answers through __has_feature. The check is called by hand
// because _exit() skips the one at normal exit.
#define TESS_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESS_LEAK_CHECK 1
#endif
#endif
#ifdef TESS_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

struct TOption {
    std::string_view Name;
    char Short;
    // Empty for a flag.
    std::string_view ValueName;
    std::string_view Help;
};

// In the order of the help. An option that is neither a mode's flag nor answered before
// CheckOptions must be listed by some mode, or its error would name no owner.
const TOption Options[] = {
    { "render", 0, "",
        "draw the laid-out page into a PNG picture, cut at 100000 pixels of height" },
    { "print", 0, "", "print the page into a PDF file" },
    { "output", 'o', "OUT", "the file to write; - for standard output" },
    { "width", 0, "W", "client width of the viewer in pixels (default 800)" },
    { "no-images", 0, "", "show placeholders instead of the pictures" },
    { "pages", 0, "A-B", "print pages A to B only (default: every page)" },
    { "paper", 0, "PAPER", "a4 (the default) or letter" },
    { "check", 0, "", "check the links, anchors and pictures of the pages and all they reach" },
    { "format", 0, "FORMAT", "text (the default) or json, the report of --check" },
    { "external", 0, "",
        "for --check: list each Internet link once, with the pages and lines using it" },
    { "help", 'h', "", "show this help and exit" },
    { "version", 0, "", "show the version and exit" },
};

// How many FILE operands a mode reads.
enum class TFiles { One, OneOrMore };

// A mode that runs without windows, chosen by its flag.
struct TMode {
    std::string_view Flag;
    std::string_view Usage;
    std::vector<std::string_view> Options;
    TFiles Files;
    // Null for --print, which needs the widgets.
    int (*Run)(const std::vector<std::string>& files, const TCommandLine& commandLine);
};

const TMode Modes[] = {
    { "render", "--render FILE -o OUT.png [--width W] [--no-images]",
        { "output", "width", "no-images" }, TFiles::One, RunRender },
    { "print", "--print FILE -o OUT.pdf [--pages A-B] [--paper a4|letter]",
        { "output", "pages", "paper" }, TFiles::One, nullptr },
    { "check", "--check FILE... [--format text|json] [--external]", { "format", "external" },
        TFiles::OneOrMore, RunCheck },
};

// An option's name as written on the command line.
std::string LongName(std::string_view name)
{
    std::string written = "--";
    written += name;
    return written;
}

const TOption* FindOption(std::string_view name)
{
    const auto found = std::find_if(std::begin(Options), std::end(Options),
        [name](const TOption& option) { return option.Name == name; });
    return found == std::end(Options) ? nullptr : found;
}

const TOption* FindShortOption(char letter)
{
    const auto found = std::find_if(std::begin(Options), std::end(Options),
        [letter](const TOption& option) { return option.Short == letter; });
    return found == std::end(Options) ? nullptr : found;
}

void PrintHelp()
{
    std::cout << "Usage: tessalyn [FILE...]\n";
    for (const TMode& mode : Modes) {
        std::cout << "       tessalyn " << mode.Usage << '\n';
    }
    std::cout
        << "\nTessalyn is an HTML source editor with a built-in HTML viewer. Without options\n"
           "it opens its windows with each FILE in an editor; the first FILE is shown when\n"
           "the browser window is first shown.\n"
           "--render and --print read FILE as that window's viewer does, without a display;\n"
           "--check follows the links of each FILE the same way and lists what is wrong.\n\n";
    for (const TOption& option : Options) {
        // Four blanks stand in for "-o, ", so the long names line up.
        std::string names = option.Short ? std::string { '-', option.Short } + ", " : "    ";
        names += LongName(option.Name);
        if (!option.ValueName.empty()) {
            names += '=';
            names += option.ValueName;
        }
        // Pads to 22 columns, with at least two blanks before the help: "-o, --output=OUT" has 16
        // characters and gets 6.
        names.resize(std::max<std::size_t>(names.size() + 2, 22), ' ');
        std::cout << "  " << names << option.Help << '\n';
    }
    std::cout << "\nWhat the viewer would say in a message box goes to standard error.\n"
                 "The exit status is 0 on success and 1 after an error. --check answers 0 when\n"
                 "nothing is wrong, 1 when something is and 2 when the command is wrong.\n";
}

// At most one mode; none opens the windows.
const TMode* ChosenMode(const TCommandLine& commandLine)
{
    const TMode* chosen = nullptr;
    for (const TMode& mode : Modes) {
        if (!commandLine.Has(std::string(mode.Flag))) {
            continue;
        }
        if (chosen) {
            throw ECommandLineError(LongName(chosen->Flag) + " and " + LongName(mode.Flag)
                + " cannot be used together");
        }
        chosen = &mode;
    }
    return chosen;
}

// Every option given belongs to the chosen mode, or to none for the windows.
void CheckOptions(const TMode* chosen, const TCommandLine& commandLine)
{
    for (const auto& [name, value] : commandLine.Options) {
        if (chosen && (name == chosen->Flag || std::ranges::count(chosen->Options, name) > 0)) {
            continue;
        }
        // Collects the modes that would take the option: a lone --output is told it needs --render
        // or --print.
        std::string owners;
        for (const TMode& mode : Modes) {
            if (std::ranges::count(mode.Options, name) > 0) {
                owners += (owners.empty() ? "" : " or ") + LongName(mode.Flag);
            }
        }
        throw ECommandLineError("option '" + LongName(name) + "' needs " + owners);
    }
    if (chosen && commandLine.Operands.empty()) {
        throw ECommandLineError(LongName(chosen->Flag) + " needs a FILE");
    }
    if (chosen && chosen->Files == TFiles::One && commandLine.Operands.size() > 1) {
        throw ECommandLineError(LongName(chosen->Flag) + " takes one FILE");
    }
}

// A site check tells a wrong command (2) from a site with problems (1).
bool ChecksSite(int argc, char** argv)
{
    // Reads the raw arguments, because after a parse error there is no TCommandLine to ask. Past
    // "--" an argument is a FILE, even if it reads --check.
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--check" || argument.starts_with("--check=")) {
            return true;
        }
    }
    return false;
}

bool HasDisplay()
{
    // A variable set to nothing counts as not set. QT_QPA_PLATFORM may name a Qt platform that
    // needs no display, such as offscreen.
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void CheckDisplay()
{
    if (!HasDisplay()) {
        throw ECommandLineError(
            "no display to open windows on (DISPLAY and WAYLAND_DISPLAY are not set); "
            "--render and --print work without one");
    }
}

// The windows get the program's name and the operands, so that a FILE after
// "--" reaches them as the first argument.
int StartWindows(
    const char* program, const TCommandLine& commandLine, int (*start)(int argc, char** argv))
{
    std::vector<std::string> arguments { program };
    arguments.insert(arguments.end(), commandLine.Operands.begin(), commandLine.Operands.end());
    std::vector<char*> pointers;
    // Pointers are taken once the vector is complete, as its growth could move the strings. Both
    // vectors live until start returns.
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    // Ends the list as argv does; the count leaves it out.
    pointers.push_back(nullptr);
    return start(static_cast<int>(arguments.size()), pointers.data());
}

// Runs the program that has the widgets in place of this one, with the same
// arguments; it answers for the command line from there on.
int HandOver(char** argv)
{
    std::error_code error;
    // The link names the running executable, so the other program is looked for beside it and not
    // along PATH.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = (self.parent_path() / WidgetsProgram).string();
    if (!error) {
        // execv() replaces the process, and output still buffered would be lost.
        std::cout.flush();
        // Returns only on failure, so the throw below is reached just then or when the link could
        // not be read.
        execv(program.c_str(), argv);
    }
    throw EInOutError("cannot start " + program + ": "
        + (error ? error.message() : std::string(std::strerror(errno))));
}

// A mode's output is written and committed by now. What is left (the
// application object, fonts, caches, libraries) the system takes back faster
// than their destructors give it back: a few percent of a --render.
[[noreturn]] void ExitAfterOutput(int status)
{
    // _exit() runs no destructors and flushes no streams, so all output must be out before it.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#ifdef TESS_LEAK_CHECK
    // What is still in use is reachable from here; leaks are not.
    __lsan_do_leak_check();
#endif
    _exit(status);
}

} // namespace

// The value of an option the mode cannot do without. The reference points into Options and lasts
// as long as that entry.
const std::string& TCommandLine::Required(const std::string& option) const
{
    const auto found = Options.find(option);
    if (found == Options.end()) {
        throw ECommandLineError("option '" + LongName(option) + "' is needed");
    }
    return found->second;
}

// A number of zero or more, with nothing before or after it: "12" gives 12, while "", "-5", "+5",
// "12x" and a number too large for int give nothing.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Sorts the arguments into options and operands without judging how they go together, which
// CheckOptions does later. An option given twice keeps its last value.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    TCommandLine result;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument are operands too.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            result.Operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const TOption* option;
        std::optional<std::string> attached;
        if (argument.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            // For "--width=800" equals is 7 and the name 5 long. Without a "=" the length is huge
            // and substr() takes all the rest.
            option = FindOption(std::string_view(argument).substr(2, equals - 2));
            if (equals != std::string::npos) {
                attached = argument.substr(equals + 1);
            }
        } else {
            option = FindShortOption(argument[1]);
            if (argument.size() > 2) {
                attached = argument.substr(2);
            }
            // Flags do not combine behind one dash: "-hx" is unknown.
            if (option && option->ValueName.empty() && attached) {
                option = nullptr;
            }
        }
        if (!option) {
            throw ECommandLineError(
                "unknown option '" + argument.substr(0, argument.find('=')) + "'");
        }
        const std::string name(option->Name);
        if (option->ValueName.empty()) {
            if (attached) {
                throw ECommandLineError("option '" + LongName(name) + "' takes no value");
            }
            // The entry alone marks a flag as given; its value stays empty.
            result.Options[name].clear();
            continue;
        }
        // The next argument is the value whatever it looks like, so "-o -" works; stepping i keeps
        // it from being read again as an option or operand.
        if (!attached) {
            if (i + 1 == arguments.size()) {
                throw ECommandLineError("option '" + LongName(name) + "' needs a value");
            }
            attached = arguments[++i];
        }
        result.Options[name] = *attached;
    }
    return result;
}

// Help and version win over a wrong mix of modes, yet an unknown option still fails, as parsing
// comes first.
int RunCommandLine(int argc, char** argv, const TWidgetModes& widgets)
{
    try {
        const TCommandLine commandLine
            = ParseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
        if (commandLine.Has("help")) {
            PrintHelp();
            return 0;
        }
        if (commandLine.Has("version")) {
            std::cout << "tessalyn " << TESS_VERSION << '\n';
            return 0;
        }
        const TMode* mode = ChosenMode(commandLine);
        CheckOptions(mode, commandLine);
        if (!mode) {
            // Checked before handing over, so the error comes from here and no other program is
            // started for nothing.
            CheckDisplay();
            if (!widgets.Windows) {
                return HandOver(argv);
            }
            return StartWindows(argc > 0 ? argv[0] : "tessalyn", commandLine, widgets.Windows);
        }
        if (!mode->Run) {
            if (!widgets.Print) {
                return HandOver(argv);
            }
            return widgets.Print(argc, argv, commandLine.Operands, commandLine);
        }
        // The session must exist while the mode runs. On success its destructor is not reached, as
        // ExitAfterOutput does not return; an exception from the mode unwinds it and is caught
        // below.
        THeadlessSession session(argc, argv, MakeGuiApplication);
        ExitAfterOutput(mode->Run(commandLine.Operands, commandLine));
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "tessalyn: out of memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "tessalyn: " << error.what() << '\n';
        // "--check" without a FILE gives 2, "--render" without one gives 1.
        const bool wrongCommand = dynamic_cast<const ECommandLineError*>(&error) != nullptr;
        return wrongCommand && ChecksSite(argc, argv) ? 2 : 1;
    }
}
