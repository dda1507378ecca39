#!/usr/bin/env python3
"""Writes the picture fixtures of tests/fixtures/images: small BMP, PCX, GIF and
JPEG files of every depth the readers take, and damaged ones under bad/.

BMP, PCX and GIF are written here byte by byte; JPEG files come from cjpeg and
jpegtran (libjpeg-turbo-progs). The pictures follow fixed patterns that the
tests recompute:
  indexed pictures: pixel (x, y) has index (x + 2 y) mod n, and palette entry i
    of an n-colour palette is indexed_color(i, n);
  true-colour pictures: pixel (x, y) is true_color(x, y);
  16-bit pictures: pixel (x, y) is corner_color(x, y), exact in 5 or 6 bits.
Run from anywhere: python3 scripts/make-image-fixtures.py
"""

import os
import struct
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "images")
BAD = os.path.join(ROOT, "bad")
W, H = 7, 5  # odd sizes exercise row padding


def indexed_color(i, n):
    if n == 2:
        return (0, 0, 0) if i == 0 else (255, 255, 255)
    return ((i * 16) % 256, (255 - i * 16) % 256, (i * 37) % 256) if n == 16 else (i, 255 - i, (i * 7) % 256)


def index_at(x, y, n):
    return (x + 2 * y) % n


def true_color(x, y):
    return (x * 36, y * 60, (x * y * 13) % 256)


def corner_color(x, y):
    c = (x + y) % 8
    return (255 if c & 4 else 0, 255 if c & 2 else 0, 255 if c & 1 else 0)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---- BMP --------------------------------------------------------------------

def bmp_file(info, palette, pixels):
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def win_info(width, height, bits, compression=0, colors_used=0, size=40, masks=(0, 0, 0, 0)):
    info = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835,
                       colors_used, 0)
    if size >= 52:
        info += struct.pack("<III", *masks[:3])
    if size >= 56:
        info += struct.pack("<I", masks[3])
    if size >= 108:
        info += struct.pack("<I", 0x73524742) + bytes(36) + bytes(12)  # sRGB, endpoints, gamma
    if size >= 124:
        info += struct.pack("<IIII", 4, 0, 0, 0)  # intent, profile data, profile size, reserved
    return info


def bmp_palette(n, entry_size=4):
    out = b""
    for i in range(n):
        r, g, b = indexed_color(i, n)
        out += bytes((b, g, r)) + bytes(entry_size - 3)
    return out


def pad4(row):
    return row + bytes((-len(row)) % 4)


def bmp_rows(bits, top_down=False, color=true_color):
    rows = []
    for y in range(H):
        if bits <= 8:
            n = 1 << bits
            row, acc, used = b"", 0, 0
            for x in range(W):
                acc = (acc << bits) | index_at(x, y, n)
                used += bits
                if used == 8:
                    row += bytes((acc,))
                    acc, used = 0, 0
            if used:
                row += bytes((acc << (8 - used),))
        elif bits == 24:
            row = b"".join(bytes((b, g, r)) for r, g, b in (color(x, y) for x in range(W)))
        rows.append(pad4(row))
    if not top_down:
        rows.reverse()
    return b"".join(rows)


def bmp_rows_packed(pack):
    rows = [pad4(b"".join(pack(x, y) for x in range(W))) for y in range(H)]
    return b"".join(reversed(rows))


