#include "app/ProgramStart.h"
#include "cli/CommandLine.h"
#include "cli/HeadlessPrint.h"

// The program with Qt's widgets, which the program hands the windows and
// --print to; it takes every other command line too.
int main(int argc, char** argv)
{
    return RunCommandLine(argc, argv, { RunWindows, RunPrint });
}
