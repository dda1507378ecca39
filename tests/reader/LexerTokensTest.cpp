/*
 * Pins down, page by page, which tokens the lexer makes of small pieces of HTML. Most tests are
 * tables of cases handed to Check, which compares the whole token list of a page with the expected
 * one, so an extra, missing or split token fails as much as a wrong one. The ID test drives a
 * THtmlLexer itself, because IDs are collected in a list beside the tokens. The last test
 * generates its pages, moving each kind of interruption through a run of text. The end of the page
 * never appears as a token in the expected lists.
 */
#include "TokenList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of a table. Name serves only to identify the row when it fails, while Page is a
// std::string so that it can hold a NUL, provided the row gives the length explicitly.
struct Case {
    const char* Name;
    std::string Page;
    std::vector<TToken> Expected;
};

// Uses EXPECT_EQ rather than ASSERT_EQ, so a failing row doesn't hide the results of the rows
// after it.
void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Tokens(c.Page), c.Expected);
    }
}

// "<!" opens a stretch that is dropped. If "--" follows directly, it ends at the next "-->",
// otherwise at the first ">", whatever dashes come between: "<!X -- > y -->" stops at the first
// ">" and leaves " y --" and a lone ">". The opening dashes may also serve as the closing ones, so
// "<!-->" and "<!--->" are complete comments.
TEST(LexerTokens, Comments)
{
    // Comments vanish beneath the level of tokens, so whatever surrounds them joins up: "a<!-- x
    // -->b" is one text "ab", "<B<!x>>" is still the tag B, and a quoted value continues across
    // one. The ">" of a comment inside a tag therefore doesn't close that tag.
    Check({
        { "doctype", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<HTML>",
            { Text(" "), Tag(hsHtml) } },
        { "<!-- ends at -->, not at >", "<!-- a > b -->x", { Text("x") } },
        { "dashes inside", "<!-- -- -->x", { Text("x") } },
        { "empty", "<!---->x", { Text("x") } },
        { "the opening dashes count", "<!-->x<!--->y", { Text("xy") } },
        { "more dashes before the end", "<!-- a --->x<!-- b ---->y", { Text("xy") } },
        { "dashes and > apart", "<!-- a -- > b - -> c -->x", { Text("x") } },
        { "a tag inside", "<!-- old <B>markup</B> -->x", { Text("x") } },
        { "over lines", "<!-- a\r\n> b\n-->x", { Text("x") } },
        { "one dash is no comment", "<!- a > b", { Text(" b") } },
        { "a declaration ends at >", "<!DOCTYPE html>x", { Text("x") } },
        { "a declaration with dashes inside", "<!X -- > y -->", { Text(" y --"), Other('>') } },
        { "inside a tag", "<B <!-- > -->>", { Tag(hsB) } },
        { "comment inside text", "a<!-- x -->b", { Text("ab") } },
        { "comments in a row", "<!a><!b>c", { Text("c") } },
        { "comment inside a tag name", "<B<!x>>", { Tag(hsB) } },
        { "comment inside a quoted value", "<A HREF=\"a<!-- c -->b\">",
            { Tag(hsA, { { hsHref, 0, "ab" } }) } },
        { "<! after a line end", "a\r\n<!x>b", { Text("a b") } },
        { "< without !", "<x!>", { Tag(hsUnknownTag) } },
    });
}

// Script and style contents carry a symbol of their own instead of hsText, so Text() can't build
// them.
TToken Raw(THtmlSymbol symbol, std::string text)
{
    return { symbol, std::move(text) };
}

