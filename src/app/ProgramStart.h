#pragma once

// The program with its windows: the platform, the layout engine and the image
// library started in that order, the frame as main window and the browser
// window hidden; the message loop runs until the frame closes, then the
// release steps run. argv holds the program's name and the file operands: each
// file opens in an editor, and the first is also the browser window's (shown
// each time that window is shown).
int RunWindows(int argc, char** argv);
