"""Wavefront OBJ with its material library beside it: an object per part,
faces counter-clockwise seen from outside, "usemtl" wherever the material
changes."""
import os

from .numbers import decimal


def write(scene, path):
    library = os.path.splitext(os.path.basename(path))[0] + ".mtl"
    lines = [f"# {scene.comment}", f"mtllib {library}"]
    base = 1
    for part, vertices in scene.flat_parts():
        lines.append(f"o {part.name}")
        lines += ["v " + " ".join(decimal(c) for c in v) for v in vertices]
        current = None
        for corners, material in part.faces:
            if material != current:
                lines.append(f"usemtl {material.name}")
                current = material
            lines.append("f " + " ".join(str(base + c) for c in corners))
        base += len(vertices)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    _write_library(scene, os.path.join(os.path.dirname(path), library))


def _write_library(scene, path):
    lines = [f"# materials of {scene.name}"]
    for m in scene.materials():
        rgb = " ".join(f"{c:.4f}" for c in m.color)
        ambient = " ".join(f"{c * 0.3:.4f}" for c in m.color)
        lines += ["", f"newmtl {m.name}", f"Ka {ambient}", f"Kd {rgb}", "Ks 0.3000 0.3000 0.3000", "Ns 40",
                  "d 1", "illum 2"]
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
