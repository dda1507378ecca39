#!/usr/bin/env python3
"""Writes the reference pages of the peers benchmark into a folder.

paragraphs-1x.htm   4000 styled paragraphs with links, about 1 MB
paragraphs-4x.htm   the same paragraphs four times over
paragraphs-16x.htm  and sixteen times over
tables.htm          about 200 KB of tables with spans, nested two deep
lists.htm           10000 list items nested four deep
pictures.htm        100 inline pictures of picture.bmp, written beside it

The pages are the same bytes on every run: the words come from a fixed
linear congruential sequence.
"""

import os
import struct
import sys

WORDS = [
    "lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit",
    "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore", "et", "dolore",
    "magna", "aliqua", "enim", "ad", "minim", "veniam", "quis", "nostrud",
    "exercitation", "ullamco", "laboris", "nisi", "aliquip", "ex", "ea", "commodo",
]


class Words:
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) % 2**32
        return self.state >> 8

    def word(self):
        return WORDS[self.next() % len(WORDS)]

    def phrase(self, count):
        return " ".join(self.word() for _ in range(count))


def paragraph(words, n):
    """One paragraph of about 260 bytes: plain text with bold, italic,
    underlined, fixed-pitch and link runs."""
    parts = [words.phrase(8)]
    parts.append("<B>" + words.phrase(2) + "</B>")
    parts.append(words.phrase(5))
    parts.append("<I>" + words.phrase(2) + "</I>")
    parts.append(words.phrase(4))
    parts.append('<A HREF="page%d.htm">%s</A>' % (n % 97, words.phrase(2)))
    parts.append(words.phrase(4))
    if n % 3 == 0:
        parts.append("<U>" + words.word() + "</U>")
    else:
        parts.append("<TT>" + words.word() + "</TT>")
    parts.append(words.phrase(5) + ".")
    return "<P>" + " ".join(parts) + "\n"


def paragraphs_page(count):
    words = Words(1)
    body = []
    for n in range(count):
        if n % 100 == 0:
            body.append('<H2><A NAME="part%d">Part %d</A></H2>\n' % (n // 100, n // 100))
        body.append(paragraph(words, n))
    return page("Paragraphs", "".join(body))


def cell_text(words):
    return words.phrase(1 + words.next() % 4)


def inner_table(words):
    rows = []
    for r in range(3):
        cells = "".join("<TD>%s</TD>" % cell_text(words) for _ in range(3))
        rows.append("<TR>" + cells + "</TR>\n")
    return "<TABLE BORDER=1 CELLPADDING=1>\n" + "".join(rows) + "</TABLE>"


def outer_table(words, n):
    rows = ['<CAPTION>Table %d</CAPTION>\n' % n]
    rows.append("<TR>" + "".join("<TH>%s</TH>" % words.word() for _ in range(5)) + "</TR>\n")
    for r in range(6):
        if r % 3 == 0:
            cells = ['<TD ROWSPAN=2>%s</TD>' % cell_text(words),
                     '<TD COLSPAN=2>%s</TD>' % cell_text(words),
                     "<TD>%s</TD>" % inner_table(words),
                     "<TD>%s</TD>" % cell_text(words)]
        elif r % 3 == 1:
            cells = ["<TD>%s</TD>" % cell_text(words) for _ in range(4)]
        else:
            cells = ['<TD COLSPAN=3>%s</TD>' % words.phrase(6),
                     "<TD>%s</TD>" % cell_text(words),
                     "<TD>%s</TD>" % cell_text(words)]
        rows.append("<TR>" + "".join(cells) + "</TR>\n")
    return "<TABLE BORDER=2 CELLPADDING=3 CELLSPACING=2>\n" + "".join(rows) + "</TABLE>\n<P>\n"


def tables_page(size):
    words = Words(2)
    body = []
    total = 0
    n = 0
    while total < size:
        table = outer_table(words, n)
        body.append(table)
        total += len(table)
        n += 1
    return page("Tables", "".join(body))


def lists_page(items):
    """Groups of four items, each nested one level deeper than the last."""
    words = Words(3)
    body = ["<UL>\n"]
    for n in range(items // 4):
        inner = "OL" if n % 2 else "UL"
        body.append("<LI>%s<%s><LI>%s<UL><LI>%s<%s><LI>%s</%s></UL></%s>\n" % (
            words.phrase(3), inner, words.phrase(3), words.phrase(2), inner,
            words.phrase(2), inner, inner))
    body.append("</UL>\n")
    return page("Lists", "".join(body))


def pictures_page(count):
    words = Words(4)
    body = []
    for n in range(count):
        body.append('<P>%s <IMG SRC="picture.bmp" ALT="picture %d"> %s\n' % (
            words.phrase(8), n, words.phrase(8)))
    return page("Pictures", "".join(body))


def picture_bmp(width, height):
    """A 24-bit Windows bitmap with a colour ramp, rows padded to 4 bytes."""
    row_bytes = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes((x * 255 // width, y * 255 // height, 128))
        pixels += row + bytes(row_bytes - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def page(title, body):
    return "<HTML><HEAD><TITLE>%s</TITLE></HEAD><BODY>\n%s</BODY></HTML>\n" % (title, body)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-pages.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    one = paragraphs_page(4000)
    body = one[one.index("<BODY>\n") + 7:one.index("</BODY>")]
    pages = {
        "paragraphs-1x.htm": one,
        "paragraphs-4x.htm": page("Paragraphs", body * 4),
        "paragraphs-16x.htm": page("Paragraphs", body * 16),
        "tables.htm": tables_page(200 * 1024),
        "lists.htm": lists_page(10000),
        "pictures.htm": pictures_page(100),
    }
    for name, text in pages.items():
        with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    with open(os.path.join(folder, "picture.bmp"), "wb") as out:
        out.write(picture_bmp(48, 32))


if __name__ == "__main__":
    main()
