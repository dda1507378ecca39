#pragma once

#include <ostream>
#include <string>
#include <vector>

// What the report lists: the entries, or (--external) the Internet links.
enum class TCheckListing { Entries, External };

// tessalyn --check FILE... [--format text|json] [--external]: checks the
// pages and every page they reach, writes the report to out and answers the
// exit status: 0 when nothing is wrong, 1 when something is, 2 when the
// command is wrong (no FILE, a FILE that is no file, an unknown format), said
// on err. Needs the screen and the image library set up.
int RunSiteCheck(const std::vector<std::string>& fileNames, const std::string& format,
    TCheckListing listing, std::ostream& out, std::ostream& err);