def make_bmp():
    write(os.path.join(ROOT, "bmp1.bmp"), bmp_file(win_info(W, H, 1), bmp_palette(2), bmp_rows(1)))
    write(os.path.join(ROOT, "bmp4.bmp"), bmp_file(win_info(W, H, 4), bmp_palette(16), bmp_rows(4)))
    write(os.path.join(ROOT, "bmp8.bmp"), bmp_file(win_info(W, H, 8), bmp_palette(256), bmp_rows(8)))
    write(os.path.join(ROOT, "bmp24.bmp"), bmp_file(win_info(W, H, 24), b"", bmp_rows(24)))
    write(os.path.join(ROOT, "bmp24-topdown.bmp"),
          bmp_file(win_info(W, -H, 24), b"", bmp_rows(24, top_down=True)))
    write(os.path.join(ROOT, "bmp24-v4.bmp"), bmp_file(win_info(W, H, 24, size=108), b"", bmp_rows(24)))
    write(os.path.join(ROOT, "os2-8.bmp"),
          bmp_file(struct.pack("<IHHHH", 12, W, H, 1, 8), bmp_palette(256, 3), bmp_rows(8)))
    write(os.path.join(ROOT, "os2-24.bmp"),
          bmp_file(struct.pack("<IHHHH", 12, W, H, 1, 24), b"", bmp_rows(24)))

    def rgb555(x, y):
        r, g, b = corner_color(x, y)
        return struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))

    def rgb565(x, y):
        r, g, b = corner_color(x, y)
        return struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))

    def xrgb(x, y):
        r, g, b = true_color(x, y)
        return bytes((b, g, r, 0))

    def argb(x, y):
        r, g, b = true_color(x, y)
        return bytes((b, g, r, 0 if (x, y) == (0, 0) else 255))

    def rgba(x, y):
        r, g, b = true_color(x, y)
        return struct.pack("<I", (r << 24) | (g << 16) | (b << 8) | 0xFF)

    write(os.path.join(ROOT, "bmp16.bmp"), bmp_file(win_info(W, H, 16), b"", bmp_rows_packed(rgb555)))
    # A 3.x header with its three masks after it.
    write(os.path.join(ROOT, "bmp16-565.bmp"),
          bmp_file(win_info(W, H, 16, compression=3), struct.pack("<III", 0xF800, 0x07E0, 0x001F),
                   bmp_rows_packed(rgb565)))
    write(os.path.join(ROOT, "bmp32.bmp"), bmp_file(win_info(W, H, 32), b"", bmp_rows_packed(xrgb)))
    write(os.path.join(ROOT, "bmp32-v5-alpha.bmp"),
          bmp_file(win_info(W, H, 32, compression=3, size=124,
                            masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000)), b"", bmp_rows_packed(argb)))
    write(os.path.join(ROOT, "bmp32-v4-rgba.bmp"),
          bmp_file(win_info(W, H, 32, compression=3, size=108,
                            masks=(0xFF000000, 0xFF0000, 0xFF00, 0)), b"", bmp_rows_packed(rgba)))
    # Fewer palette entries than the depth allows: 16 colours, 8 bits.
    write(os.path.join(ROOT, "bmp8-colors-used.bmp"),
          bmp_file(win_info(W, H, 8, colors_used=16), bmp_palette(16), bmp_rows(8)))

    # RLE8 and RLE4 of the indexed pattern.
    write(os.path.join(ROOT, "bmp8-rle.bmp"),
          bmp_file(win_info(W, H, 8, compression=1), bmp_palette(256), rle_rows(8)))
    write(os.path.join(ROOT, "bmp4-rle.bmp"),
          bmp_file(win_info(W, H, 4, compression=2), bmp_palette(16), rle_rows(4)))
    # Index 5 at the bottom left, a delta of (2, 1), then two pixels of index 9;
    # skipped pixels keep palette entry 0.
    delta = bytes((1, 5, 0, 2, 2, 1, 2, 9, 0, 1))
    write(os.path.join(ROOT, "bmp8-rle-delta.bmp"),
          bmp_file(win_info(W, H, 8, compression=1), bmp_palette(256), delta))
    # Runs that pass the row's end are clipped there.
    write(os.path.join(ROOT, "bmp4-rle-padded.bmp"),
          bmp_file(win_info(W, H, 4, compression=2), bmp_palette(16), rle4_padded_rows()))
    # Codes that pass the last row end the picture there: a row of index 5 at
    # the bottom, then a delta below the picture.
    write(os.path.join(ROOT, "bmp8-rle-delta-below.bmp"),
          bmp_file(win_info(W, H, 8, compression=1), bmp_palette(256),
                   bytes((W, 5, 0, 2, 0, H, 1, 9, 0, 1))))
    # One row more than the picture has.
    write(os.path.join(ROOT, "bmp8-rle-rows-past-height.bmp"),
          bmp_file(win_info(W, H, 8, compression=1), bmp_palette(256),
                   rle_rows(8)[:-2] + bytes((W, 9, 0, 0, 0, 1))))
    # ImageMagick pads every row's runs to the row's four bytes: a red picture
    # with a blue pixel at (6, 0) and a green one at (3, 2).
    subprocess.run(["convert", "-size", "%dx%d" % (W, H), "xc:red", "-fill", "blue", "-draw", "point 6,0",
                    "-fill", "lime", "-draw", "point 3,2", "-type", "Palette", "-colors", "3",
                    "-compress", "RLE", "BMP3:" + os.path.join(ROOT, "bmp8-rle-imagemagick.bmp")],
                   check=True)


