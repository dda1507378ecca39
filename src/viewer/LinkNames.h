#pragma once

#include "viewer/FolderListings.h"

#include <string>
#include <string_view>

// The fixed rule that turns link and image names (relative names, DOS paths,
// file URLs) into file names, and the mapping of those DOS names to this
// file system. Plain standard C++: the rule needs nothing of Qt.

// The extension by which the viewer and the browser window tell pages, sounds
// and programs: from the last "." after the last drive or folder separator,
// upper case, cut to five characters; empty if there is none.
std::string LinkExtension(const std::string& name);

// A link with a scheme other than "FILE:", such as an Internet address: its
// first colon stands after the second character, where a drive letter's
// cannot.
bool HasOtherScheme(const std::string& link);

// Replaces every occurrence of from by to, one at a time, searching again from
// the start after each.
void ReplaceChar(std::string& text, char from, char to);

// A link text as a DOS file name: ".html" becomes ".htm"; a text with a "/" is
// lower-cased, loses its "file:///" (or "file://"), and has "|" turned into
// ":" and "/" into "\".
std::string LinkToFileName(std::string_view text);

// The DOS file name that a link or image name reaches from the page: a name
// with a drive letter, or a file URL of a root path, as it is; with BASE HREF
// "DosPath" relative to the current folder; otherwise after the BASE, or
// after the folder of the shown file.
std::string LinkTargetDosName(
    const std::string& name, const std::string& baseHref, const std::string& shownFile);

// A DOS file name on this file system: every drive letter stands for the root
// folder, "\" becomes "/", and a name that does not exist as written finds the
// file whose name matches it ignoring case, folder by folder, each folder read
// once through folders.
std::string NativeFileName(const std::string& dosName, TFolderListings& folders);
// The same with folders of its own, read afresh.
std::string NativeFileName(const std::string& dosName);

// The native file that a link or image name reaches: LinkTargetDosName, then
// NativeFileName. Where the rule made ".htm" of ".html" and only the ".html"
// file exists, that file.
std::string LinkTargetFileName(const std::string& name, const std::string& baseHref,
    const std::string& shownFile, TFolderListings& folders);
// The same with folders of its own, read afresh.
std::string LinkTargetFileName(
    const std::string& name, const std::string& baseHref, const std::string& shownFile);
