#pragma once

#include <QIcon>

// The pictures of the editor's toolbar and the frame's icon, drawn at run time.
enum class TToolGlyph { New, Open, Print, Save, Tools, Html, Cut, Copy, Paste, Delete, Frame };

QIcon ToolGlyph(TToolGlyph glyph);