def rle4_padded_rows():
    """Bottom-up RLE4 of the indexed pattern, rows padded to 8 pixels: even
    rows as one literal of 8, odd ones as a literal of 6 and a run of 2."""
    out = b""
    for y in reversed(range(H)):
        idx = [index_at(x, y, 16) for x in range(W)] + [0]
        if y % 2 == 0:
            out += bytes((0, 8)) + bytes((idx[i] << 4) | idx[i + 1] for i in range(0, 8, 2))
        else:
            out += bytes((0, 6)) + bytes((idx[i] << 4) | idx[i + 1] for i in range(0, 6, 2)) + b"\0"
            out += bytes((2, idx[6] << 4))
        out += bytes((0, 0))
    return out + bytes((0, 1))


def rle_rows(bits):
    """Bottom-up RLE of the indexed pattern: an encoded run for pixel 0 and a
    literal for pixels 1 to 4 (padded to a word), then runs of one."""
    n = 1 << bits
    out = b""
    for y in reversed(range(H)):
        idx = [index_at(x, y, n) for x in range(W)]
        if bits == 8:
            out += bytes((1, idx[0]))
            out += bytes((0, 4)) + bytes(idx[1:5])
            out += bytes((1, idx[5], 1, idx[6]))
        else:
            out += bytes((1, idx[0] << 4))
            lit = bytes(((idx[1] << 4) | idx[2], (idx[3] << 4) | idx[4]))
            out += bytes((0, 4)) + lit
            out += bytes((2, (idx[5] << 4) | idx[6]))
        out += bytes((0, 0))
    return out + bytes((0, 1))


