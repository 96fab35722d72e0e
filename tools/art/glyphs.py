"""The three 10 x 10 glyph sheets of the number popups (money, damage, critical damage).

Cell layout (row 0 at the top): "1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ_" then '$' in column 7;
column 6 of row 3 also serves '.', so it holds a dot sitting low in its cell.
"""

from svgkit import OUTLINE, Doc, circle, style

CELL = 64
ROWS = ["1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"]
SHEETS = {
    "Glyphs_Money": ("#d8ffb0", "#3cc84a", "#1a5a2a"),
    "Glyphs_Damage": ("#ffffff", "#ffe08a", OUTLINE),
    "Glyphs_Critical": ("#fff27a", "#ff5a2a", "#5a0a1a"),
}


def sheet(top, bottom, outline):
    doc = Doc(10 * CELL, 10 * CELL)
    fill = doc.linear([(0, top), (1, bottom)])
    font = 'font-family="DejaVu Sans" font-weight="bold" font-size="50" text-anchor="middle"'
    paint = 'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round" paint-order="stroke"' % (fill, outline)
    for r, chars in enumerate(ROWS):
        for c, ch in enumerate(chars):
            doc.add('<text x="%d" y="%d" %s %s>%s</text>' % (c * CELL + CELL // 2, r * CELL + 50, font, paint, ch))
    # '_' and '.' share column 6 of row 3: a round dot, drawn at 45 % size low on the line by the graphic.
    doc.add(circle(6 * CELL + 32, 3 * CELL + 32, 18, style(fill, stroke=outline, width=7)))
    doc.add('<text x="%d" y="%d" %s %s>$</text>' % (7 * CELL + CELL // 2, 3 * CELL + 50, font, paint))
    return doc


def generate(writer):
    for name, colours in SHEETS.items():
        writer.svg("Glyphs/%s" % name, sheet(*colours))
