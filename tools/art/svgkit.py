"""Small helpers shared by the art generators: colours, shapes and document assembly."""

import json
import math
import os
import random

OUTLINE = "#2a1f3d"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


class Doc:
    """One SVG document: gradients go to defs with unique ids, shapes to the body."""

    def __init__(self, width, height, view=None):
        self.width = width
        self.height = height
        self.view = view or (0, 0, width, height)
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (fmt(o), c, ' stop-opacity="%s"' % fmt(a) if a < 1 else "")
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("r")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (fmt(o), c, ' stop-opacity="%s"' % fmt(a) if a < 1 else "")
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        focus = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy)) if fx is not None else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), focus, s))
        return "url(#%s)" % gid

    def blur(self, amount):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%"><feGaussianBlur stdDeviation="%s"/></filter>'
                         % (fid, fmt(amount)))
        return "url(#%s)" % fid

    def add(self, text):
        self.body.append(text)

    def group(self, inner, transform=None, opacity=None):
        attrs = ""
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(opacity)
        return "<g%s>%s</g>" % (attrs, "".join(inner) if isinstance(inner, list) else inner)

    def text(self):
        vb = " ".join(fmt(v) for v in self.view)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">\n%s\n%s\n</svg>\n'
                % (self.width, self.height, vb, defs, "\n".join(self.body)))


def style(fill, stroke=OUTLINE, width=0, opacity=None, extra=""):
    s = 'fill="%s"' % fill
    if width:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(width))
    if opacity is not None:
        s += ' opacity="%s"' % fmt(opacity)
    return s + extra


def ellipse(cx, cy, rx, ry, st):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), st)


def circle(cx, cy, r, st):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), st)


def rect(x, y, w, h, st, rx=0):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), st)


def path(d, st):
    return '<path d="%s" %s/>' % (d, st)


def polygon(points, st):
    return '<polygon points="%s" %s/>' % (pts(points), st)


def polyline(points, st):
    return '<polyline points="%s" %s/>' % (pts(points), st)


def smooth_closed(points):
    """A closed Catmull-Rom curve through the points, as a path."""
    n = len(points)
    d = "M%s,%s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[(i - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + " Z"


def blob(cx, cy, rx, ry, wobble, count, seed, squash_bottom=0.0):
    rng = random.Random(seed)
    points = []
    for i in range(count):
        a = 2 * math.pi * i / count
        k = 1 + rng.uniform(-wobble, wobble)
        y = math.sin(a) * ry * k
        if y > 0:
            y *= 1 - squash_bottom
        points.append((cx + math.cos(a) * rx * k, cy + y))
    return smooth_closed(points)


def star(cx, cy, r_out, r_in, n, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        out.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return out


class Writer:
    """Writes files under the art root and remembers what it wrote."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, rel, text):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        self.written.append(rel)

    def svg(self, rel, doc, sidecar=None):
        self.write(rel + ".svg", doc.text())
        if sidecar is not None:
            self.write(rel + ".json", json.dumps(sidecar, indent=1) + "\n")

    def json(self, rel, data):
        self.write(rel, json.dumps(data, indent=1) + "\n")
