/*
 * Runs PrescanMetaRefresh over short snippets of HTML and compares the address and line it gives
 * with the expected ones. One table drives one loop, and the bytes go straight to the prescan,
 * with no document or reader around them. Cases without an address expect an empty result, which a
 * page cut inside its tag gives as well.
 */
#include "reader/MetaPrescan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The address of a refresh, as written whatever the case and quotes of the
// tag, with its line; none for a refresh of the page itself or another META.
TEST(MetaRefresh, FindsTheAddressAsWritten)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        std::optional<std::string> Url;
        // The default serves the snippets without line breaks. The one with two "\n" before its
        // META expects 3, so lines count from 1.
        int64_t Line = 1;
    };
    const Case cases[] = {
        { "plain", R"(<meta http-equiv="refresh" content="0;URL=../a/Page.html">)",
            "../a/Page.html" },
        { "upper case, single quotes, blank", "<META HTTP-EQUIV='Refresh' CONTENT='0; url=b.html'>",
            "b.html" },
        { "no quotes", "<meta http-equiv=REFRESH content=0;url=c.html>", "c.html" },
        { "blanks around =, a comma, a delay",
            R"(<meta http-equiv="refresh" content=" 5 , URL = d.html ">)", "d.html" },
        { "quoted address", R"(<meta http-equiv="refresh" content="0; url='e f.html'">)",
            "e f.html" },
        { "address without URL=", R"(<meta http-equiv="refresh" content="0; g.html">)", "g.html" },
        { "on its line", "<html>\n<head>\n<meta content=\"0;url=h.html\" http-equiv=refresh>",
            "h.html", 3 },
        { "after a charset META",
            "<meta charset=utf-8><meta http-equiv=refresh content=\"1;url=i.html\">", "i.html" },
        { "first HTTP-EQUIV counts",
            R"(<meta http-equiv="x" http-equiv="refresh" content="0;url=j.html">)", std::nullopt },
        { "reloads itself", R"(<meta http-equiv="refresh" content="30">)", std::nullopt },
        { "not a refresh", R"(<meta http-equiv="content-type" content="0;url=k.html">)",
            std::nullopt },
        { "no CONTENT", R"(<meta http-equiv="refresh">)", std::nullopt },
        { "in a comment", R"(<!-- <meta http-equiv="refresh" content="0;url=l.html"> -->)",
            std::nullopt },
        { "tag cut by the end", R"(<meta http-equiv="refresh" content="0;url=m.html")",
            std::nullopt },
    };
    for (const Case& c : cases) {
        const std::optional<TMetaRefresh> refresh = PrescanMetaRefresh(c.Bytes);
        // This must stop the test on a mismatch: once both sides agree, a refresh found means that
        // c.Url holds a value too, and the dereference below is defined.
        ASSERT_EQ(refresh.has_value(), c.Url.has_value()) << c.Name;
        if (refresh) {
            EXPECT_EQ(refresh->Url, *c.Url) << c.Name;
            EXPECT_EQ(refresh->Line, c.Line) << c.Name;
        }
    }
}