// A SCRIPT or STYLE element gives a single token holding its contents; neither its start tag nor
// its matching end tag appears separately. Inside it, tags, references and comments are plain
// characters, and only the element's own end tag stops it. That name must be followed by ">", a
// slash, a blank or a line end: "</SCRIPTS>" and "</SCRIPT<B>" remain contents. Without such an
// end tag the contents run to the end of the page.
TEST(LexerTokens, ScriptAndStyle)
{
    // Contents keep more of their layout than running text does: in "a\r\n\tb  c" the line end
    // becomes one "\r", the tab becomes a blank and the two blanks stay. Only the first 150
    // characters are kept, but the end tag is still sought beyond them: after 400 letters the
    // token holds 150, and "y" is read as ordinary text. An element with no contents, or a start
    // tag cut off by the end of the page, still gives a token with empty text.
    Check({
        { "tags, references, < and quotes inside",
            "<SCRIPT>if (a<b) x = \"<h1>\" + '&amp;';</SCRIPT>c",
            { Raw(hsScriptText, "if (a<b) x = \"<h1>\" + '&amp;';"), Text("c") } },
        { "style", "<STYLE>p > b { color: red }</STYLE>c",
            { Raw(hsStyleText, "p > b { color: red }"), Text("c") } },
        { "with attributes", "<script type=\"text/javascript\" src='a.js'>x</script>c",
            { Raw(hsScriptText, "x"), Text("c") } },
        { "end tag in odd case", "<Script>x</sCrIpT>c<sTyLe>y</STYLE>d",
            { Raw(hsScriptText, "x"), Text("c"), Raw(hsStyleText, "y"), Text("d") } },
        { "end tag with a blank, a line end, a slash or attributes",
            "<SCRIPT>a</SCRIPT >b<SCRIPT>c</SCRIPT\r\n>d<SCRIPT>e</SCRIPT/>f<STYLE>g</STYLE x=1>h",
            { Raw(hsScriptText, "a"), Text("b"), Raw(hsScriptText, "c"), Text("d"),
                Raw(hsScriptText, "e"), Text("f"), Raw(hsStyleText, "g"), Text("h") } },
        { "only its own end tag", "<SCRIPT>a</STYLE></SCRIPTS></SCRIP>b</SCRIPT>c",
            { Raw(hsScriptText, "a</STYLE></SCRIPTS></SCRIP>b"), Text("c") } },
        { "an end tag right after a <", "<SCRIPT>a<</SCRIPT>b",
            { Raw(hsScriptText, "a<"), Text("b") } },
        { "no comments inside", "<SCRIPT><!-- x = 1; //--></SCRIPT>b",
            { Raw(hsScriptText, "<!-- x = 1; //-->"), Text("b") } },
        { "an open comment inside is text", "<STYLE><!-- p {}</STYLE>b",
            { Raw(hsStyleText, "<!-- p {}"), Text("b") } },
        { "line ends fold, blanks stay", "<SCRIPT>a\r\n\tb  c</SCRIPT>",
            { Raw(hsScriptText, "a\r b  c") } },
        { "a missing end tag hides the rest", "<SCRIPT>a</SCRIPT<B>b<P>c",
            { Raw(hsScriptText, "a</SCRIPT<B>b<P>c") } },
        { "an end tag cut by the end is text", "<STYLE>a</STYLE",
            { Raw(hsStyleText, "a</STYLE") } },
        { "the start tag cut by the end", "<SCRIPT SRC=x", { Raw(hsScriptText, "") } },
        { "empty", "<SCRIPT></SCRIPT><STYLE></STYLE>",
            { Raw(hsScriptText, ""), Raw(hsStyleText, "") } },
        { "the text is cut at 150", "<SCRIPT>" + std::string(400, 'x') + "</SCRIPT>y",
            { Raw(hsScriptText, std::string(150, 'x')), Text("y") } },
        { "an end tag past 150", "<SCRIPT>" + std::string(149, 'x') + "</SCRIPT>y",
            { Raw(hsScriptText, std::string(149, 'x')), Text("y") } },
        { "a stray end tag is unknown", "</SCRIPT></STYLE>x",
            { Tag(hsUnknownTag), Tag(hsUnknownTag), Text("x") } },
        { "NOSCRIPT is an unknown tag", "<NOSCRIPT>a</NOSCRIPT>",
            { Tag(hsUnknownTag), Text("a"), Tag(hsUnknownTag) } },
    });
}

