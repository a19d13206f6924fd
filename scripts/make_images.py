#!/usr/bin/env python3
"""Generate Jovilabe's bitmaps and icons.

Writes into src/app/resources/:
  jupiter.png        17 x 16, RGB, Jupiter's disk on pure black (black is the
                     transparent colour when the picture is drawn)
  jupiter_spare.png  24 x 23, RGB, the same picture at a larger size
  jovilabe-{16,24,32,48}.png  RGBA application icons
  jovilabe.svg       scalable application icon (viewBox 0 0 48 48)

Only the Python standard library is used: pixels are computed by
supersampling simple shapes and the PNG files are assembled with zlib/struct.
Run from anywhere: python3 scripts/make_images.py [output_dir]
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# PNG output


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, pixels, alpha):
    """pixels: rows of tuples, (r, g, b) or (r, g, b, a), 0..255 integers."""
    colour_type = 6 if alpha else 2
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type None
        for px in row:
            raw.extend(px[: 4 if alpha else 3])
    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
    data += _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------
# Jupiter's surface

# Cloud bands by latitude, as (south edge, north edge, colour) in units of the
# polar radius (v = +1 at the north pole, north is up in every picture).
BANDS = [
    (-1.00, -0.74, (190, 174, 150)),  # south polar region
    (-0.74, -0.60, (226, 210, 180)),  # south temperate zone
    (-0.60, -0.48, (206, 176, 136)),  # south temperate belt
    (-0.48, -0.27, (242, 230, 202)),  # south tropical zone
    (-0.27, -0.12, (206, 150, 100)),  # south equatorial belt
    (-0.12, 0.12, (250, 241, 218)),   # equatorial zone
    (0.12, 0.26, (192, 134, 88)),     # north equatorial belt
    (0.26, 0.50, (240, 226, 196)),    # north tropical zone
    (0.50, 0.62, (210, 182, 142)),    # north temperate belt
    (0.62, 0.74, (228, 212, 182)),    # north temperate zone
    (0.74, 1.01, (190, 174, 150)),    # north polar region
]

# Great Red Spot: centre (u, v) and half sizes, in disk radii.
RED_SPOT = (0.30, -0.35, 0.14, 0.08, (214, 128, 92))


def pixel_bands(ry, equator_on_row):
    """A coarser band table for disks only a few pixels tall: one pixel row
    per band, so each belt shows as a clean line instead of a blur.
    equator_on_row: the equator runs through the middle of a pixel row (odd
    disk height) rather than along the line between two rows."""
    h = 1.0 / ry
    ez = 0.5 * h if equator_on_row else h
    edges = [ez, ez + h, ez + 2 * h, ez + 3 * h]
    polar = BANDS[0][2]
    north = [(0.0, edges[0], BANDS[5][2]), (edges[0], edges[1], BANDS[6][2]),
             (edges[1], edges[2], BANDS[7][2]), (edges[2], edges[3], BANDS[8][2]),
             (edges[3], 1.01, polar)]
    south = [(-edges[0], 0.0, BANDS[5][2]), (-edges[1], -edges[0], BANDS[4][2]),
             (-edges[2], -edges[1], BANDS[3][2]), (-edges[3], -edges[2], BANDS[2][2]),
             (-1.01, -edges[3], polar)]
    return south[::-1] + north


def band_colour(v, bands=BANDS):
    for south, north, colour in bands:
        if south <= v < north:
            return colour
    return bands[-1][2]


def jupiter_colour(u, v, red_spot=True, bands=BANDS):
    """Colour of the disk at (u, v), in units of the equatorial and polar
    radii (u east-west, v north-south, u*u + v*v <= 1)."""
    colour = band_colour(v, bands)
    if red_spot:
        su, sv, hu, hv, spot = RED_SPOT
        if ((u - su) / hu) ** 2 + ((v - sv) / hv) ** 2 <= 1.0:
            colour = spot
    # Limb darkening: the disk dims towards its edge.
    mu = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    shade = 0.60 + 0.40 * mu ** 0.6
    return tuple(c * shade for c in colour)


def render_planet(width, height, cx, cy, rx, ry, samples=8, red_spot=True):
    """Jupiter on pure black. Pixels the disk barely touches stay pure black;
    every other disk pixel has at least one non-zero channel, so only the
    background is transparent."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(samples):
                y = py + (sy + 0.5) / samples
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples
                    u = (x - cx) / rx
                    v = (cy - y) / ry
                    if u * u + v * v <= 1.0:
                        c = jupiter_colour(u, v, red_spot)
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        hits += 1
            n = samples * samples
            if hits < 0.12 * n:
                row.append((0, 0, 0))
            else:
                row.append(tuple(max(1, min(255, int(round(a / n)))) for a in acc))
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------
# Application icon

