#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What is wrong with a site, found the way the browser window would find it:
// pages read and laid out by the engine, links taken as the window and its
// viewer take them, pictures read by the image library; and what breaks once
// a web server serves the site, where names are matched in their letter case.
enum class TSiteProblemKind {
    MissingTarget, // a link's file does not exist
    MissingAnchor, // its "#" names no anchor of the page
    CaseDiffers, // a link or picture found only by ignoring letter case
    MissingPicture, // an IMG or BODY BACKGROUND file does not exist, or no SRC
    // the file exists and the image library cannot read it, or its pixels
    // would pass the memory budget of the page that shows it
    BadPicture,
    ReadingError, // the reader stopped, as with a comment left open
    DroppedTable, // the layout drops a table
    NotChecked, // an Internet link: listed, never fetched; no problem
};

struct TSiteProblem {
    // The page, relative to the current folder when it lies below it.
    std::string File;
    int64_t Line = 0;
    TSiteProblemKind Kind = TSiteProblemKind::MissingTarget;
    std::string Message;
    // The name as written on the page; empty for reading errors and tables.
    std::string Target;
};

struct TSiteReport {
    // By page name, then by line; on one line in the order of the tags.
    std::vector<TSiteProblem> Entries;
    int Pages = 0;
    // Links and pictures checked; Internet links are not counted.
    int Links = 0;
    int Pictures = 0;

    int Problems() const;
    int NotChecked() const;
};

// Checks the pages, which exist, and every page their links reach, each
// once. Needs the screen and the image library set up.
TSiteReport CheckSite(const std::vector<std::string>& fileNames);
