#!/usr/bin/env python3
"""Writes the pictures and the sound of the sample site in examples/: a GIF
logo and background tile, a BMP mosaic, a PCX contour map, a JPEG landscape
(through cjpeg of libjpeg-turbo-progs), a PNG glass drop with soft alpha, an
SVG compass and a short WAV chime.

The GIF, BMP, PCX and PNG writers of the picture fixtures are reused.
Run from anywhere: python3 scripts/make-sample-pictures.py
"""

import importlib.util
import math
import os
import struct
import subprocess
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(HERE, "..", "examples")
PICTURES = os.path.join(EXAMPLES, "pictures")
SOUNDS = os.path.join(EXAMPLES, "sounds")

_spec = importlib.util.spec_from_file_location("fixtures", os.path.join(HERE, "make-image-fixtures.py"))
fixtures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(fixtures)
_spec = importlib.util.spec_from_file_location("web_fixtures",
                                               os.path.join(HERE, "make-web-picture-fixtures.py"))
web_fixtures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(web_fixtures)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---- GIF: the logo and the background tile -----------------------------------

def gif(width, height, palette, indices):
    """A GIF89a of one frame with a global table of 2 ** n colours."""
    bits = max(2, (len(palette) - 1).bit_length())
    table = (palette + [(0, 0, 0)] * (1 << bits))[:1 << bits]
    head = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF0 | (bits - 1), 0, 0)
    head += b"".join(bytes(c) for c in table)
    frame = b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    frame += bytes((bits,)) + fixtures.sub_blocks(fixtures.lzw(indices, bits))
    return head + frame + b"\x3b"


# A 5 x 7 pixel font for the letters of the name.
GLYPHS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
}