PANEL_COLOUR = (22, 27, 48)
PANEL_EDGE = (52, 62, 100)
MOON_COLOURS = {
    "io": (0xFF, 0x80, 0x40),
    "europa": (0xFF, 0xFF, 0x80),
    "ganymede": (0x00, 0xFF, 0x00),
    "callisto": (0x00, 0x80, 0xC0),
}


def icon_layout(size):
    """Shapes of the icon at one pixel size: the rounded panel (left, top,
    width, height, corner radius), its rim width, Jupiter (centre and radii)
    and the four moons (name, centre, radius) in a line along its equator.
    Each size has its own numbers so that the small dots land on whole pixels
    and stay apart from each other and from the disk."""
    if size == 16:
        return dict(panel=(0.0, 0.0, 16.0, 16.0, 3.5), edge=0.0,
                    planet=(8.0, 7.5, 4.0, 3.8), bands=pixel_bands(3.8, True),
                    moons=[("callisto", 0.5, 7.5, 0.62), ("ganymede", 2.5, 7.5, 0.62),
                           ("io", 13.5, 7.5, 0.62), ("europa", 15.5, 7.5, 0.62)])
    if size == 24:
        return dict(panel=(0.0, 0.0, 24.0, 24.0, 5.0), edge=0.0,
                    planet=(12.0, 12.0, 5.0, 4.7), bands=pixel_bands(4.7, False),
                    moons=[("callisto", 2.0, 12.0, 1.15), ("ganymede", 5.0, 12.0, 1.15),
                           ("io", 19.0, 12.0, 1.15), ("europa", 22.0, 12.0, 1.15)])
    if size == 32:
        return dict(panel=(1.0, 1.0, 30.0, 30.0, 6.0), edge=1.0,
                    planet=(16.0, 16.0, 7.0, 6.6), bands=pixel_bands(6.6, False),
                    moons=[("callisto", 4.0, 16.0, 1.15), ("ganymede", 7.0, 16.0, 1.15),
                           ("io", 25.0, 16.0, 1.15), ("europa", 28.0, 16.0, 1.15)])
    if size == 48:
        return dict(panel=(1.0, 1.0, 46.0, 46.0, 9.0), edge=1.0,
                    planet=(24.0, 24.0, 11.0, 10.3),
                    moons=[("callisto", 5.0, 24.0, 2.0), ("ganymede", 10.0, 24.0, 2.0),
                           ("io", 38.0, 24.0, 2.0), ("europa", 43.0, 24.0, 2.0)])
    raise ValueError("no icon layout for size %d" % size)


def inside_rounded_rect(x, y, rect):
    left, top, w, h, r = rect
    right, bottom = left + w, top + h
    if x < left or x > right or y < top or y > bottom:
        return False
    dx = max(left + r - x, 0.0, x - (right - r))
    dy = max(top + r - y, 0.0, y - (bottom - r))
    return dx * dx + dy * dy <= r * r


def over(dst, colour, alpha):
    """Composite straight-alpha colour over a premultiplied (r, g, b, a)."""
    r, g, b, a = dst
    return (colour[0] * alpha + r * (1 - alpha), colour[1] * alpha + g * (1 - alpha),
            colour[2] * alpha + b * (1 - alpha), alpha + a * (1 - alpha))


def icon_sample(x, y, layout):
    px = (0.0, 0.0, 0.0, 0.0)
    panel = layout["panel"]
    if inside_rounded_rect(x, y, panel):
        edge = layout["edge"]
        left, top, w, h, r = panel
        inner = (left + edge, top + edge, w - 2 * edge, h - 2 * edge, max(0.0, r - edge))
        if edge > 0 and not inside_rounded_rect(x, y, inner):
            px = over(px, PANEL_EDGE, 1.0)
        else:
            px = over(px, PANEL_COLOUR, 1.0)
    cx, cy, rx, ry = layout["planet"]
    u, v = (x - cx) / rx, (cy - y) / ry
    if u * u + v * v <= 1.0:
        px = over(px, jupiter_colour(u, v, rx >= 8, layout.get("bands", BANDS)), 1.0)
    for name, mx, my, mr in layout["moons"]:
        if mr > 0 and (x - mx) ** 2 + (y - my) ** 2 <= mr * mr:
            px = over(px, MOON_COLOURS[name], 1.0)
    return px


