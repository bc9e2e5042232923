"""Rokkaku Daioh models: points, the edges between them, faces as loops of
edges, and a palette of up to thirteen colours, one record item a line,
lines ended by CR."""
from .numbers import byte_channel, decimal

# Rokkaku Daioh works in hundreds of units.
SCALE = 100
PALETTE_ENTRIES = 13
HEADER_LINES = 14  # after the "ROKU4" line


class _Edges:
    """Edges shared between faces; a face's loop starts at an edge that runs its own way."""

    def __init__(self):
        self.pairs = []  # (first, second), 0-based points
        self._numbers = {}

    def loop(self, corners):
        """The face's edge numbers (0-based) in the order that walks its corners."""
        numbers, start = [], None
        for k, a in enumerate(corners):
            b = corners[(k + 1) % len(corners)]
            key = (min(a, b), max(a, b))
            if key not in self._numbers:
                self._numbers[key] = len(self.pairs)
                self.pairs.append((a, b))
            numbers.append(self._numbers[key])
            if start is None and self.pairs[numbers[-1]] == (a, b):
                start = k
        if start is None:  # every edge runs the other way: the face gets one of its own
            self.pairs.append((corners[0], corners[1]))
            numbers[0], start = len(self.pairs) - 1, 0
        return numbers[start:] + numbers[:start]


def write(scene, path):
    materials = scene.materials()
    if len(materials) > PALETTE_ENTRIES:
        raise ValueError(f"{scene.name}: a .rok palette holds {PALETTE_ENTRIES} colours")
    palette = {m.name: k for k, m in enumerate(materials)}
    points, faces, edges = [], [], _Edges()
    for part, vertices in scene.flat_parts():
        base = len(points)
        points += vertices
        for corners, material in part.faces:
            faces.append((edges.loop([base + c for c in corners]), palette[material.name]))
    lines = ["ROKU4"] + ["0"] * HEADER_LINES + ["POINT"]
    for point in points:
        lines += ["0"] * 5 + [decimal(c * SCALE, 3) for c in point]
    lines.append("LINE0")
    for first, second in edges.pairs:
        lines += [str(first + 1), str(second + 1), "0", "0"]
    lines.append("FACE0")
    for numbers, colour in faces:
        lines += [str(len(numbers)), str(colour), "0"] + [str(n + 1) for n in numbers]
    lines += ["END00", "PALC0", "0", "0"]
    for material in materials:
        lines += [str(byte_channel(c)) for c in material.color] + ["0"] * 4
    lines.append("ENDP0")
    with open(path, "wb") as out:
        out.write(("\r".join(lines) + "\r").encode("ascii"))
