"""The cash notes a kill throws out of an enemy: three green banknotes that differ in bend and shade,
used in turn within a burst. Drawn at 140 x 92, the size the battle shows them at.
"""

from svgkit import OUTLINE, Doc, circle, darken, lighten, path, rect, style

W, H = 140, 92
NOTES = {
    # name: (body colour, bend of the long edges in pixels, shear of the short edges)
    "FX_CashNote_A": ("#5fd35a", 0, 0),
    "FX_CashNote_B": ("#4cc26a", 6, -4),
    "FX_CashNote_C": ("#72dd4e", -6, 4),
}


def note(body, bend, shear):
    doc = Doc(W, H)
    x0, y0, x1, y1 = 8, 10, W - 8, H - 10
    # The bill: long edges bent like paper in the air, short edges sheared.
    outline = "M%d,%d Q%d,%d %d,%d L%d,%d Q%d,%d %d,%d Z" % (
        x0 + shear, y0, W / 2, y0 + bend, x1 + shear, y0,
        x1 - shear, y1, W / 2, y1 + bend, x0 - shear, y1)
    doc.add(path(outline, style(doc.linear([(0, lighten(body, 0.25)), (1, darken(body, 0.2))]), width=5)))
    inner = "M%d,%d Q%d,%d %d,%d L%d,%d Q%d,%d %d,%d Z" % (
        x0 + 12 + shear, y0 + 10, W / 2, y0 + 10 + bend, x1 - 12 + shear, y0 + 10,
        x1 - 12 - shear, y1 - 10, W / 2, y1 - 10 + bend, x0 + 12 - shear, y1 - 10)
    doc.add(path(inner, 'fill="none" stroke="%s" stroke-width="3" opacity="0.55"' % darken(body, 0.35)))
    cx, cy = W / 2, H / 2 + bend / 2
    doc.add(circle(cx, cy, 21, style(doc.radial([(0, "#f4ffd8"), (1, lighten(body, 0.35))]), stroke=darken(body, 0.4), width=3)))
    # The "$" as two arcs and a bar, so no font is needed.
    s = "M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (
        cx + 8, cy - 9, cx + 2, cy - 14, cx - 10, cy - 11, cx - 6, cy - 3,
        cx + 10, cy + 3, cx + 6, cy + 14, cx - 8, cy + 9)
    doc.add(path(s, 'fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"' % darken(body, 0.55)))
    doc.add(rect(cx - 1.75, cy - 17, 3.5, 34, style(darken(body, 0.55), width=0), rx=1.5))
    for ox in (x0 + 22, x1 - 22):  # corner seals
        doc.add(circle(ox + shear * 0.0, cy, 6, style(lighten(body, 0.3), stroke=darken(body, 0.35), width=2)))
    doc.add(path("M%d,%d Q%d,%d %d,%d" % (x0 + 6 + shear, y0 + 4, W / 2, y0 + 4 + bend, x1 - 6 + shear, y0 + 4),
                 'fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5" stroke-linecap="round"'))
    return doc


def generate(writer):
    for name, (body, bend, shear) in NOTES.items():
        writer.svg("Effects/%s" % name, note(body, bend, shear))