def make_bad_bmp():
    pal = bmp_palette(256)
    rle = lambda data, h=H: bmp_file(win_info(W, h, 8, compression=1), pal, data)
    cases = {
        "bmp-rle-delta-right.bmp": rle(bytes((0, 2, W + 1, 0)) + bytes((0, 1))),
        "bmp-rle-no-end.bmp": rle(bytes((1, 1, 0, 0)) * 2),
        "bmp-width-2g.bmp": bmp_file(win_info(-0x80000000, H, 24), b"", bytes(64)),
        "bmp-height-intmin.bmp": bmp_file(win_info(W, -0x80000000, 24), b"", bytes(64)),
        "bmp-65535.bmp": bmp_file(win_info(65535, 65535, 24), b"", bytes(64)),
        "bmp-index-out-of-range.bmp": bmp_file(win_info(W, H, 8, colors_used=4), bmp_palette(4),
                                               bmp_rows(8)),
        "bmp-rle-index-out-of-range.bmp": bmp_file(win_info(W, H, 8, compression=1, colors_used=4),
                                                   bmp_palette(4), bytes((2, 9, 0, 1))),
        "bmp-zero-height.bmp": bmp_file(win_info(W, 0, 24), b"", bytes(64)),
        "bmp-rle-top-down.bmp": bmp_file(win_info(W, -H, 8, compression=1), pal, bytes((0, 1))),
        "bmp-bad-depth.bmp": bmp_file(win_info(W, H, 7), b"", bmp_rows(24)),
        "bmp-bad-header-size.bmp": bmp_file(struct.pack("<I", 64) + win_info(W, H, 24)[4:] + bytes(24),
                                            b"", bmp_rows(24)),
        "bmp-palette-cut.bmp": bmp_file(win_info(W, H, 8), bmp_palette(256)[:100], b""),
        "bmp-pixels-cut.bmp": bmp_file(win_info(W, H, 24), b"", bmp_rows(24))[:-10],
        "bmp-offset-beyond.bmp": b"BM" + struct.pack("<IHHI", 0, 0, 0, 0x7FFFFFFF)
        + win_info(W, H, 24) + bmp_rows(24),
        "bmp-mask-gaps.bmp": bmp_file(win_info(W, H, 16, compression=3),
                                      struct.pack("<III", 0xF00F, 0x07E0, 0x001F), bytes(80)),
    }
    for name, data in cases.items():
        write(os.path.join(BAD, name), data)


# ---- PCX --------------------------------------------------------------------

def pcx_header(bits, planes, bpl, xmin=0, ymin=0, xmax=W - 1, ymax=H - 1, palette16=b""):
    head = struct.pack("<BBBBHHHHHH", 0x0A, 5, 1, bits, xmin, ymin, xmax, ymax, 72, 72)
    head += (palette16 + bytes(48))[:48]
    head += struct.pack("<BBHH", 0, planes, bpl, 1)
    return head + bytes(128 - len(head))


def pcx_rle(data):
    out, i = b"", 0
    while i < len(data):
        run = 1
        while i + run < len(data) and data[i + run] == data[i] and run < 63:
            run += 1
        if run > 1 or data[i] >= 0xC0:
            out += bytes((0xC0 | run, data[i]))
        else:
            out += bytes((data[i],))
        i += run
    return out


def pcx_planes_of_row(kind, y, bpl):
    if kind == "mono":
        bits = [index_at(x, y, 2) for x in range(W)]
        return [pack_bits(bits, bpl)]
    if kind == "planar":
        idx = [index_at(x, y, 16) for x in range(W)]
        return [pack_bits([(i >> p) & 1 for i in idx], bpl) for p in range(4)]
    if kind == "indexed":
        return [bytes(index_at(x, y, 256) for x in range(W)) + bytes(bpl - W)]
    rgb = [true_color(x, y) for x in range(W)]
    return [bytes(c[p] for c in rgb) + bytes(bpl - W) for p in range(3)]


