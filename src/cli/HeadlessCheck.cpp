/*
 * Turns the parsed options into a single site check call, with text as the format unless --format
 * names another, and returns its result unchanged.
 */
#include "cli/HeadlessCheck.h"

#include "sitecheck/SiteCheckCommand.h"

#include <iostream>

int RunCheck(const std::vector<std::string>& files, const TCommandLine& commandLine)
{
    const auto format = commandLine.Options.find("format");
    return RunSiteCheck(files, format == commandLine.Options.end() ? "text" : format->second,
        commandLine.Has("external") ? TCheckListing::External : TCheckListing::Entries, std::cout,
        std::cerr);
}
