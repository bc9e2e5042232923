"""DirectX .x text files: the scene's view as the outer frame's matrix, a
frame and mesh per part inside it, each part's placement in its frame's
matrix. A material is written in full where a mesh first uses it and named
by reference after that."""
from .numbers import decimal


def _matrix(m):
    """FrameTransformMatrix: row vectors, so the transpose of a column-vector matrix."""
    return ",".join(decimal(m[r][c], 6) for c in range(4) for r in range(4)) + ";;"


def _material(material, indent):
    r, g, b = (f"{c:.6f}" for c in material.color)
    return [f"{indent}Material {material.name} {{", f"{indent}  {r};{g};{b};1.000000;;", f"{indent}  20.000000;",
            f"{indent}  0.300000;0.300000;0.300000;;", f"{indent}  0.000000;0.000000;0.000000;;", f"{indent}}}"]


def _mesh(part, vertices, written, indent):
    lines = [f"{indent}Mesh {part.name} {{", f"{indent}  {len(vertices)};"]
    lines += [f"{indent}  " + ";".join(decimal(c) for c in v) + ";" + ("," if k + 1 < len(vertices) else ";")
              for k, v in enumerate(vertices)]
    lines.append(f"{indent}  {len(part.faces)};")
    for k, (corners, _) in enumerate(part.faces):
        end = "," if k + 1 < len(part.faces) else ";"
        lines.append(f"{indent}  {len(corners)};" + ",".join(str(c) for c in corners) + ";" + end)
    used = list({m.name: m for _, m in part.faces}.values())
    number = {m.name: k for k, m in enumerate(used)}
    lines += [f"{indent}  MeshMaterialList {{", f"{indent}    {len(used)};", f"{indent}    {len(part.faces)};"]
    lines.append(f"{indent}    " + ",".join(str(number[m.name]) for _, m in part.faces) + ";;")
    for material in used:
        if material.name in written:
            lines.append(f"{indent}    {{ {material.name} }}")
        else:
            lines += _material(material, indent + "    ")
            written.add(material.name)
    lines += [f"{indent}  }}", f"{indent}}}"]
    return lines


def write(scene, path):
    lines = ["xof 0303txt 0032", "", "Header {", "  1;", "  0;", "  1;", "}", ""]
    lines += [f"Frame {scene.name.capitalize()} {{", "  FrameTransformMatrix {", "    " + _matrix(scene.matrix), "  }"]
    written = set()
    for part, vertices in scene.framed_parts():
        lines += ["", f"  Frame {part.name}Frame {{", "    FrameTransformMatrix {", "      " + _matrix(part.matrix),
                  "    }"]
        lines += _mesh(part, vertices, written, "    ")
        lines.append("  }")
    lines.append("}")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