// Start and end tags of these elements have separate symbols. Of the ones tested with attributes,
// DIV passes them on and SECTION discards them, so a consumer sees alignment on the former only.
TEST(LexerTokens, BlockElements)
{
    Check({
        { "start and end tags",
            "<div></DIV><Article></article><ASIDE></ASIDE><FOOTER></FOOTER><HEADER></HEADER>"
            "<MAIN></MAIN><NAV></NAV><SECTION></SECTION><FIGURE></FIGURE>"
            "<FIGCAPTION></FIGCAPTION>",
            { Tag(hsDiv), Tag(hsDivEnd), Tag(hsArticle), Tag(hsArticleEnd), Tag(hsAside),
                Tag(hsAsideEnd), Tag(hsFooter), Tag(hsFooterEnd), Tag(hsHeader), Tag(hsHeaderEnd),
                Tag(hsMain), Tag(hsMainEnd), Tag(hsNav), Tag(hsNavEnd), Tag(hsSection),
                Tag(hsSectionEnd), Tag(hsFigure), Tag(hsFigureEnd), Tag(hsFigCaption),
                Tag(hsFigCaptionEnd) } },
        { "DIV keeps its attributes, the others drop theirs",
            "<DIV ALIGN=center CLASS=x><SECTION ALIGN=right>",
            { Tag(hsDiv, { { hsAlign, 0, "center" }, { hsUnknownAttr, 0, "x" } }),
                Tag(hsSection) } },
        { "other tags of today stay unknown", "<SPAN><HGROUP><DETAILS>",
            std::vector<TToken>(3, Tag(hsUnknownTag)) },
    });
}

// The IDs a page's start tags give, with the symbol of the token that was
// current when each was read.
std::vector<std::pair<THtmlSymbol, std::string>> IdsOf(std::string_view page)
{
    THtmlLexer lexer;
    // The lexer is given a pointer and a length, so the characters behind the view have to stay
    // alive until the loop below is done.
    lexer.Source.OpenMemory(page.data(), page.size());
    lexer.Reset();
    // The first character must be fetched before the first NextToken call, which starts from the
    // character already read.
    lexer.NextChar();
    std::vector<std::pair<THtmlSymbol, std::string>> ids;
    // The loop stops as soon as hsEof is current, so an ID collected while reading that last
    // symbol would not be reported.
    for (lexer.NextToken(); lexer.CurSymbol != hsEof; lexer.NextToken()) {
        for (const std::string& id : lexer.Ids) {
            ids.emplace_back(lexer.CurSymbol, id);
        }
        // Emptying the list after each token keeps an ID from being reported again under the
        // symbols of later tokens.
        lexer.Ids.clear();
    }
    return ids;
}

// IDs are gathered even from tags that drop their attributes and from unknown tags. Only the first
// ID of a tag counts, end tags give none, and the value is kept as text even if it consists of
// digits, so "ID=12" gives "12". An ID without a value still gives an entry, with an empty string.
// A script's ID comes with hsScriptText, since its start tag has no token of its own.
TEST(LexerTokens, Ids)
{
    using Ids = std::vector<std::pair<THtmlSymbol, std::string>>;
    // Case can't be reused here because the expected values are pairs of symbol and ID, not
    // tokens.
    struct IdCase {
        const char* Name;
        std::string Page;
        Ids Expected;
    };
    const IdCase cases[] = {
        { "any tag, any case", "<P id=Intro><SPAN ID=\"a b\"><td Id='c'>",
            { { hsP, "Intro" }, { hsUnknownTag, "a b" }, { hsTD, "c" } } },
        { "a heading with a level", "<H2 ALIGN=center id=\"intro\">x</H2>",
            { { hsHeading, "intro" } } },
        { "a heading without one", "<H id=x>", { { hsHeading, "x" } } },
        { "digits are a name", "<P ID=12><P ID=-3>", { { hsP, "12" }, { hsP, "-3" } } },
        { "the first ID of a tag", "<P ID=a ID=b>", { { hsP, "a" } } },
        { "none from end tags", "</DIV ID=x></H2 ID=y>", {} },
        { "empty", "<P ID=\"\"><P ID>", { { hsP, "" }, { hsP, "" } } },
        { "a script's", "<SCRIPT ID=s>x</SCRIPT>", { { hsScriptText, "s" } } },
        { "not from text or plain tags", "ID=x <B> <A NAME=n>", {} },
        { "after other attributes", "<P WIDTH=1 ALIGN=x\r\nid=a><FONT SIZE=2 COLOR=red ID=b>",
            { { hsP, "a" }, { hsUnknownTag, "b" } } },
        { "only as a name of its own", "<P VALID=1 WIDTH=2 X=ID>", {} },
        { "not past a > in quotes, which ends the tag", "<P TITLE=\"a>b\" ID=x>", {} },
        { "after a comment in the tag", "<H2 <!-- a > b --> ID=x>", { { hsHeading, "x" } } },
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IdsOf(c.Page), c.Expected);
    }
    // A tag that keeps its attributes keeps the ID among them too.
    EXPECT_EQ(Tokens("<A NAME=n ID=i HREF=h>"),
        (std::vector<TToken> {
            Tag(hsA, { { hsName, 0, "n" }, { hsId, 0, "i" }, { hsHref, 0, "h" } }) }));
}

