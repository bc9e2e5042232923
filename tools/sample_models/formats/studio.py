"""3D Studio files: the editor's materials (name and 24-bit ambient,
diffuse and specular colours) and an object per part, whose triangle mesh
carries its vertex list, its faces (polygons cut into fans, counter-
clockwise seen from outside) with their material groups and smoothing."""
import struct

from .numbers import byte_channel

MAIN, VERSION, EDITOR, MESH_VERSION, MASTER_SCALE = 0x4D4D, 0x0002, 0x3D3D, 0x3D3E, 0x0100
MATERIAL, MATERIAL_NAME, AMBIENT, DIFFUSE, SPECULAR, COLOR_24 = 0xAFFF, 0xA000, 0xA010, 0xA020, 0xA030, 0x0011
OBJECT, TRIANGLE_MESH, VERTICES, LOCAL_AXES, FACES, FACE_MATERIALS, SMOOTHING = (
    0x4000, 0x4100, 0x4110, 0x4160, 0x4120, 0x4130, 0x4150)
MAX_VERTICES = 0xFFFF
MAX_NAME = 10  # object names beyond this trouble readers of the format

# Face flags: which of the edges AB, BC and CA are edges of the polygon rather than cuts.
EDGE_AB, EDGE_BC, EDGE_CA = 4, 2, 1


def _chunk(tag, *contents):
    data = b"".join(contents)
    return struct.pack("<HI", tag, 6 + len(data)) + data


def _name(text):
    return text.encode("ascii") + b"\0"


def _color(tag, color, scale=1.0):
    return _chunk(tag, _chunk(COLOR_24, bytes(byte_channel(c * scale) for c in color)))


def _material(material):
    return _chunk(MATERIAL, _chunk(MATERIAL_NAME, _name(material.name)), _color(AMBIENT, material.color, 0.3),
                  _color(DIFFUSE, material.color), _color(SPECULAR, (0.3, 0.3, 0.3)))


def _triangles(part):
    """(a, b, c, flags, material) for every triangle of the part's fans."""
    for corners, material in part.faces:
        last = len(corners) - 2
        for k in range(1, len(corners) - 1):
            flags = EDGE_BC | (EDGE_AB if k == 1 else 0) | (EDGE_CA if k == last else 0)
            yield corners[0], corners[k], corners[k + 1], flags, material


def _object(part, vertices):
    if len(part.name) > MAX_NAME or len(vertices) > MAX_VERTICES:
        raise ValueError(f"{part.name}: 3DS takes names of {MAX_NAME} characters and {MAX_VERTICES} vertices")
    triangles = list(_triangles(part))
    groups = {}
    for number, triangle in enumerate(triangles):
        groups.setdefault(triangle[4].name, []).append(number)
    face_list = struct.pack("<H", len(triangles)) + b"".join(struct.pack("<4H", *t[:4]) for t in triangles)
    face_list += b"".join(_chunk(FACE_MATERIALS, _name(name), struct.pack(f"<H{len(numbers)}H", len(numbers), *numbers))
                          for name, numbers in groups.items())
    face_list += _chunk(SMOOTHING, struct.pack(f"<{len(triangles)}I", *([1] * len(triangles))))
    axes = struct.pack("<12f", 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0)
    mesh = _chunk(TRIANGLE_MESH,
                  _chunk(VERTICES, struct.pack("<H", len(vertices)), b"".join(struct.pack("<3f", *v) for v in vertices)),
                  _chunk(LOCAL_AXES, axes), _chunk(FACES, face_list))
    return _chunk(OBJECT, _name(part.name), mesh)


def write(scene, path):
    # The mesh version comes first in the editor chunk: its low byte lies at
    # offset 28, where readers look to recognise the file.
    editor = _chunk(EDITOR, _chunk(MESH_VERSION, struct.pack("<I", 3)),
                    *(_material(m) for m in scene.materials()),
                    _chunk(MASTER_SCALE, struct.pack("<f", 1.0)),
                    *(_object(part, vertices) for part, vertices in scene.flat_parts()))
    with open(path, "wb") as out:
        out.write(_chunk(MAIN, _chunk(VERSION, struct.pack("<I", 3)), editor))
