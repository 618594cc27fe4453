#!/usr/bin/env python3
"""Writes a folder of damaged JPEGs and PNGs, mutated from a few good ones.

    tests/fuzz/mutate_pictures.py <folder> [count] [seed]

PNG mutations: byte flips, cuts, a chunk duplicated (PLTE, IHDR, IDAT, an
ancillary one), a chunk's CRC broken, IHDR fields out of range, IEND left out,
a huge declared size. JPEG mutations: byte flips, cuts, a segment duplicated,
noise in the entropy-coded data. The names say what was done, so a file that
the job leaves unaccounted for can be made again.
"""
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures")
SAMPLES = os.path.join(HERE, "..", "..", "resources", "samples")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, color_type, depth=8, palette=None, extra=b""):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[color_type]
    row_bytes = (width * channels * depth + 7) // 8
    raw = b"".join(b"\0" + bytes((x * 7 + y * 13) & 0xFF for x in range(row_bytes)) for y in range(height))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 0))
    data += extra
    if palette:
        data += chunk(b"PLTE", palette)
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    return data


def chunks(data):
    """(offset, length, kind) of each chunk after the signature."""
    out, at = [], 8
    while at + 8 <= len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        out.append((at, length, data[at + 4:at + 8]))
        at += 12 + length
    return out


def png_bases():
    bases = {}
    for name in ("plain.png", "alpha.png", "icc.png"):
        bases[name[:-4]] = open(os.path.join(FIXTURES, name), "rb").read()
    palette = bytes(range(48))
    bases["palette"] = png(40, 30, 3, palette=palette)
    bases["gray16"] = png(33, 17, 0, depth=16)
    bases["text"] = png(24, 24, 2, extra=chunk(b"tEXt", b"Comment\0hello") + chunk(b"gAMA", struct.pack(">I", 45455)))
    return bases


def jpeg_bases():
    bases = {}
    for name in ("exif_iptc_icc.jpg", "progressive.jpg", "gray.jpg", "no_density.jpg"):
        bases[name[:-4]] = open(os.path.join(FIXTURES, name), "rb").read()
    return bases


def flip(rng, data, start=0):
    data = bytearray(data)
    for _ in range(rng.randint(1, 6)):
        at = rng.randrange(start, len(data))
        data[at] ^= 1 << rng.randrange(8)
    return bytes(data)


def png_mutation(rng, data):
    parts = chunks(data)
    kind = rng.choice(["flip", "flip-header", "cut", "dup", "crc", "ihdr", "no-iend", "huge", "dup-plte"])
    if kind == "flip":
        return kind, flip(rng, data, 8)
    if kind == "flip-header":
        return kind, flip(rng, data[:33], 8) + data[33:]
    if kind == "cut":
        return kind, data[:rng.randrange(1, len(data))]
    if kind in ("dup", "dup-plte"):
        picks = [p for p in parts if p[2] != b"IEND"]
        if kind == "dup-plte":
            plte = [p for p in parts if p[2] == b"PLTE"]
            picks = plte or [(parts[0][0] + 25, 768, b"PLTE")]
            if not plte:
                entry = chunk(b"PLTE", bytes(range(256)) * 3)
                at = parts[0][0] + 25
                return kind, data[:at] + entry + entry + data[at:]
        at, length, name = rng.choice(picks)
        piece = data[at:at + 12 + length]
        return kind + "-" + name.decode("latin1"), data[:at + 12 + length] + piece + data[at + 12 + length:]
    if kind == "crc":
        at, length, name = rng.choice(parts)
        end = at + 8 + length
        data = bytearray(data)
        data[end] ^= 0x5A
        return kind + "-" + name.decode("latin1"), bytes(data)
    if kind == "ihdr":
        field = rng.choice(["width0", "height0", "depth", "colour", "method", "filter", "interlace", "wide"])
        width, height, depth, colour, method, filt, interlace = struct.unpack(">IIBBBBB", data[16:29])
        if field == "width0":
            width = 0
        elif field == "height0":
            height = 0
        elif field == "depth":
            depth = rng.choice([0, 3, 5, 7, 32])
        elif field == "colour":
            colour = rng.choice([1, 5, 7, 255])
        elif field == "method":
            method = 1
        elif field == "filter":
            filt = 9
        elif field == "interlace":
            interlace = 2
        else:
            width = 0x80000000 + rng.randrange(1000)
        return kind + "-" + field, data[:8] + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour,
                                                                         method, filt, interlace)) + data[33:]
    if kind == "no-iend":
        return kind, data[:parts[-1][0]]
    # huge: a header past the pixel limit, over a few bytes of data
    width, height = rng.choice([(3137339456 & 0x7FFFFFFF, 2462056658 & 0x7FFFFFFF), (1 << 30, (1 << 30) + 1),
                                (100000, 100000), (8388608, 1), (30000, 30000)])
    return kind, data[:8] + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + data[33:]


def jpeg_segments(data):
    out, at = [], 2
    while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] != 0xDA:
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        out.append((at, length + 2))
        at += 2 + length
    return out, at


def jpeg_mutation(rng, data):
    segments, sos = jpeg_segments(data)
    kind = rng.choice(["flip", "flip-header", "cut", "dup", "noise"])
    if kind == "flip":
        return kind, flip(rng, data, 2)
    if kind == "flip-header":
        return kind, flip(rng, data[:sos], 2) + data[sos:]
    if kind == "cut":
        return kind, data[:rng.randrange(2, len(data))]
    if kind == "dup" and segments:
        at, length = rng.choice(segments)
        return kind, data[:at + length] + data[at:at + length] + data[at + length:]
    noise = bytes(rng.randrange(256) for _ in range(rng.randint(4, 64)))
    at = rng.randrange(min(sos + 4, len(data) - 1), len(data) - 1)
    return "noise", data[:at] + noise + data[at + len(noise):]


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 7)
    os.makedirs(folder, exist_ok=True)
    pngs, jpegs = png_bases(), jpeg_bases()
    for i in range(count):
        if i % 2 == 0:
            base = rng.choice(sorted(pngs))
            kind, data = png_mutation(rng, pngs[base])
            name = "%04d %s %s.png" % (i, base, kind)
        else:
            base = rng.choice(sorted(jpegs))
            kind, data = jpeg_mutation(rng, jpegs[base])
            name = "%04d %s %s.jpg" % (i, base, kind)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
