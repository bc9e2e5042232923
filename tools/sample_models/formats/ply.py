"""Stanford PLY, binary little-endian: vertices with their colours, faces
as lists of vertex numbers, counter-clockwise seen from outside."""
import struct

from ..mesh import vertex_colors
from .numbers import byte_channel


def write(scene, path):
    vertex_data, face_data = bytearray(), bytearray()
    vertex_count = face_count = 0
    for part, vertices in scene.flat_parts():
        for (x, y, z), color in zip(vertices, vertex_colors(part)):
            vertex_data += struct.pack("<3f3B", x, y, z, *(byte_channel(c) for c in color))
        for corners, _ in part.faces:
            face_data += struct.pack(f"<B{len(corners)}i", len(corners), *(vertex_count + c for c in corners))
        vertex_count += len(vertices)
        face_count += len(part.faces)
    header = ["ply", "format binary_little_endian 1.0", f"comment {scene.comment}",
              f"element vertex {vertex_count}", "property float x", "property float y", "property float z",
              "property uchar red", "property uchar green", "property uchar blue",
              f"element face {face_count}", "property list uchar int vertex_indices", "end_header"]
    with open(path, "wb") as out:
        out.write(("\n".join(header) + "\n").encode("ascii") + vertex_data + face_data)
