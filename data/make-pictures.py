#!/usr/bin/env python3
"""Draws the pictures under data/ that stand in for the platform's bitmap and icon files.

Each picture is small and looks different from the others (its own colours and shape), so that a
person, and a test reading a pixel, can tell where a picture came from. Run it from anywhere; it
writes beside itself. Only the standard library is used.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(pixels, width, height):
    """A 24-bit bottom-up BMP of pixels[y][x] = (r, g, b)."""
    row = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixels[y][x]
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        body += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 3780, 3780, 0, 0)
    return header + info + bytes(body)


def ico(pixels, size):
    """A one-image 32-bit icon of pixels[y][x] = (r, g, b, a), with its AND mask."""
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixels[y][x]
            xor += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            if pixels[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


def canvas(width, height, colour):
    return [[colour for _ in range(width)] for _ in range(height)]


def disc(pixels, cx, cy, radius, colour):
    for y, line in enumerate(pixels):
        for x in range(len(line)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                line[x] = colour


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = colour


def triangle(pixels, colour):
    height = len(pixels)
    width = len(pixels[0])
    for y in range(4, height - 4):
        half = (y - 4) * (width // 2 - 4) // (height - 8)
        for x in range(width // 2 - half, width // 2 + half + 1):
            pixels[y][x] = colour


def stripes(pixels, colour, step):
    for y, line in enumerate(pixels):
        for x in range(len(line)):
            if (x + y) // step % 2 == 0 and (x < 3 or y < 3 or x >= len(line) - 3 or y >= len(pixels) - 3):
                line[x] = colour


W, H = 40, 30


def picture(background, shape, colour, frame):
    p = canvas(W, H, background)
    if shape == "disc":
        disc(p, W // 2, H // 2, 10, colour)
    elif shape == "box":
        box(p, 10, 6, 30, 24, colour)
    elif shape == "triangle":
        triangle(p, colour)
    elif shape == "bar":
        box(p, 4, 12, 36, 18, colour)
    stripes(p, frame, 3)
    return p


PICTURES = {
    # The picture boxes of the PictureBox lesson, and the one LinkSend sends.
    "plaxdata/OLEF10.bmp": picture((255, 255, 192), "disc", (220, 30, 30), (120, 0, 0)),
    "plaxdata/OLEF20.bmp": picture((192, 255, 255), "box", (30, 120, 220), (0, 0, 120)),
    "plaxdata/OLEF30.bmp": picture((255, 224, 192), "triangle", (30, 160, 60), (0, 90, 0)),
    "plaxdata/OLEFs30.bmp": picture((240, 240, 240), "bar", (200, 120, 0), (90, 60, 0)),
    # The images of the Image lesson.
    "plaxdata/OLEFi10.bmp": picture((255, 192, 255), "disc", (120, 40, 200), (60, 0, 90)),
    "plaxdata/OLEFi20.bmp": picture((224, 255, 192), "box", (200, 40, 120), (90, 0, 60)),
    "plaxdata/OLEFi30.bmp": picture((192, 208, 255), "triangle", (220, 160, 0), (100, 70, 0)),
}


def bubbles():
    """Soap bubbles: larger than the other pictures, so that a new size shows."""
    width, height = 96, 72
    p = canvas(width, height, (170, 210, 255))
    for cx, cy, r in ((24, 24, 16), (60, 40, 22), (80, 14, 9), (30, 58, 10)):
        for y in range(height):
            for x in range(width):
                d = math.hypot(x - cx, y - cy)
                if r - 2.5 <= d <= r:
                    p[y][x] = (250, 250, 255)
                elif d < r - 2.5 and (x - cx + r / 2) ** 2 + (y - cy + r / 2) ** 2 < (r / 5) ** 2:
                    p[y][x] = (255, 255, 255)
    return p, width, height


def hello_icon():
    """A yellow face on a transparent ground."""
    size = 32
    p = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - 15.5, y - 15.5)
            if d <= 14:
                p[y][x] = (250, 210, 30, 255)
            if 14 < d <= 15.5:
                p[y][x] = (120, 80, 0, 255)
    for cx in (10.5, 20.5):
        for y in range(size):
            for x in range(size):
                if math.hypot(x - cx, y - 11.5) <= 2:
                    p[y][x] = (40, 20, 0, 255)
    for x in range(9, 23):
        y = int(round(18 + 4 * math.sin((x - 9) / 13 * math.pi)))
        p[y][x] = (40, 20, 0, 255)
        p[y + 1][x] = (40, 20, 0, 255)
    return p, size


def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def main():
    for path, pixels in PICTURES.items():
        write(path, bmp(pixels, W, H))
    pixels, width, height = bubbles()
    write("windows/しゃぼん玉.bmp", bmp(pixels, width, height))
    pixels, size = hello_icon()
    write("windows/hello.ico", ico(pixels, size))


if __name__ == "__main__":
    main()
