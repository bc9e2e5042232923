"""LightWave objects (LWO2): a layer per part, a surface per material.
LightWave's z points away from the viewer, so z is stored negated; that
mirror also turns the faces clockwise seen from outside, as LightWave keeps
them, without reordering their corners."""
import math
import struct


def _chunk(tag, data):
    assert len(data) % 2 == 0, "every chunk written here is of even length, so none needs a pad byte"
    return tag + struct.pack(">I", len(data)) + data


def _subchunk(tag, data):
    return tag + struct.pack(">H", len(data)) + data


def _name(text):
    """A zero-terminated string padded to an even length."""
    data = text.encode("ascii") + b"\0"
    return data + b"\0" * (len(data) % 2)


def _index(number):
    """A variable-length index: two bytes below 0xFF00, else four starting with 0xFF."""
    return struct.pack(">H", number) if number < 0xFF00 else struct.pack(">I", 0xFF000000 | number)


def _layer(number, part, vertices, tag_of):
    layer = struct.pack(">HH3f", number, 0, 0.0, 0.0, 0.0) + _name(part.name)
    points = b"".join(struct.pack(">3f", x, y, -z) for x, y, z in vertices)
    polygons = b"FACE" + b"".join(struct.pack(">H", len(corners)) + b"".join(_index(c) for c in corners)
                                  for corners, _ in part.faces)
    tags = b"SURF" + b"".join(_index(k) + struct.pack(">H", tag_of[material.name])
                              for k, (_, material) in enumerate(part.faces))
    return _chunk(b"LAYR", layer) + _chunk(b"PNTS", points) + _chunk(b"POLS", polygons) + _chunk(b"PTAG", tags)


def _surface(material):
    attributes = (_subchunk(b"COLR", struct.pack(">3fH", *material.color, 0)) +
                  _subchunk(b"DIFF", struct.pack(">fH", 1.0, 0)) +
                  _subchunk(b"SPEC", struct.pack(">fH", 0.3, 0)) +
                  _subchunk(b"SMAN", struct.pack(">f", math.radians(60))))
    return _chunk(b"SURF", _name(material.name) + _name("") + attributes)


def write(scene, path):
    materials = scene.materials()
    tag_of = {m.name: k for k, m in enumerate(materials)}
    body = _chunk(b"TAGS", b"".join(_name(m.name) for m in materials))
    for number, (part, vertices) in enumerate(scene.flat_parts()):
        body += _layer(number, part, vertices, tag_of)
    body += b"".join(_surface(m) for m in materials)
    with open(path, "wb") as out:
        out.write(b"FORM" + struct.pack(">I", 4 + len(body)) + b"LWO2" + body)
