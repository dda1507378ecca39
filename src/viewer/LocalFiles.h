#pragma once

#include <string>

// A file of that name exists and can be read as a file (not a folder).
bool FileExists(const std::string& fileName);
// The name as a full path: the current folder put in front of a relative
// name, "." and ".." steps resolved; letter case and links stay as they are.
std::string ExpandFileName(const std::string& fileName);
// The file name and the anchor after its "#". Native names may hold a "#" of
// their own: the split is at the first "#" whose text before it names an
// existing file; failing that, none when the whole text names one, else at
// the first "#".
void SplitAnchor(const std::string& text, std::string& fileName, std::string& anchor);
