"""ASCII DXF: a 3DFACE per face on a layer per part, coloured by the
AutoCAD colour index nearest to its material. Triangles repeat their third
corner as the fourth, as the entity requires."""
from ..geometry import hsv_color
from .numbers import decimal


def _color_index_table():
    """(index, (r, g, b)) of the AutoCAD colour index: seven named colours,
    twenty-four hues at five brightnesses, full and half saturated, and six greys."""
    table = [(1, (1, 0, 0)), (2, (1, 1, 0)), (3, (0, 1, 0)), (4, (0, 1, 1)), (5, (0, 0, 1)), (6, (1, 0, 1)),
             (7, (1, 1, 1)), (8, (0.5, 0.5, 0.5)), (9, (0.75, 0.75, 0.75))]
    brightness = (1.0, 0.65, 0.5, 0.3, 0.15)
    for hue in range(24):
        for step, value in enumerate(brightness):
            for half, saturation in ((0, 1.0), (1, 0.5)):
                table.append((10 + 10 * hue + 2 * step + half, hsv_color(hue / 24, saturation, value)))
    greys = (0.2, 0.31, 0.41, 0.51, 0.75, 1.0)
    table += [(250 + k, (v, v, v)) for k, v in enumerate(greys)]
    return table


_COLOR_INDEX = _color_index_table()


def color_number(color):
    return min(_COLOR_INDEX, key=lambda entry: sum((a - b) ** 2 for a, b in zip(entry[1], color)))[0]


def _pairs(*items):
    """Group codes and values, a line each."""
    return [str(x) for item in items for x in item]


def _face(layer, color, corners):
    if len(corners) > 4:
        raise ValueError(f"a 3DFACE has at most four corners, not {len(corners)}")
    four = corners + corners[-1:] if len(corners) == 3 else corners
    pairs = [(0, "3DFACE"), (8, layer), (62, color)]
    for k, point in enumerate(four):
        pairs += [(10 + k, decimal(point[0], 5)), (20 + k, decimal(point[1], 5)), (30 + k, decimal(point[2], 5))]
    return _pairs(*pairs)


def write(scene, path):
    lines = _pairs((0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1009"), (0, "ENDSEC"),
                   (0, "SECTION"), (2, "ENTITIES"))
    for part, vertices in scene.flat_parts():
        for corners, material in part.faces:
            lines += _face(part.name.upper(), color_number(material.color), [vertices[c] for c in corners])
    lines += _pairs((0, "ENDSEC"), (0, "EOF"))
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
