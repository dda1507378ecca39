#include "app/CommandLine.h"
#include "app/ProgramStart.h"

int main(int argc, char** argv)
{
    return RunCommandLine(argc, argv, RunWindows);
}
