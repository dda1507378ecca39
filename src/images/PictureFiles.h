#pragma once

#include "images/PictureBudget.h"
#include "surface/Bitmap.h"

#include <string>
#include <unordered_map>

// The pictures of one document by the file they come from: every spelling of
// a file's name (with "./", "..", or through a link) shares one entry, each
// file is read once for the life of the document, a failure too, and the
// pictures kept stay within Budget.
class TPictureFiles {
public:
    // The picture of the file, or an unassigned TBitmap when it cannot be
    // read or would pass the budget (noted once on standard error).
    TBitmap Read(const std::string& fileName);
    // Forgets every file and gives the whole budget back.
    void Clear();

    TPictureBudget Budget;

private:
    // By canonical path; unassigned for a file that failed.
    std::unordered_map<std::string, TBitmap> FFiles;
};
