#pragma once

#include <QStringList>

#include <functional>
#include <string>

// Starts a program with its arguments and returns at once.
using TExecProc = std::function<void(const std::string& program, const QStringList& arguments)>;

// The arguments of a link's command-line tail: runs of blanks separate them,
// and nothing else in them has a meaning (no quotes, no shell, no expansion).
QStringList SplitArguments(const std::string& tail);

// Starts the program file detached, never through a shell and never looked
// for on the PATH (a relative name is taken from the current folder), and does
// not look at whether it started.
void StartProgram(const std::string& program, const QStringList& arguments);