def pack_bits(bits, bpl):
    out = bytearray(bpl)
    for x, b in enumerate(bits):
        out[x // 8] |= b << (7 - x % 8)
    return bytes(out)


def pcx_palette16():
    return b"".join(bytes(indexed_color(i, 16)) for i in range(16))


def pcx_palette256():
    return b"\x0c" + b"".join(bytes(indexed_color(i, 256)) for i in range(256))


def pcx_file(kind):
    bits, planes, bpl = {"mono": (1, 1, 2), "planar": (1, 4, 2), "indexed": (8, 1, 8),
                         "truecolor": (8, 3, 8)}[kind]
    body = b""
    for y in range(H):
        for plane in pcx_planes_of_row(kind, y, bpl):
            body += pcx_rle(plane)
    head = pcx_header(bits, planes, bpl, palette16=pcx_palette16() if kind == "planar" else b"")
    return head + body + (pcx_palette256() if kind == "indexed" else b"")


def make_pcx():
    for kind, name in (("mono", "pcx1.pcx"), ("planar", "pcx4-planar.pcx"),
                       ("indexed", "pcx8.pcx"), ("truecolor", "pcx24.pcx")):
        write(os.path.join(ROOT, name), pcx_file(kind))
    # The picture's origin need not be 0, 0.
    head = pcx_header(8, 1, 8, xmin=10, ymin=20, xmax=10 + W - 1, ymax=20 + H - 1)
    write(os.path.join(ROOT, "pcx8-origin.pcx"), head + pcx_file("indexed")[128:])


def make_bad_pcx():
    good8 = pcx_file("indexed")
    raw_row = lambda n: bytes((0xC1, 1)) * n  # n bytes of value 1, one at a time
    cases = {
        "pcx-bpl-short.pcx": pcx_header(8, 1, W - 1) + raw_row((W - 1) * H) + pcx_palette256(),
        "pcx-run-crosses-row.pcx": pcx_header(8, 1, 8) + bytes((0xC0 | 16, 1)) + raw_row(8 * (H - 2))
        + pcx_palette256(),
        "pcx-run-crosses-plane.pcx": pcx_header(8, 3, 8) + bytes((0xC0 | 12, 1)) + raw_row(12)
        + raw_row(24 * (H - 1)),
        "pcx-no-palette-marker.pcx": good8[:-769] + b"\x0d" + good8[-768:],
        "pcx-palette-cut.pcx": good8[:-400],
        "pcx-xmax-below-xmin.pcx": pcx_header(8, 1, 8, xmin=5, xmax=4) + good8[128:],
        "pcx-ymax-below-ymin.pcx": pcx_header(8, 1, 8, ymin=5, ymax=4) + good8[128:],
        "pcx-65535.pcx": pcx_header(8, 1, 65535, xmax=65534, ymax=65534) + raw_row(64) + pcx_palette256(),
        "pcx-truncated.pcx": pcx_file("truecolor")[:128 + 20],
        "pcx-bad-depth.pcx": pcx_header(4, 1, 4) + raw_row(4 * H),
        "pcx-not-rle.pcx": b"\x0a\x05\x00" + good8[3:],
        "pcx-header-only.pcx": good8[:128],
    }
    for name, data in cases.items():
        write(os.path.join(BAD, name), data)


# ---- GIF --------------------------------------------------------------------

def lzw(indices, min_size):
    """GIF's LZW, growing the code width as giflib's encoder does."""
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    bits = bytearray()

    acc = [0, 0]  # value, bit count

    def put(code, width):
        acc[0] |= code << acc[1]
        acc[1] += width
        while acc[1] >= 8:
            bits.append(acc[0] & 0xFF)
            acc[0] >>= 8
            acc[1] -= 8

    def reset():
        return {(i,): i for i in range(clear)}, min_size + 1, eoi + 1

    table, width, next_code = reset()
    put(clear, width)
    w = ()
    for k in indices:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        put(table[w], width)
        if next_code >= (1 << width) and width < 12:
            width += 1
        if next_code >= 4095:
            put(clear, width)
            table, width, next_code = reset()
        else:
            table[wk] = next_code
            next_code += 1
        w = (k,)
    if w:
        put(table[w], width)
        if next_code >= (1 << width) and width < 12:
            width += 1
    put(eoi, width)
    if acc[1]:
        bits.append(acc[0] & 0xFF)
    return bytes(bits)


def sub_blocks(data):
    out = b""
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes((len(chunk),)) + chunk
    return out + b"\x00"


def gif_table(n):
    return b"".join(bytes(indexed_color(i, n)) for i in range(n))


def table_bits(n):
    size = 1
    while (1 << size) < n:
        size += 1
    return size


def gif_frame(indices, left, top, width, height, min_size, local=None, interlace=False, data=None):
    packed = (0x40 if interlace else 0)
    if local is not None:
        packed |= 0x80 | (table_bits(local) - 1)
    out = b"\x2c" + struct.pack("<HHHHB", left, top, width, height, packed)
    if local is not None:
        out += gif_table(local)
    code = lzw(indices, min_size) if data is None else data
    return out + bytes((min_size,)) + sub_blocks(code)


def gif_file(width, height, frames, global_colors=None, extensions=b""):
    packed = 0x70
    if global_colors is not None:
        packed |= 0x80 | (table_bits(global_colors) - 1)
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, packed, 0, 0)
    if global_colors is not None:
        out += gif_table(global_colors)
    return out + extensions + b"".join(frames) + b"\x3b"