// A tag always gives a token, if only hsUnknownTag, even for "<>" or an end tag that has no symbol
// of its own. The name consists of the letters right after "<": a blank there makes it empty, so
// "a < b > c" loses its "b", and a digit ends it, so "<B1>" is B. Everything up to the next ">"
// belongs to the tag, which is why "<B <I>x" gives only B and the text.
TEST(LexerTokens, Tags)
{
    // The number in a heading token is its level. "<H3>" and "<H 4>" give 3 and 4, whereas "<H7>"
    // and "<H0>" give the same token as a plain "<H>". Digits after other names are ignored:
    // "<HR3>" is simply HR.
    Check({
        { "< in running text", "a < b > c", { Text("a "), Tag(hsUnknownTag), Text(" c") } },
        { "blank after <", "< B>", { Tag(hsUnknownTag) } },
        { "empty tag", "<></>", { Tag(hsUnknownTag), Tag(hsUnknownTag) } },
        { "digit ends the name", "<B1>", { Tag(hsB) } },
        { "lower case", "<b></b><Hr><head>", { Tag(hsB), Tag(hsBEnd), Tag(hsHR), Tag(hsHead) } },
        { "unknown tag", "<FONT SIZE=3>x", { Tag(hsUnknownTag), Text("x") } },
        { "name longer than any entry", "<TABLEX>", { Tag(hsUnknownTag) } },
        { "heading with level", "<H3 ALIGN=CENTER>", { Tag(hsHeading, 3) } },
        { "heading end with level", "</h2>", { Tag(hsHeadingEnd, 2) } },
        { "blank before the level", "<H 4>", { Tag(hsHeading, 4) } },
        { "level out of range", "<H7><H0>", { Tag(hsHeading), Tag(hsHeading) } },
        { "heading without level", "<H>", { Tag(hsHeading) } },
        { "level only after H", "<B2><HR3>", { Tag(hsB), Tag(hsHR) } },
        { "end tags without end symbols", "</LI></P></BR></HR></DD></DT></IMG></BASE></TR>",
            std::vector<TToken>(9, Tag(hsUnknownTag)) },
        { "end tags with end symbols", "</CAPTION></TH></A></HTML>",
            { Tag(hsCaptionEnd), Tag(hsTHEnd), Tag(hsAEnd), Tag(hsHtmlEnd) } },
        { "unclosed tag runs to the end", "<B class=x", { Tag(hsB) } },
        { "unclosed tag swallows the next", "<B <I>x", { Tag(hsB), Text("x") } },
    });
}

