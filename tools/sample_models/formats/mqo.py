"""Metasequoia documents (format text 1.0): one object per part, faces
clockwise seen from outside as Metasequoia keeps them, CR LF line ends. A
mirrored part is stored as its half with the mirror attributes set."""
from .numbers import decimal

# Metasequoia works in hundreds of units.
SCALE = 100


def _keeps_x_plane(m):
    """True when the matrix maps the plane x = 0 onto itself and keeps x's sense, so a mirror across it survives."""
    return m[0][1] == m[0][2] == m[0][3] == m[1][0] == m[2][0] == 0 and m[0][0] > 0


def write(scene, path):
    materials = scene.materials()
    number = {m.name: k for k, m in enumerate(materials)}
    lines = ["Metasequoia Document", "Format Text Ver 1.0", ""]
    lines.append(f"Material {len(materials)} {{")
    for m in materials:
        r, g, b = (f"{c:.3f}" for c in m.color)
        lines.append(f'\t"{m.name}" col({r} {g} {b} 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.200) power(20.00)')
    lines.append("}")
    for part in scene.parts:
        lines += _object(scene, part, number)
    lines.append("Eof")
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def _object(scene, part, number):
    if part.mirror_x and not _keeps_x_plane(scene.matrix):
        raise ValueError(f"{scene.name}: the view must keep the mirror plane x = 0 of {part.name}")
    lines = [f'Object "{part.name}" {{', "\tdepth 0", "\tfolding 0", "\tscale 1.000000 1.000000 1.000000",
             "\trotation 0.000000 0.000000 0.000000", "\ttranslation 0.000000 0.000000 0.000000",
             "\tvisible 15", "\tlocking 0", "\tshading 1", "\tfacet 59.5", "\tcolor 0.898 0.498 0.698",
             "\tcolor_type 0"]
    if part.mirror_x:
        lines += ["\tmirror 1", "\tmirror_axis 1"]
    vertices = scene.world_vertices(part)
    lines.append(f"\tvertex {len(vertices)} {{")
    lines += ["\t\t" + " ".join(decimal(c * SCALE, 3) for c in v) for v in vertices]
    lines.append("\t}")
    lines.append(f"\tface {len(part.faces)} {{")
    for corners, material in part.faces:
        clockwise = " ".join(str(c) for c in reversed(corners))
        lines.append(f"\t\t{len(corners)} V({clockwise}) M({number[material.name]})")
    lines.append("\t}")
    lines.append("}")
    return lines