def render_icon(size, samples=8):
    layout = icon_layout(size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    s = icon_sample(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples, layout)
                    for i in range(4):
                        acc[i] += s[i]
            n = samples * samples
            a = acc[3] / n
            if a <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            rgb = tuple(min(255, int(round(c / n / a))) for c in acc[:3])
            row.append(rgb + (int(round(a * 255)),))
        rows.append(row)
    return rows


def hex_colour(c):
    return "#%02X%02X%02X" % tuple(int(round(x)) for x in c)


def band_path(cx, cy, rx, ry, south, north):
    """SVG path of the part of the disk between two latitudes: straight top
    and bottom edges joined by arcs of the limb. Drawing the bands as shapes
    of their own avoids clip paths, which small SVG renderers may lack."""
    north, south = min(north, 1.0), max(south, -1.0)

    def half_width(v):
        return rx * math.sqrt(max(0.0, 1.0 - v * v))

    y_top, y_bottom = cy - north * ry, cy - south * ry
    w_top, w_bottom = half_width(north), half_width(south)
    return ("M%.3f,%.3f L%.3f,%.3f A%g,%g 0 0 1 %.3f,%.3f L%.3f,%.3f A%g,%g 0 0 1 %.3f,%.3f Z"
            % (cx - w_top, y_top, cx + w_top, y_top, rx, ry, cx + w_bottom, y_bottom,
               cx - w_bottom, y_bottom, rx, ry, cx - w_top, y_top))


def icon_svg():
    layout = icon_layout(48)
    left, top, w, h, r = layout["panel"]
    edge = layout["edge"]
    cx, cy, rx, ry = layout["planet"]
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
        'width="48" height="48" viewBox="0 0 48 48">',
        "  <title>Jovilabe</title>",
        "  <defs>",
        '    <radialGradient id="limb" cx="0.5" cy="0.5" r="0.5">',
        '      <stop offset="0" stop-color="#000000" stop-opacity="0"/>',
        '      <stop offset="0.6" stop-color="#000000" stop-opacity="0.06"/>',
        '      <stop offset="1" stop-color="#000000" stop-opacity="0.40"/>',
        "    </radialGradient>",
        "  </defs>",
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"/>'
        % (left, top, w, h, r, r, hex_colour(PANEL_EDGE)),
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"/>'
        % (left + edge, top + edge, w - 2 * edge, h - 2 * edge, r - edge, r - edge,
           hex_colour(PANEL_COLOUR)),
        # The whole disk first, so no background shows between the bands.
        '  <ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
        % (cx, cy, rx, ry, hex_colour(BANDS[0][2])),
    ]
    for south, north, colour in BANDS:
        out.append('  <path d="%s" fill="%s"/>'
                   % (band_path(cx, cy, rx, ry, south, north), hex_colour(colour)))
    su, sv, hu, hv, spot = RED_SPOT
    out.append('  <ellipse cx="%.3f" cy="%.3f" rx="%.3f" ry="%.3f" fill="%s"/>'
               % (cx + su * rx, cy - sv * ry, hu * rx, hv * ry, hex_colour(spot)))
    out.append('  <ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="url(#limb)"/>'
               % (cx, cy, rx, ry))
    for name, mx, my, mr in layout["moons"]:
        out.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>'
                   % (mx, my, mr, hex_colour(MOON_COLOURS[name])))
    out.append("</svg>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "app", "resources")
    os.makedirs(out_dir, exist_ok=True)

    # 17 x 16: disk centred on column 8 and between rows 7 and 8.
    small = render_planet(17, 16, 8.5, 8.0, 8.45, 7.9)
    write_png(os.path.join(out_dir, "jupiter.png"), 17, 16, small, alpha=False)
    spare = render_planet(24, 23, 12.0, 11.5, 11.9, 11.2)
    for picture in (small, spare):
        # The bottom-left pixel gives the transparent colour: it must be black.
        assert picture[-1][0] == (0, 0, 0)
    write_png(os.path.join(out_dir, "jupiter_spare.png"), 24, 23, spare, alpha=False)

    for size in (16, 24, 32, 48):
        write_png(os.path.join(out_dir, "jovilabe-%d.png" % size), size, size,
                  render_icon(size), alpha=True)
    with open(os.path.join(out_dir, "jovilabe.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())


if __name__ == "__main__":
    main()