// An attribute is a symbol, a number and a text, and its spelling decides which of the two is
// filled. Unquoted digits give the number and leave the text empty: WIDTH=50% is 50 with the
// percent sign skipped, while the quoted "50%" is text and its number is 0. A number outside the
// 32-bit range becomes 0, as 2147483648 does. Duplicates and unknown names stay in the list in
// page order, so a consumer must expect both.
TEST(LexerTokens, Attributes)
{
    // Reading stops at the first thing that can't start a name: in "HREF=x 1 NAME=y" the 1 hides
    // NAME. A bare value over 255 characters is cut and its rest skipped. The literals are split
    // after "\x01" because a hex escape would otherwise take the following "b" as another digit,
    // and the length 36 is given because the page contains a NUL. The lowest number is written as
    // a subtraction because 2147483648 doesn't fit an int.
    Check({
        { "in order", "<A HREF=x.htm NAME=y>",
            { Tag(hsA, { { hsHref, 0, "x.htm" }, { hsName, 0, "y" } }) } },
        { "dropped by other tags", "<P ALIGN=CENTER>", { Tag(hsP) } },
        { "a new attribute tag starts empty", "<A HREF=x><TABLE>",
            { Tag(hsA, { { hsHref, 0, "x" } }), Tag(hsTable) } },
        { "percent skipped", "<TD WIDTH=50%>", { Tag(hsTD, { { hsWidth, 50, "" } }) } },
        { "percent after blanks", "<TD WIDTH = 50 %>", { Tag(hsTD, { { hsWidth, 50, "" } }) } },
        { "quoted number is a string", "<TD WIDTH=\"50%\">",
            { Tag(hsTD, { { hsWidth, 0, "50%" } }) } },
        { "no value", "<TABLE BORDER>", { Tag(hsTable, { { hsBorder, 0, "" } }) } },
        { "digits are a number", "<BODY BGCOLOR=000000>",
            { Tag(hsBody, { { hsBgColor, 0, "" } }) } },
        { "negative", "<OL START=-5>", { Tag(hsOL, { { hsStart, -5, "" } }) } },
        { "minus alone", "<OL START=->", { Tag(hsOL, { { hsStart, 0, "" } }) } },
        { "32-bit range", "<OL START=2147483647 START=-2147483648 START=2147483648>",
            { Tag(hsOL,
                { { hsStart, 2147483647, "" }, { hsStart, -2147483647 - 1, "" },
                    { hsStart, 0, "" } }) } },
        { "digits past 15 dropped", "<OL START=0000000000000001234>",
            { Tag(hsOL, { { hsStart, 0, "" } }) } },
        { "letter right after a number", "<TD WIDTH=50%x>",
            { Tag(hsTD, { { hsWidth, 50, "" }, { hsUnknownAttr, 0, "" } }) } },
        { "bare value", "<A HREF=../a/b.htm#c>", { Tag(hsA, { { hsHref, 0, "../a/b.htm#c" } }) } },
        { "bare value ends at >", "<A HREF=>x", { Tag(hsA, { { hsHref, 0, "" } }), Text("x") } },
        { "bare value cut at 255", "<A HREF=" + std::string(300, 'x') + ">",
            { Tag(hsA, { { hsHref, 0, std::string(255, 'x') } }) } },
        { "bare values end at blanks and line ends",
            "<A HREF=a\tNAME=b\r\nALT=c\nSRC=d\rTEXT=e WIDTH=f>",
            { Tag(hsA,
                { { hsHref, 0, "a" }, { hsName, 0, "b" }, { hsAlt, 0, "c" }, { hsSrc, 0, "d" },
                    { hsText, 0, "e" }, { hsWidth, 0, "f" } }) } },
        { "bare values keep controls, < and accented letters",
            std::string("<A HREF=a\x01"
                        "b NAME=c<d ALT=\xE9\xFF SRC=e\0f>",
                36),
            { Tag(hsA,
                { { hsHref, 0,
                      "a\x01"
                      "b" },
                    { hsName, 0, "c<d" }, { hsAlt, 0, "\xE9\xFF" },
                    { hsSrc, 0, std::string("e\0f", 3) } }) } },
        { "a comment inside a bare value is dropped", "<A HREF=a<!-- c -->b>",
            { Tag(hsA, { { hsHref, 0, "ab" } }) } },
        { "loop ends at a non-letter", "<A HREF=x 1 NAME=y>",
            { Tag(hsA, { { hsHref, 0, "x" } }) } },
        { "unknown attribute kept", "<A FOO=1 href=x>",
            { Tag(hsA, { { hsUnknownAttr, 1, "" }, { hsHref, 0, "x" } }) } },
        { "duplicates stay", "<TD ALIGN=left ALIGN=right>",
            { Tag(hsTD, { { hsAlign, 0, "left" }, { hsAlign, 0, "right" } }) } },
        { "TEXT is an attribute too", "<BODY TEXT=\"#FF0000\" LINK='#0000FF'>",
            { Tag(hsBody, { { hsText, 0, "#FF0000" }, { hsLink, 0, "#0000FF" } }) } },
        { "long attribute name is unknown", "<A " + std::string(81, 'H') + "=1>",
            { Tag(hsA, { { hsUnknownAttr, 1, "" } }) } },
        { "end tag drops attributes", "<A HREF=x></A NAME=y>",
            { Tag(hsA, { { hsHref, 0, "x" } }), Tag(hsAEnd) } },
        { "each tag its own list, however long the last",
            "<A HREF=x NAME=y><A WIDTH=7><TD><A HREF='z' NAME=n ALT=a><IMG SRC=s>",
            { Tag(hsA, { { hsHref, 0, "x" }, { hsName, 0, "y" } }),
                Tag(hsA, { { hsWidth, 7, "" } }), Tag(hsTD),
                Tag(hsA, { { hsHref, 0, "z" }, { hsName, 0, "n" }, { hsAlt, 0, "a" } }),
                Tag(hsImg, { { hsSrc, 0, "s" } }) } },
    });
}