def gce(transparent):
    return b"\x21\xf9\x04" + struct.pack("<BHB", 1, 0, transparent) + b"\x00"


def pattern(n, width=W, height=H, rows=None):
    rows = range(height) if rows is None else rows
    return [index_at(x, y, n) for y in rows for x in range(width)]


def interlaced_rows(height):
    return [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, height, step)]


def make_gif():
    for n, name in ((2, "gif2.gif"), (16, "gif16.gif"), (256, "gif256.gif")):
        size = max(2, table_bits(n))
        write(os.path.join(ROOT, name), gif_file(W, H, [gif_frame(pattern(n), 0, 0, W, H, size)], n))
    # Colour 3 is transparent.
    write(os.path.join(ROOT, "gif-transparent.gif"),
          gif_file(W, H, [gif_frame(pattern(16), 0, 0, W, H, 4)], 16, gce(3)))
    ih = 11  # enough rows for all four passes
    write(os.path.join(ROOT, "gif-interlaced.gif"),
          gif_file(W, ih, [gif_frame(pattern(16, height=ih, rows=interlaced_rows(ih)), 0, 0, W, ih, 4,
                                     interlace=True)], 16))
    # A 3 x 2 frame at (2, 1) of a 7 x 5 screen with a local 16-colour table
    # and no global one.
    write(os.path.join(ROOT, "gif-local-frame.gif"),
          gif_file(W, H, [gif_frame(pattern(16, 3, 2), 2, 1, 3, 2, 4, local=16)]))
    # Two frames: only the first counts.
    second = gif_frame([5] * (W * H), 0, 0, W, H, 4)
    write(os.path.join(ROOT, "gif-animated.gif"),
          gif_file(W, H, [gif_frame(pattern(16), 0, 0, W, H, 4), second], 16))
    # Bigger than one LZW table: exercises the clear code.
    bw, bh = 64, 64
    write(os.path.join(ROOT, "gif256-64.gif"),
          gif_file(bw, bh, [gif_frame(pattern(256, bw, bh), 0, 0, bw, bh, 8)], 256))


def make_bad_gif():
    good = gif_frame(pattern(16), 0, 0, W, H, 4)
    cases = {
        "gif-height-0.gif": gif_file(W, 0, [gif_frame([], 0, 0, W, 0, 4)], 16),
        "gif-frame-height-0.gif": gif_file(W, H, [gif_frame([], 0, 0, W, 0, 4)], 16),
        "gif-lzw-13.gif": gif_file(W, H, [gif_frame(pattern(16), 0, 0, W, H, 13, data=bytes(20))], 16),
        "gif-frame-larger.gif": gif_file(4, 4, [good], 16),
        "gif-frame-offset-outside.gif": gif_file(W, H, [gif_frame(pattern(16), 1, 0, W, H, 4)], 16),
        "gif-index-beyond-palette.gif": gif_file(W, H, [gif_frame([3] * (W * H), 0, 0, W, H, 2)], 2),
        "gif-no-palette.gif": gif_file(W, H, [good]),
        "gif-65535.gif": gif_file(65535, 65535, [gif_frame([0], 0, 0, 65535, 65535, 2)], 2),
        "gif-truncated.gif": gif_file(W, H, [good], 16)[:-12],
        "gif-no-frame.gif": gif_file(W, H, [], 16),
        "gif-not-gif.gif": b"GIF87b" + bytes(20),
    }
    for name, data in cases.items():
        write(os.path.join(BAD, name), data)


# ---- JPEG -------------------------------------------------------------------

