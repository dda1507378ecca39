#!/usr/bin/env python3
"""Writes the PNG, WebP and SVG fixtures of tests/fixtures/images, and damaged
ones under bad/.

PNG files are written here byte by byte (zlib for the compression, Adam7 for
the interlaced ones); WebP files come from cwebp and img2webp (package webp)
fed with PNG files of this script. The pictures follow fixed patterns that
tests/images/WebPictureFixtures.h recomputes, all 7 x 5:
  grey(x, y) = (36 x + 50 y) mod 256, of which a d-bit file keeps the top d bits;
  alpha(x, y) = (40 x + 10 y) mod 256;
  colour pixels are true_color(x, y) of make-image-fixtures.py;
  palette pictures have index (x + 2 y) mod n and entry i (i, 255 - i, 7 i mod 256),
  and tRNS gives entry i the alpha 60 i mod 256 for the first n / 2 entries;
  16-bit samples are the 8-bit ones times 257;
  lossy WebP files are 16 x 16 of four flat 8 x 8 quarters, quarter(x, y).
Run from anywhere: python3 scripts/make-web-picture-fixtures.py
"""

import os
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "images")
BAD = os.path.join(ROOT, "bad")
W, H = 7, 5

GREY, RGB, PALETTE, GREY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGBA: 4}


def grey(x, y):
    return (36 * x + 50 * y) % 256


def alpha(x, y):
    return (40 * x + 10 * y) % 256


def true_color(x, y):
    return ((x * 36) % 256, (y * 60) % 256, (x * y * 13) % 256)


def palette_color(i):
    return (i, 255 - i, (7 * i) % 256)


QUARTERS = [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 64), (255, 255, 255, 0)]