// Either quote mark may enclose the other, but ">" ends both value and tag even inside quotes.
// This keeps an unbalanced quote from swallowing the page; in return, "a>b" in quotes leaves its
// tail as text. Line ends within the value disappear instead of turning into blanks, so "a\r\nb"
// is "ab", while a tab does become a blank.
TEST(LexerTokens, QuotedValues)
{
    // The limit of 255 works differently from that of bare values: what follows the cut is read as
    // attributes, so "bcd efg" after 255 letters gives two unknown ones. A character that needs
    // two places is dropped whole when only one is left after 254 letters, so no half of it
    // remains.
    Check({
        { "single quotes", "<IMG ALT='say \"hi\"'>",
            { Tag(hsImg, { { hsAlt, 0, "say \"hi\"" } }) } },
        { "line ends vanish", "<IMG ALT=\"a\r\nb\nc\rd\">",
            { Tag(hsImg, { { hsAlt, 0, "abcd" } }) } },
        { "tab becomes a blank", "<IMG ALT=\"a\tb\">", { Tag(hsImg, { { hsAlt, 0, "a b" } }) } },
        { "accented letters", "<IMG ALT=\"caf\xE9 \x80\">",
            { Tag(hsImg, { { hsAlt, 0, "caf\xE9 \x80" } }) } },
        { "> ends value and tag", "<A HREF=\"a>b\">c",
            { Tag(hsA, { { hsHref, 0, "a" } }), Text("b\""), Other('>'), Text("c") } },
        { "unbalanced quote", "<A HREF=\"x>text",
            { Tag(hsA, { { hsHref, 0, "x" } }), Text("text") } },
        { "empty", "<A HREF=\"\" NAME=''>",
            { Tag(hsA, { { hsHref, 0, "" }, { hsName, 0, "" } }) } },
        { "the longest value", "<A HREF=\"" + std::string(255, 'a') + "\">x",
            { Tag(hsA, { { hsHref, 0, std::string(255, 'a') } }), Text("x") } },
        { "a pair at the bound is dropped, in a new entry and a reused one",
            "<A HREF=\"" + std::string(254, 'a') + "\xF0\x9F\x98\x80\"><A HREF=\""
                + std::string(254, 'b') + "\xF0\x9F\x98\x80\">",
            { Tag(hsA, { { hsHref, 0, std::string(254, 'a') } }),
                Tag(hsA, { { hsHref, 0, std::string(254, 'b') } }) } },
        { "rest of a long value read as attributes",
            "<A HREF=\"" + std::string(255, 'a') + "bcd efg\">x",
            { Tag(hsA,
                  { { hsHref, 0, std::string(255, 'a') }, { hsUnknownAttr, 0, "" },
                      { hsUnknownAttr, 0, "" } }),
                Text("x") } },
    });
}

