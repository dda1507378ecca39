#pragma once

#include "surface/Bitmap.h"

#include <string>

// The picture readers. ReadImageFile answers a new picture, or an unassigned
// TBitmap when the file cannot be read; it never raises.
TBitmap ReadImageFile(const std::string& fileName);
