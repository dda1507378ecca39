#pragma once

#include <QCursor>

// The shared pointing hand shown over links; the platform's own pointing hand
// until the layout engine has made it.
QCursor LinkCursorShape();
