#pragma once

// The generated page of about 1 MB (or any size) that the reading and viewer
// benchmarks share: headings with anchors, paragraphs with bold, italic and links, lists
// and preformatted blocks.

#include <cstddef>
#include <cstdint>
#include <string>

// The page made to about `pageBytes` bytes, in the same pattern.
inline std::string MakeGeneratedPage(std::size_t pageBytes)
{
    static constexpr const char* Words[]
        = { "lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "sed",
              "do", "eiusmod", "tempor", "incididunt", "ut", "labore", "magna" };
    std::string html = "<HTML><HEAD><TITLE>Generated</TITLE></HEAD><BODY>\n";
    uint32_t state = 1;
    const auto word = [&state] {
        state = state * 1664525u + 1013904223u;
        return std::string(Words[(state >> 8) % 16]);
    };
    for (int n = 0; html.size() < pageBytes; ++n) {
        html += "<H2><A NAME=\"s" + std::to_string(n) + "\">Section " + std::to_string(n)
            + "</A></H2>\n<P>";
        for (int i = 0; i < 80; ++i) {
            switch (i % 16) {
            case 3:
                html += "<B>" + word() + " " + word() + "</B> ";
                break;
            case 7:
                html += "<I>" + word() + "</I> ";
                break;
            case 11:
                html += "<A HREF=\"page" + std::to_string(i) + ".htm\">" + word() + " " + word()
                    + "</A> ";
                break;
            default:
                html += word() + (i % 9 == 8 ? ",\n" : " ");
                break;
            }
        }
        html += "\n<UL><LI>" + word() + " " + word() + "<LI><B>" + word() + "</B> " + word()
            + "<LI>" + word() + "</UL>\n";
        html += "<PRE>\n  " + word() + "(" + word() + ", " + word() + ");\n    return " + word()
            + ";\n</PRE>\n";
    }
    return html + "</BODY></HTML>\n";
}

inline const std::string& GeneratedPage()
{
    static const std::string page = MakeGeneratedPage(1024 * 1024);
    return page;
}
