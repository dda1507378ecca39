#include "cli/CommandLine.h"

// The program without Qt's widgets: what needs them is handed to
// WidgetsProgram, so that the modes without windows load only what they use.
int main(int argc, char** argv)
{
    return RunCommandLine(argc, argv, {});
}
