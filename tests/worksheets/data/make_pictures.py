#!/usr/bin/env python3
"""Writes the picture-match fixtures of the worksheet tests: pictures drawn
here (wide, tall, square PNGs and one icon) and text-form files."""
import os, shutil, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "art", "picsheets")
os.makedirs(PICS, exist_ok=True)

def png(path, w, h, colour, mark):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            inside = mark(x, y, w, h)
            c = (30, 30, 30) if inside else colour
            row += bytes(c)
        rows.append(bytes(row))
    raw = b"".join(rows)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def ico(path, size, colour):
    w = h = size
    pixels = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            d = (x - w / 2) ** 2 + (y - h / 2) ** 2
            r, g, b = (255, 255, 255) if d > (w / 2.2) ** 2 else colour
            pixels += bytes([b, g, r, 255])
    mask = bytes(((w + 31) // 32) * 4 * h)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    img = header + bytes(pixels) + mask
    data = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(img), 22) + img
    open(path, "wb").write(data)

shapes = {
    "circle": lambda x, y, w, h: (x - w / 2) ** 2 / (w / 3) ** 2 + (y - h / 2) ** 2 / (h / 3) ** 2 < 1,
    "cross": lambda x, y, w, h: abs(x - w / 2) < w / 10 or abs(y - h / 2) < h / 10,
    "diag": lambda x, y, w, h: abs(x * h - y * w) < w * h / 12,
}
pictures = []
sizes = [(120, 40, "wide"), (40, 120, "tall"), (80, 80, "square")]
colours = [(230, 90, 90), (90, 160, 230), (120, 200, 120), (250, 180, 60), (180, 100, 200)]
for i in range(12):
    w, h, kind = sizes[i % 3]
    name = "p%02d_%s.png" % (i + 1, kind)
    png(os.path.join(PICS, name), w, h, colours[i % 5], list(shapes.values())[i % 3])
    pictures.append(name)
ico(os.path.join(PICS, "ball.ico"), 32, (200, 40, 40))
pictures.append("ball.ico")
open(os.path.join(PICS, "damaged.png"), "wb").write(b"\x89PNG\r\n\x1a\nnot a picture at all")

answers = ["apple", "well-known", "ice cream", "abcdefghijklmnopqrstuvwxyzabcde", "river", "chair",
           "cloud", "train", "bread", "horse", "lamp", "mouse", "garden", "pencil", "window", "tiger",
           "orange", "basket", "candle", "rocket"]

def write(name, n, title, picks=None, answer_list=None):
    picks = picks or [pictures[i % len(pictures)] for i in range(n)]
    answer_list = answer_list or [answers[i % len(answers)] + ("" if i < len(answers) else " %d" % (i // len(answers) + 1)) for i in range(n)]
    lines = [str(n), title] + picks + answer_list + ["options", "600"]
    # The pictures go in the file's own folder, as the reader looks for them.
    # (the binary copy written by ql-binarize, "<stem>_bin.qdp3", has its own).
    for suffix in ("_pics",):
        folder = os.path.join(HERE, name.rsplit(".", 1)[0] + suffix)
        os.makedirs(folder, exist_ok=True)
        for p in set(picks):
            if p:
                shutil.copyfile(os.path.join(PICS, p), os.path.join(folder, p))
    open(os.path.join(HERE, name), "wb").write(("\r\n".join(lines) + "\r\n").encode("cp1252"))

write("picsheets6.QDP", 6, "Six pictures")
write("picsheets7.QDP", 7, "Seven pictures")
write("picsheets12.QDP", 12, "Twelve pictures")
write("picsheets17.QDP", 17, "Seventeen pictures")
write("picsheets120.QDP", 120, "Many pictures")
write("picsheets_missing.QDP", 6, "A missing picture", picks=pictures[:2] + [""] + pictures[3:6])
write("picsheets_damaged.QDP", 6, "A damaged picture", picks=pictures[:2] + ["damaged.png"] + pictures[3:6])
write("picsheets_two.QDP", 10, "Two answers", answer_list=["cat", "dog"] * 5)
