/*
 * Holds the fixed texts of the frame: the skeleton of a new page, the help pages and the credits.
 * The lists are built once, on the first call, and handed out by const reference, so a caller must
 * copy one to change it; the single texts are made anew for each call.
 */
#include "app/FrameTexts.h"

const QStringList& SkeletonLines()
{
    // Static, because the reference returned must outlive the call.
    static const QStringList lines {
        "<HTML>",
        "<HEAD>",
        "<TITLE>              </TITLE>",
        "</HEAD>",
        "<BODY>",
        "<H1>              </H1>",
        "<HR>",
        " ",
        " ",
        " ",
        "<HR>",
        "</BODY>",
        "</HTML>",
    };
    return lines;
}

QString ConceptText()
{
    // Adjacent literals join with nothing between them, so each piece but the last ends with its
    // own space.
    return "    Tessalyn has two parts: a text editor for HTML sources and a built-in HTML "
           "viewer. Each can be used on its own, or both together to make your own web pages: "
           "write a page in an editor, then look at it in the viewer.";
}

const QStringList& UsageLines()
{
    static const QStringList lines {
        "    If you first time HTML user, try rich sources ",
        "of few WebPages from your Internet browsers",
        "    To create new file click File / New menu item ",
        "or  SpeedButton  on  TollBar Panel :  empty ",
        "template appeares  Now you can edit it and view ",
        "    To view result click HTML menu item or corres-",
        "ponded SpeedButton",
        "    To make ToolBar or Tools Panels un/visible ",
        "just click correspondent Item on the menu bar",
        "    Use Tools to easy creation of HTML special ",
        "Tags - prior wrapping text into them : P, H, PRE,  ",
        "FoRM, TaBLe, UL, LI, OL, DL, DD, TD e.t.c. ",
        "wrapping text  must be Selected by the mouse",
        "For  HR, BR , TR and others it's not neccessary",
    };
    return lines;
}

const QStringList& CreditsLines()
{
    // Empty entries count as lines: the three at the top put HTML on the fourth.
    static const QStringList lines {
        "",
        "",
        "",
        "            HTML",
        "",
        "",
        " Write a page, see it.",
    };
    return lines;
}

QString AuthorCaption()
{
    return "Written by";
}

QString TeamCaption()
{
    return "The Tessalyn developers";
}

QString ContactText()
{
    return "Notes and faults: the Tessalyn issue list";
}