JPEG_BLOCKS = ((200, 40, 40), (40, 200, 40), (40, 40, 200), (220, 220, 60))
JW, JH = 32, 32


def jpeg_color(x, y):
    return JPEG_BLOCKS[(x // 16) + 2 * (y // 16)]


def ppm(grey):
    pixels = [jpeg_color(x, y) for y in range(JH) for x in range(JW)]
    if grey:
        return b"P5 %d %d 255\n" % (JW, JH) + bytes(p[1] for p in pixels)
    return b"P6 %d %d 255\n" % (JW, JH) + b"".join(bytes(p) for p in pixels)


def cjpeg(tmp, args, grey=False):
    source = os.path.join(tmp, "in.pgm" if grey else "in.ppm")
    write(source, ppm(grey))
    return subprocess.run(["cjpeg", "-quality", "95", "-sample", "1x1,1x1,1x1"] + args + [source],
                          check=True, stdout=subprocess.PIPE).stdout


def scan_script(tmp, count):
    """A progressive script of count scans: DC first, then one AC
    coefficient of one component per scan."""
    scans = ["0,1,2: 0-0, 0, 0;"]
    for comp in range(3):
        for k in range(1, 64):
            scans.append("%d: %d-%d, 0, 0;" % (comp, k, k))
    path = os.path.join(tmp, "scans%d.txt" % count)
    write(path, "\n".join(scans[:count]).encode())
    return path


def make_jpeg():
    with tempfile.TemporaryDirectory() as tmp:
        write(os.path.join(ROOT, "jpeg-colour.jpg"), cjpeg(tmp, ["-baseline"]))
        write(os.path.join(ROOT, "jpeg-grey.jpg"), cjpeg(tmp, ["-baseline"], grey=True))
        write(os.path.join(ROOT, "jpeg-progressive.jpg"), cjpeg(tmp, ["-progressive"]))
        # Upper-case names: the extension is compared in lower case.
        write(os.path.join(ROOT, "PHOTO.JPG"), cjpeg(tmp, ["-baseline"]))
        hundred = cjpeg(tmp, ["-scans", scan_script(tmp, 100)])
        write(os.path.join(ROOT, "jpeg-100-scans.jpg"), hundred)
        # cjpeg stops at 100 scans: the 101st repeats the last one.
        last = hundred.rindex(b"\xff\xda")
        write(os.path.join(BAD, "jpeg-101-scans.jpg"), hundred[:-2] + hundred[last:-2] + hundred[-2:])
        good = cjpeg(tmp, ["-baseline"])
        write(os.path.join(BAD, "jpeg-truncated.jpg"), good[:len(good) * 2 // 3])
        progressive = cjpeg(tmp, ["-progressive"])
        write(os.path.join(BAD, "jpeg-progressive-truncated.jpg"), progressive[:len(progressive) // 2])
        write(os.path.join(BAD, "jpeg-header-only.jpg"), good[:good.index(b"\xff\xda")])
        write(os.path.join(BAD, "jpeg-not-jpeg.jpg"), b"\xff\xd8\xff\xe0" + bytes(40))
        huge = bytearray(good)  # the frame header claims 65535 x 65535
        sof = huge.index(b"\xff\xc0")
        huge[sof + 5:sof + 9] = struct.pack(">HH", 65535, 65535)
        write(os.path.join(BAD, "jpeg-65535.jpg"), bytes(huge))


def main():
    os.makedirs(BAD, exist_ok=True)
    write(os.path.join(BAD, "empty.bmp"), b"")
    write(os.path.join(BAD, "empty.gif"), b"")
    write(os.path.join(BAD, "empty.pcx"), b"")
    write(os.path.join(BAD, "empty.jpg"), b"")
    make_bmp()
    make_bad_bmp()
    make_pcx()
    make_bad_pcx()
    make_gif()
    make_bad_gif()
    make_jpeg()


if __name__ == "__main__":
    main()