// Each reference forms a text token of its own and never joins its neighbours: "&lt;&gt;" gives
// two tokens. One that can't be resolved comes out as it was written, also separately, so "&amp x"
// gives "&amp" and " x". Names are case sensitive and need their semicolon. Numbers that are zero
// or have no digits give U+FFFD, and a line feed written as "&#10;" stays one instead of folding
// into a blank.
TEST(LexerTokens, References)
{
    // The rows around the limits count the semicolon as well. A name of 30 letters still takes it,
    // but after 31 letters it is left over as separate text. Likewise 139 digits and the semicolon
    // fill the 140 places and resolve to "A", whereas 140 digits leave no room and come out
    // literally.
    Check({
        { "amp", "&amp;", { Text("&") } },
        { "names are case sensitive", "&Amp;", { Text("&Amp;") } },
        { "no semicolon", "&amp x", { Text("&amp"), Text(" x") } },
        { "lt gt quot", "&lt;&gt;&quot;", { Text("<"), Text(">"), Text("\"") } },
        { "first letter", "&Agrave;", { Text("\xC0") } },
        { "after the unnamed 215", "&Oslash;", { Text("\xD8") } },
        { "eacute", "&eacute;", { Text("\xE9") } },
        { "last", "&yuml;", { Text("\xFF") } },
        { "beyond Latin-1 letters", "&times;", { Text("\xD7") } },
        { "not in the table", "&bogus;", { Text("&bogus;") } },
        { "empty name", "&;", { Text("&;") } },
        { "lone &", "& b", { Text("&"), Text(" b") } },
        { "& and a digit", "&1", { Text("&"), Text("1") } },
        { "unknown name of 8 letters", "&abcdefgh;", { Text("&abcdefgh;") } },
        { "names stop at 31 letters", "&" + std::string(32, 'a') + ";",
            { Text("&" + std::string(31, 'a')), Text("a;") } },
        { "31 letters and a semicolon", "&" + std::string(31, 'a') + ";",
            { Text("&" + std::string(31, 'a')), Text(";") } },
        { "30 letters and a semicolon", "&" + std::string(30, 'a') + ";",
            { Text("&" + std::string(30, 'a') + ";") } },
        { "digits after the first letter", "&frac12;", { Text("\xBD") } },
        { "at the end", "&amp", { Text("&amp") } },
        { "decimal", "&#233;", { Text("\xE9") } },
        { "leading zeros", "&#0233;", { Text("\xE9") } },
        { "control code", "&#7;", { Text("\x07") } },
        { "above 255", "&#300;", { Text("\\u{12C}") } },
        { "no digits", "&#;", { Text("\\u{FFFD}") } },
        { "zero", "&#0;", { Text("\\u{FFFD}") } },
        { "tab", "&#9;", { Text("\t") } },
        { "line feed", "&#10;", { Text("\n") } },
        { "last below 32", "&#31;&#32;", { Text("\x1F"), Text(" ") } },
        { "255", "&#255;", { Text("\xFF") } },
        { "no semicolon after digits", "&#12a", { Text("&#12"), Text("a") } },
        { "hexadecimal", "&#x41;&#X4a;", { Text("A"), Text("J") } },
        { "139 digits", "&#" + std::string(136, '0') + "065;", { Text("A") } },
        { "digits stop at 140", "&#" + std::string(137, '0') + "065;",
            { Text("&#" + std::string(137, '0') + "065"), Text(";") } },
        { "no hex digits", "&#x;", { Text("\\u{FFFD}") } },
        { "no semicolon after hex digits", "&#x4g", { Text("&#x4"), Text("g") } },
    });
}

