"""Scenes of named parts, as every writer takes them.

A part holds vertices in its own frame and polygons (triangles and
quadrilaterals) counter-clockwise seen from outside, each with a material.
Writers for formats with another convention convert on output.
"""
from dataclasses import dataclass, field

from . import geometry

# Coordinates are rounded once, before any writer sees them, so that text and
# binary files carry the same numbers and a last-bit difference in the
# platform's sine hardly ever reaches a file.
_DECIMALS = 6


@dataclass(frozen=True)
class Material:
    name: str
    color: tuple  # red, green, blue from 0 to 1


@dataclass
class Part:
    name: str
    vertices: list = field(default_factory=list)
    faces: list = field(default_factory=list)  # (corner tuple, Material)
    matrix: tuple = geometry.IDENTITY  # from the part's frame into the scene's
    vertex_colors: list = None  # per vertex (r, g, b), for formats that carry them
    mirror_x: bool = False  # stored as its +x half; a modeller mirrors it across x = 0

    def add_vertex(self, point):
        self.vertices.append(point)
        return len(self.vertices) - 1

    def add_face(self, corners, material):
        self.faces.append((tuple(corners), material))


@dataclass
class Scene:
    name: str
    parts: list
    matrix: tuple = geometry.IDENTITY  # the view baked into the model: a slight turn and tilt
    comment: str = ""

    def materials(self):
        """Every material the faces use, in order of first use."""
        seen = {}
        for part in self.parts:
            for _, material in part.faces:
                seen.setdefault(material.name, material)
        return list(seen.values())

    def framed_parts(self):
        """(part, vertices in the part's own frame) for writers that store each part's matrix."""
        for part in self._unmirrored_parts():
            yield part, [_rounded(v) for v in part.vertices]

    def world_vertices(self, part):
        """The part's vertices as the viewer sees them: placed and turned by the view."""
        m = geometry.compose(self.matrix, part.matrix)
        return [_rounded(geometry.transformed(m, v)) for v in part.vertices]

    def flat_parts(self):
        """(part, world vertices) for writers that store neither frames nor mirroring."""
        for part in self._unmirrored_parts():
            yield part, self.world_vertices(part)

    def _unmirrored_parts(self):
        for part in self.parts:
            if part.mirror_x:
                raise ValueError(f"{self.name}: part {part.name} is a mirrored half, which only MQO stores")
            yield part


def _rounded(point):
    return tuple(round(c, _DECIMALS) + 0.0 for c in point)  # + 0.0 turns -0.0 into 0.0


def vertex_colors(part):
    """The part's vertex colours: its own, else the colour of the first face at each vertex."""
    if part.vertex_colors is not None:
        return part.vertex_colors
    colors = [None] * len(part.vertices)
    for corners, material in part.faces:
        for corner in corners:
            if colors[corner] is None:
                colors[corner] = material.color
    return [c if c is not None else (1.0, 1.0, 1.0) for c in colors]
