#pragma once

// The program with its windows: the platform, the layout engine and the image
// library started in that order, the frame as main window and the browser
// window hidden; the message loop runs until the frame closes, then the
// release steps run. argv holds the program's name and the file operands; the
// first file is the browser window's (shown each time that window is shown).
int RunWindows(int argc, char** argv);