// Any mix of blanks, tabs and line ends becomes one blank, also at the start and end of the page.
// Control characters, ">" and byte 255 interrupt the text and stand alone as hsOtherChar. A NUL
// does so too, except right after "<" or a line end, where it is dropped. Byte 26 ends the page,
// whatever follows.
TEST(LexerTokens, Text)
{
    // A text token holds at most 100 characters, counted after blanks have collapsed. So 98
    // letters, a blank, a tab, a blank and "y" make exactly one full token, whereas 99 letters and
    // three blanks fill it and push "y" into the next.
    Check({
        { "> in running text", "a > b", { Text("a "), Other('>'), Text(" b") } },
        { "byte 255",
            "a\xFF"
            "b",
            { Text("a"), Other('\xFF'), Text("b") } },
        { "NUL", std::string("a\0b", 3), { Text("a"), Other('\0'), Text("b") } },
        { "control character", "a\x01", { Text("a"), Other('\x01') } },
        { "line ends and blanks collapse", "  a \t\r\n b\r\n\r\n", { Text(" a b ") } },
        { "every line end folds", "a\r\nb\n\rc\rd\ne", { Text("a b c d e") } },
        { "byte 26 ends the page", "ab\x1A<B>", { Text("ab") } },
        { "26 at the start",
            "\x1A"
            "abc",
            {} },
        { "runs split at 100", std::string(250, 'x'),
            { Text(std::string(100, 'x')), Text(std::string(100, 'x')),
                Text(std::string(50, 'x')) } },
        { "blank counts in the run", std::string(99, 'x') + "   y",
            { Text(std::string(99, 'x') + " "), Text("y") } },
        { "accented letters are text", "\xE9t\xE9", { Text("\xE9t\xE9") } },
        { "empty page", "", {} },
        { "run full before a blank", std::string(100, 'x') + "  y",
            { Text(std::string(100, 'x')), Text(" y") } },
        { "run fills after a blank", std::string(98, 'x') + " \t y",
            { Text(std::string(98, 'x') + " y") } },
        { "NUL after a line end is dropped", std::string("a\n\0b\r\0c", 7), { Text("a b c") } },
        { "NUL after < is dropped", std::string("<\0B>x", 5), { Tag(hsB), Text("x") } },
        { "& at the end", "abc&", { Text("abc"), Text("&") } },
        { "< at the end", "abc<", { Text("abc"), Tag(hsUnknownTag) } },
    });
}

// Long runs are taken many bytes at a time: every stop must end or collapse
// the run wherever it falls, with or without blanks before it.
TEST(LexerTokens, StopsAnywhereInARun)
{
    struct Stop {
        const char* Name;
        std::string Bytes;
        // The tokens after the run's text; the run ends in Tail.
        std::string Tail;
        // Includes "yy" whenever the stop ends the run, because those letters then start a new
        // text token. If the run goes on, "yy" is in Tail and this list is empty.
        std::vector<TToken> After;
    };
    // For the letters "xxx", the row "tag" reads "xxx<B>yy" and expects "xxx", B and "yy", while
    // "two blanks" expects the single text "xxx yy". Blanks on both sides of a comment must
    // collapse into one, as the comment leaves nothing between them.
    const Stop stops[] = {
        { "two blanks", "  ", " yy", {} },
        { "blanks and line ends", " \t\r\n\n\r ", " yy", {} },
        { "tag", "<B>", "", { Tag(hsB), Text("yy") } },
        { "blank and tag", " <B>", " ", { Tag(hsB), Text("yy") } },
        { "tag with attributes", "<A HREF=q>", "",
            { Tag(hsA, { { hsHref, 0, "q" } }), Text("yy") } },
        { "comment", "<!-- c -->", "yy", {} },
        { "blank and comment and blank", " <!-- c --> ", " yy", {} },
        { "reference", "&amp;", "", { Text("&"), Text("yy") } },
        { "byte 255", "\xFF", "", { Other('\xFF'), Text("yy") } },
        { "control character", "\x1F", "", { Other('\x1F'), Text("yy") } },
        { "greater than", ">", "", { Other('>'), Text("yy") } },
        { "high bytes", "\x80\xE9 \xFE", "\x80\xE9 \xFEyy", {} },
    };
    // Plain letters, and letters with single blanks between them.
    const std::string fills[] = { std::string(80, 'x'), [] {
                                     std::string fill;
                                     while (fill.size() < 80) {
                                         fill += "x ";
                                     }
                                     return fill;
                                 }() };
    for (const Stop& stop : stops) {
        for (const std::string& fill : fills) {
            // Even the longest run with its tail stays below the 100 characters of a text token,
            // so no split at that limit can disturb the expected lists.
            for (std::size_t length = 1; length <= 80; ++length) {
                const std::string before = fill.substr(0, length);
                // A blank here would merge with one at the start of the stop, and the simple sum
                // of before and Tail would be wrong: "x " and two blanks give "x yy", not "x  yy".
                if (before.back() == ' ') {
                    continue;
                }
                SCOPED_TRACE(std::string(stop.Name) + " after " + std::to_string(length));
                std::vector<TToken> expected { Text(before + stop.Tail) };
                expected.insert(expected.end(), stop.After.begin(), stop.After.end());
                EXPECT_EQ(Tokens(before + stop.Bytes + "yy"), expected);
            }
        }
    }
}

} // namespace
