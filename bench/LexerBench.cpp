// The lexer over a generated page of about 1 MB: tokens per second and bytes
// per second, read from memory.

#include "reader/Lexer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Measures the lexer alone on a page made in memory before the timed loop starts. The page repeats
// one numbered block of headings, text, tables, lists and preformatted text until it reaches the
// wanted size, so it ends up to a block, plus the closing tags, longer. Each iteration then opens
// the same bytes again and pulls tokens until hsEof.
std::string GeneratedPage(std::size_t size)
{
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<HTML><HEAD>"
                       "<TITLE>Benchmark page</TITLE></HEAD>\r\n"
                       "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\">\r\n";
    for (int n = 0; page.size() < size; ++n) {
        const std::string number = std::to_string(n);
        page += "<H2 ALIGN=CENTER>Section " + number + "</H2>\r\n";
        // Mixes quoted and unquoted attribute values, named and numeric character references and a
        // comment, so that these cases share the measured time.
        page += "<P>Lorem ipsum dolor sit amet, <B>consectetur</B> adipiscing elit, sed do "
                "<I>eiusmod</I> tempor incididunt ut labore et dolore magna aliqua. Caf&eacute; "
                "&amp; cr&egrave;me, 3 &lt; 4 &#233;t&#233;.\r\n"
                "Ut enim ad minim veniam, quis <A HREF=\"page"
            + number + ".htm#top\" NAME=a" + number
            + ">nostrud exercitation</A> ullamco laboris\r\n"
              "nisi ut aliquip ex ea commodo consequat. <!-- a comment --> <EM>Duis</EM> aute "
              "irure <TT>dolor</TT> in reprehenderit.\r\n";
        page += "<TABLE BORDER=1 CELLPADDING=4 WIDTH=\"80%\">\r\n<TR ALIGN=left><TH>Name</TH>"
                "<TH>Value</TH></TR>\r\n<TR><TD VALIGN=top>alpha</TD><TD WIDTH=50%>"
            + number + "</TD></TR>\r\n</TABLE>\r\n";
        page += "<UL><LI>first item<LI>second item with <IMG SRC=\"pic.gif\" ALT='picture' "
                "BORDER=0></UL>\r\n<PRE>  preformatted\ttext\r\n</PRE><HR>\r\n";
    }
    page += "</BODY></HTML>\r\n";
    return page;
}

void LexPage(benchmark::State& state)
{
    const std::string page = GeneratedPage(1024 * 1024);
    THtmlLexer lexer;
    int64_t tokens = 0;
    for (auto _ : state) {
        lexer.Source.OpenMemory(page.data(), page.size());
        // One lexer serves all iterations, so it is reset after the source is opened again and
        // before the first character and token are read.
        lexer.Reset();
        lexer.NextChar();
        do {
            lexer.NextToken();
            // Counts the closing hsEof too. The count runs over all iterations, which is what a
            // rate counter divides by the elapsed time.
            ++tokens;
        } while (lexer.CurSymbol != hsEof);
        benchmark::DoNotOptimize(lexer.CurSymbol);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
    state.counters["tokens"]
        = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(LexPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