def quarter(x, y):
    return QUARTERS[(x // 8) + 2 * (y // 8)]


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---- PNG --------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def samples(color_type, depth, x, y):
    """The samples of pixel (x, y) at the file's depth."""
    if color_type == PALETTE:
        return [(x + 2 * y) % (1 << depth)]
    g = grey(x, y) >> (8 - depth) if depth < 8 else grey(x, y)
    if color_type == GREY:
        values = [g]
    elif color_type == GREY_ALPHA:
        values = [g, alpha(x, y)]
    elif color_type == RGB:
        values = list(true_color(x, y))
    else:
        values = list(true_color(x, y)) + [alpha(x, y)]
    return [v * 257 for v in values] if depth == 16 else values


def pack_row(color_type, depth, y, xs):
    if depth == 16:
        return b"".join(struct.pack(">" + "H" * CHANNELS[color_type], *samples(color_type, depth, x, y))
                        for x in xs)
    if depth == 8:
        return bytes(v for x in xs for v in samples(color_type, depth, x, y))
    bits = "".join(format(samples(color_type, depth, x, y)[0], "0%db" % depth) for x in xs)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def raw_rows(color_type, depth, interlaced, width=W, height=H):
    """The filtered image data (filter type 0 on every row)."""
    if not interlaced:
        return b"".join(b"\0" + pack_row(color_type, depth, y, range(width)) for y in range(height))
    out = b""
    for x0, y0, dx, dy in ADAM7:
        xs = range(x0, width, dx)
        if not xs:
            continue
        for y in range(y0, height, dy):
            out += b"\0" + pack_row(color_type, depth, y, xs)
    return out


def png_file(color_type, depth, interlaced=False, trns=None, palette_size=None, idat=None,
             width=W, height=H):
    head = b"\x89PNG\r\n\x1a\n"
    head += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0,
                                       1 if interlaced else 0))
    if color_type == PALETTE:
        n = palette_size or (1 << depth)
        head += chunk(b"PLTE", b"".join(bytes(palette_color(i)) for i in range(n)))
    if trns is not None:
        head += chunk(b"tRNS", trns)
    if idat is None:
        idat = zlib.compress(raw_rows(color_type, depth, interlaced, width, height), 9)
    return head + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def png_rgba(width, height, pixel):
    """An RGBA picture of pixel(x, y) = (r, g, b, a)."""
    rows = b"".join(b"\0" + bytes(v for x in range(width) for v in pixel(x, y)) for y in range(height))
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, RGBA, 0, 0, 0))
    return head + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def make_png():
    cases = {
        "png-grey1.png": (GREY, 1), "png-grey2.png": (GREY, 2), "png-grey4.png": (GREY, 4),
        "png-grey8.png": (GREY, 8), "png-grey16.png": (GREY, 16),
        "png-grey-alpha8.png": (GREY_ALPHA, 8), "png-grey-alpha16.png": (GREY_ALPHA, 16),
        "png-rgb8.png": (RGB, 8), "png-rgb16.png": (RGB, 16),
        "png-rgba8.png": (RGBA, 8), "png-rgba16.png": (RGBA, 16),
        "png-palette1.png": (PALETTE, 1), "png-palette2.png": (PALETTE, 2),
        "png-palette4.png": (PALETTE, 4), "png-palette8.png": (PALETTE, 8),
    }
    for name, (color_type, depth) in cases.items():
        write(os.path.join(ROOT, name), png_file(color_type, depth))
    for name, (color_type, depth) in {"png-rgba8-interlaced.png": (RGBA, 8),
                                      "png-palette2-interlaced.png": (PALETTE, 2),
                                      "png-grey16-interlaced.png": (GREY, 16)}.items():
        write(os.path.join(ROOT, name), png_file(color_type, depth, interlaced=True))
    # tRNS: alphas for the first half of a palette; one grey value and one colour
    # transparent (those of pixel (1, 0) and pixel (2, 1)).
    for depth in (4, 8):
        n = 1 << depth
        write(os.path.join(ROOT, "png-palette%d-trns.png" % depth),
              png_file(PALETTE, depth, trns=bytes((60 * i) % 256 for i in range(n // 2))))
    write(os.path.join(ROOT, "png-grey8-trns.png"), png_file(GREY, 8, trns=struct.pack(">H", grey(1, 0))))
    write(os.path.join(ROOT, "png-rgb8-trns.png"), png_file(RGB, 8, trns=struct.pack(">HHH", *true_color(2, 1))))


def make_bad_png():
    good = png_file(RGB, 8)
    idat = good.index(b"IDAT")
    bad_crc = bytearray(good)
    bad_crc[idat + 4] ^= 0x55  # the first byte of the data, so the CRC no longer matches
    # A picture large enough that half its IDAT is a real cut.
    big = png_file(RGB, 8, width=64, height=64)
    big_idat = big.index(b"IDAT")
    length = struct.unpack(">I", big[big_idat - 4:big_idat])[0]
    bomb = zlib.compress(bytes(16 << 20), 9)  # 16 MB of zeros in some 16 KB
    cases = {
        "empty.png": b"",
        "png-bad-crc.png": bytes(bad_crc),
        "png-cut-in-idat.png": big[:big_idat + 4 + length // 2],
        "png-width-2g.png": png_file(RGB, 8, width=0x7FFFFFFF, height=1, idat=zlib.compress(bytes(64))),
        "png-bomb.png": png_file(RGBA, 8, width=8192, height=8192, idat=bomb),
        "png-not-png.png": b"\x89PNG\r\n\x1a\x0a" + bytes(40),
        "png-no-idat.png": good[:idat - 4] + chunk(b"IEND", b""),
    }
    for name, data in cases.items():
        write(os.path.join(BAD, name), data)
    # Far more data than the rows need (1 MB of zeros after them): the rows
    # are read, the rest is never inflated.
    write(os.path.join(ROOT, "png-rgb8-extra-data.png"),
          png_file(RGB, 8, idat=zlib.compress(raw_rows(RGB, 8, False) + bytes(1 << 20), 9)))
    # Indexes up to 24 over a palette of 4 colours: damaged, but libpng shows it.
    write(os.path.join(ROOT, "png-palette-index-out-of-range.png"), png_file(PALETTE, 8, palette_size=4))


# ---- WebP -------------------------------------------------------------------

def make_webp():
    with tempfile.TemporaryDirectory() as tmp:
        flat = os.path.join(tmp, "flat.png")
        flat_alpha = os.path.join(tmp, "flat-alpha.png")
        rgba = os.path.join(tmp, "rgba.png")
        second = os.path.join(tmp, "second.png")
        write(flat, png_rgba(16, 16, lambda x, y: quarter(x, y)[:3] + (255,)))
        write(flat_alpha, png_rgba(16, 16, quarter))
        write(rgba, png_file(RGBA, 8))
        write(second, png_file(GREY, 8))
        quiet = ["-quiet"]
        lossy = os.path.join(ROOT, "webp-lossy.webp")
        subprocess.run(["cwebp"] + quiet + ["-q", "100", flat, "-o", lossy], check=True)
        subprocess.run(["cwebp"] + quiet + ["-q", "100", "-exact", flat_alpha, "-o",
                                            os.path.join(ROOT, "webp-lossy-alpha.webp")], check=True)
        lossless = os.path.join(ROOT, "webp-lossless-alpha.webp")
        subprocess.run(["cwebp"] + quiet + ["-lossless", "-exact", rgba, "-o", lossless], check=True)
        subprocess.run(["img2webp", "-lossless", "-d", "100", rgba, second, "-o",
                        os.path.join(ROOT, "webp-animated.webp")], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # Lossy frames with alpha: the first is the quarters, the second white.
        white = os.path.join(tmp, "white.png")
        write(white, png_rgba(16, 16, lambda x, y: (255, 255, 255, 255)))
        subprocess.run(["img2webp", "-lossy", "-q", "100", flat_alpha, white, "-o",
                        os.path.join(ROOT, "webp-animated-lossy.webp")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(lossy, "rb") as f:
            lossy_bytes = f.read()
        with open(lossless, "rb") as f:
            lossless_bytes = f.read()
    write(os.path.join(BAD, "empty.webp"), b"")
    write(os.path.join(BAD, "webp-cut.webp"), lossless_bytes[:len(lossless_bytes) // 2])
    write(os.path.join(BAD, "webp-lossy-cut.webp"), lossy_bytes[:len(lossy_bytes) * 2 // 3])
    # The VP8 frame header and the VP8L header, each claiming 16383 x 16383.
    huge = bytearray(lossy_bytes)
    start = huge.index(b"\x9d\x01\x2a")
    huge[start + 3:start + 7] = struct.pack("<HH", 16383, 16383)
    write(os.path.join(BAD, "webp-lossy-16383.webp"), bytes(huge))
    huge = bytearray(lossless_bytes)
    start = huge.index(b"VP8L") + 8
    bits = struct.unpack("<I", huge[start + 1:start + 5])[0]
    bits = (bits & ~0xFFFFFFF) | 16382 | (16382 << 14)
    huge[start + 1:start + 5] = struct.pack("<I", bits)
    write(os.path.join(BAD, "webp-lossless-16383.webp"), bytes(huge))
    write(os.path.join(BAD, "webp-not-webp.webp"), b"RIFF\x04\x00\x00\x00WEBP")


# ---- SVG --------------------------------------------------------------------

SVG_BODY = ('<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>'
            '<rect x="10" y="0" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/>')


def make_svg():
    svg = '<svg xmlns="http://www.w3.org/2000/svg" %s>' + SVG_BODY + '</svg>\n'
    texts = {
        # 40 x 30 from its size; the viewBox scales the 20 x 10 drawing by 2.
        "svg-sized.svg": svg % 'width="40" height="20" viewBox="0 0 20 10"',
        "svg-size-units.svg": svg % 'width="15pt" height="0.25in" viewBox="0 0 20 10"',
        "svg-viewbox.svg": svg % 'viewBox="0 0 20 10"',
        "svg-no-size.svg": svg % '',
    }
    for name, text in texts.items():
        write(os.path.join(ROOT, name), text.encode())
    laughs = '<?xml version="1.0"?>\n<!DOCTYPE svg [\n<!ENTITY lol "lol">\n'
    for i in range(1, 10):
        laughs += '<!ENTITY lol%d "%s">\n' % (i, ("&lol%s;" % ("" if i == 1 else i - 1)) * 10)
    laughs += ']>\n<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>&lol9;</text></svg>\n'
    nested = ('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">' + "<g>" * 100000
              + SVG_BODY + "</g>" * 100000 + "</svg>\n")
    bad = {
        "empty.svg": "",
        "svg-billion-laughs.svg": laughs,
        "svg-nested-100000.svg": nested,
        "svg-not-svg.svg": "<html><body>not a picture</body></html>\n",
        "svg-huge.svg": '<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>\n',
    }
    for name, text in bad.items():
        write(os.path.join(BAD, name), text.encode())


def main():
    os.makedirs(BAD, exist_ok=True)
    make_png()
    make_bad_png()
    make_webp()
    make_svg()


if __name__ == "__main__":
    main()
