"""The three 10 x 10 glyph sheets of the number popups (money, damage, critical damage).

Cell layout (row 0 at the top): "1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ_" then '$' in column 7;
column 6 of row 3 also serves '.', so it holds a round dot (the graphic draws it small and low).
The glyphs are chunky strokes on a 4 x 6 grid, so the sheets need no font.
"""

from svgkit import Doc, circle, fmt, style

CELL = 64
ROWS = ["1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"]
SHEETS = {
    "Glyphs_Money": ("#e8ffc0", "#3cd24a", "#14461e"),
    "Glyphs_Damage": ("#ffffff", "#ffd86a", "#2a1f3d"),
    "Glyphs_Critical": ("#fff27a", "#ff4a2a", "#4a0814"),
}

_O = [(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]
_S = [(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]
_P = [(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]
STROKES = {
    "1": [[(0.8, 1.2), (2.2, 0), (2.2, 6)], [(0.8, 6), (3.6, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 6), (4, 6)]],
    "3": [[(0, 0), (4, 0), (1.8, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (0, 6)]],
    "6": [[(3.5, 0), (1.5, 0), (0, 1.8), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.6), (3, 2.8), (1, 2.8), (0, 3.6)]],
    "7": [[(0, 0), (4, 0), (1.4, 6)]],
    "8": [[(2, 2.9), (0.6, 2.2), (0.6, 0.8), (1.4, 0), (2.6, 0), (3.4, 0.8), (3.4, 2.2), (2, 2.9),
           (0, 3.9), (0, 5.1), (1, 6), (3, 6), (4, 5.1), (4, 3.9), (2, 2.9)]],
    "9": [[(0.5, 6), (2.5, 6), (4, 4.2), (4, 1), (3, 0), (1, 0), (0, 1), (0, 2.4), (1, 3.2), (3, 3.2), (4, 2.4)]],
    "0": [_O],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "B": [[(0, 6), (0, 0), (3, 0), (4, 0.8), (4, 2.2), (3, 3), (0, 3)], [(3, 3), (4, 3.8), (4, 5.2), (3, 6), (0, 6)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.4, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(2, 0), (2, 6)], [(0.8, 0), (3.2, 0)], [(0.8, 6), (3.2, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.6)], [(1.4, 2.4), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.4), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [_O],
    "P": [_P],
    "Q": [_O, [(2.6, 4.4), (4.2, 6.2)]],
    "R": [_P, [(2, 3), (4, 6)]],
    "S": [_S],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.6), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "$": [_S, [(2, -0.7), (2, 6.7)]],
}

SCALE = 7.4
OUTLINE_W, FILL_W = 15, 8


def glyph(doc, ch, cell_x, cell_y, fill, outline):
    ox = cell_x + (CELL - 4 * SCALE) / 2
    oy = cell_y + (CELL - 6 * SCALE) / 2
    d = " ".join("M" + " L".join("%s,%s" % (fmt(ox + x * SCALE), fmt(oy + y * SCALE)) for x, y in stroke)
                 for stroke in STROKES[ch])
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    doc.add('<path d="%s" %s stroke="%s" stroke-width="%d"/>' % (d, common, outline, OUTLINE_W))
    doc.add('<path d="%s" %s stroke="%s" stroke-width="%d"/>' % (d, common, fill, FILL_W))


def sheet(top, bottom, outline):
    doc = Doc(10 * CELL, 10 * CELL)
    for r, chars in enumerate(ROWS):
        for c, ch in enumerate(chars):
            cell_fill = doc.linear([(0, top), (1, bottom)])
            glyph(doc, ch, c * CELL, r * CELL, cell_fill, outline)
    doc.add(circle(6 * CELL + 32, 3 * CELL + 32, 20, style(doc.linear([(0, top), (1, bottom)]), stroke=outline, width=7)))
    glyph(doc, "$", 7 * CELL, 3 * CELL, doc.linear([(0, top), (1, bottom)]), outline)
    return doc


def generate(writer):
    for name, colours in SHEETS.items():
        writer.svg("Glyphs/%s" % name, sheet(*colours))