def make_logo():
    """Triangles in four colours behind the name in white letters."""
    width, height, side = 240, 56, 28
    palette = [(255, 255, 255), (32, 64, 128), (48, 112, 176), (224, 160, 32), (200, 72, 48),
               (16, 32, 64)]
    pixels = []
    for y in range(height):
        row = y // side
        for x in range(width):
            # Each band of triangles alternates up and down: the diagonal
            # through the cell decides which triangle the pixel is in.
            u = (x + (side // 2 if row % 2 else 0)) / side
            cell, frac = int(u), u - int(u)
            v = (y % side) / side
            upper = frac + v < 1 if cell % 2 == 0 else frac > v
            pixels.append(1 + (cell + row * 2 + (0 if upper else 1)) % 4)
    scale, text = 4, "TESSALYN"
    text_width = len(text) * 6 * scale - scale
    left, top = (width - text_width) // 2, (height - 7 * scale) // 2
    for n, letter in enumerate(text):
        for gy, line in enumerate(GLYPHS[letter]):
            for gx, mark in enumerate(line):
                if mark != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = left + (n * 6 + gx) * scale + dx
                        y = top + gy * scale + dy
                        pixels[y * width + x] = 0
                        # A dark shadow to the lower right keeps the letters readable.
                        for sx, sy in ((1, 1), (2, 2)):
                            at = (y + sy) * width + x + sx
                            if pixels[at] != 0:
                                pixels[at] = 5
    write(os.path.join(PICTURES, "logo.gif"), gif(width, height, palette, pixels))


def make_paper():
    """A pale background tile with a faint diamond lattice."""
    size = 32
    palette = [(250, 246, 232), (236, 228, 204)]
    pixels = [1 if (x + y) % 16 == 0 or (x - y) % 16 == 0 else 0
              for y in range(size) for x in range(size)]
    write(os.path.join(PICTURES, "paper.gif"), gif(size, size, palette, pixels))


# ---- BMP: a mosaic of diamonds -------------------------------------------------

def make_mosaic():
    width, height, cell = 120, 80, 20
    colors = [(192, 48, 48), (240, 192, 48), (48, 144, 80), (48, 96, 192), (144, 64, 160)]
    rows = []
    for y in range(height):
        row = b""
        for x in range(width):
            # Diamonds: cells of the lattice rotated by 45 degrees.
            a, b = (x + y) // cell, (x - y + height) // cell
            r, g, bl = colors[(a * 2 + b) % len(colors)]
            edge = (x + y) % cell == 0 or (x - y + height) % cell == 0
            if edge:
                r, g, bl = r // 2, g // 2, bl // 2
            row += bytes((bl, g, r))
        rows.append(fixtures.pad4(row))
    rows.reverse()  # bottom-up
    write(os.path.join(PICTURES, "mosaic.bmp"),
          fixtures.bmp_file(fixtures.win_info(width, height, 24), b"", b"".join(rows)))


# ---- PCX: a contour map ----------------------------------------------------------

def make_map():
    width, height = 120, 80
    hills = ((35, 30, 22), (85, 50, 28), (70, 15, 12))

    def elevation(x, y):
        return sum(h * math.exp(-((x - hx) ** 2 + (y - hy) ** 2) / (2 * 16.0 ** 2))
                   for hx, hy, h in hills)

    # Palette: sea blues, then greens to browns to white with height.
    palette = []
    for i in range(256):
        t = i / 255
        if i < 40:
            palette.append((20, 60 + i * 2, 140 + i * 2))
        else:
            palette.append((int(60 + 180 * t), int(150 + 60 * (1 - t) * t * 4) % 256, int(50 + 150 * t ** 3)))
    body = b""
    for y in range(height):
        line = bytearray()
        for x in range(width):
            level = min(255, int(elevation(x, y) * 8))
            contour = level >= 40 and level % 32 < 3
            line.append(16 if contour else level)
        body += fixtures.pcx_rle(bytes(line))
    head = fixtures.pcx_header(8, 1, width, xmax=width - 1, ymax=height - 1)
    tail = b"\x0c" + b"".join(bytes(c) for c in palette)
    write(os.path.join(PICTURES, "map.pcx"), head + body + tail)


# ---- JPEG: a landscape at dusk ---------------------------------------------------

def make_landscape():
    width, height = 160, 100
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            t = y / height
            r, g, b = int(250 - 80 * t), int(150 - 60 * t), int(90 + 60 * t)
            if (x - 110) ** 2 + (y - 45) ** 2 < 15 ** 2:
                r, g, b = 255, 230, 120
            hill = 70 + 10 * math.sin(x / 17.0) + 6 * math.sin(x / 7.0)
            if y > hill:
                r, g, b = 40, int(90 - (y - hill)), 50
            if y > 88:
                r, g, b = 40, 70 + (x * 3) % 20, 120
            pixels += bytes((r, max(0, g), b))
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "landscape.ppm")
        write(source, b"P6 %d %d 255\n" % (width, height) + bytes(pixels))
        jpeg = subprocess.run(["cjpeg", "-quality", "85", source], check=True,
                              stdout=subprocess.PIPE).stdout
    write(os.path.join(PICTURES, "dusk.jpg"), jpeg)


# ---- WAV: a two-note chime -------------------------------------------------------

def make_chime():
    rate = 8000
    frames = bytearray()
    for note, start in ((880.0, 0.0), (660.0, 0.18)):
        for i in range(int(rate * 0.3)):
            t = i / rate
            at = int((start + t) * rate)
            sample = 0.5 * math.sin(2 * math.pi * note * t) * math.exp(-t * 9)
            while len(frames) <= at:
                frames.append(128)
            frames[at] = max(0, min(255, frames[at] + int(sample * 127)))
    with wave.open(os.path.join(SOUNDS, "chime.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


# ---- PNG and SVG: pictures that let the page show through -------------------

def make_glass():
    """A blue glass drop: opaque at its rim, clear in the middle, and a soft
    shadow that fades into the page below it."""
    size = 96
    centre, radius = size / 2 - 4, size / 2 - 12

    def pixel(x, y):
        d = math.hypot(x - centre, y - centre) / radius
        if d <= 1:
            light = max(0.0, 1 - math.hypot(x - centre + radius / 3, y - centre + radius / 3) / radius)
            alpha = 0.35 + 0.65 * d ** 3
            colour = (int(40 + 200 * light), int(110 + 140 * light), 230)
            return colour + (int(255 * alpha),)
        shadow = math.hypot(x - centre - 6, y - centre - 6) / radius
        if shadow <= 1.25:
            return (20, 20, 40, int(110 * min(1.0, (1.25 - shadow) / 0.25)))
        return (0, 0, 0, 0)

    write(os.path.join(PICTURES, "glass.png"), web_fixtures.png_rgba(size, size, pixel))


COMPASS = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 100 100">
  <title>A compass rose</title>
  <circle cx="50" cy="50" r="46" fill="#fffdf4" fill-opacity="0.6" stroke="#203040" stroke-width="2"/>
  <circle cx="50" cy="50" r="36" fill="none" stroke="#203040" stroke-width="0.8" stroke-dasharray="2 2"/>
  <g stroke="#203040" stroke-width="0.8" stroke-linejoin="round">
    <polygon points="50,6 57,50 50,94 43,50" fill="#c84830"/>
    <polygon points="6,50 50,43 94,50 50,57" fill="#3070b0"/>
    <polygon points="50,6 57,50 50,50" fill="#e0a020"/>
    <polygon points="94,50 50,57 50,50" fill="#e0a020" fill-opacity="0.7"/>
  </g>
  <circle cx="50" cy="50" r="4" fill="#203040"/>
</svg>
"""


def make_compass():
    write(os.path.join(PICTURES, "compass.svg"), COMPASS.encode())


def main():
    os.makedirs(PICTURES, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)
    make_logo()
    make_paper()
    make_mosaic()
    make_map()
    make_landscape()
    make_glass()
    make_compass()
    make_chime()


if __name__ == "__main__":
    main()
