#pragma once

#include <QImage>

#include <string>

// Compares a picture with tests/fixtures/golden/<name>.png. Antialiasing may
// differ between font renderers, so a pixel matches when a pixel within one
// step of it in the other picture is close in colour; a few strays are
// allowed. With TESS_REBASELINE=1 the golden picture is rewritten instead;
// on a mismatch the actual picture is written beside it as <name>.actual.png.
// Returns an empty string on a match, else what went wrong.
std::string CompareWithGolden(const QImage& actual, const std::string& name);
