"""Surfaces added to a part: grids of rings (lathes, ellipsoids, tubes),
boxes and single polygons. A ring whose points all coincide is a pole: it
becomes one vertex, met by triangles."""
import math

from . import geometry

_POLE_TOLERANCE = 1e-9


def _material_at(material, row, column):
    return material(row, column) if callable(material) else material


def _is_pole(ring):
    first = ring[0]
    return all(max(abs(a - b) for a, b in zip(p, first)) < _POLE_TOLERANCE for p in ring)


def add_rings(part, rings, material, closed=False):
    """Joins rings of equal length, each closed on itself. The outside lies
    where a lathe's rings, running from top to bottom and turning from +x to
    +z, face: away from the axis. `material` may be a function of the row
    (between ring row and row + 1) and the column. `closed` joins the last
    ring back to the first."""
    indices = []
    for ring in rings:
        if _is_pole(ring):
            indices.append([part.add_vertex(ring[0])] * len(ring))
        else:
            indices.append([part.add_vertex(p) for p in ring])
    rows = len(rings) if closed else len(rings) - 1
    for row in range(rows):
        upper, lower = indices[row], indices[(row + 1) % len(rings)]
        n = len(upper)
        for column in range(n):
            corners = [upper[column], upper[(column + 1) % n], lower[(column + 1) % n], lower[column]]
            unique = [c for k, c in enumerate(corners) if c != corners[k - 1]]
            if len(unique) >= 3:
                part.add_face(unique, _material_at(material, row, column))
    return indices


def ring_angles(segments):
    return [2 * math.pi * k / segments for k in range(segments)]


def lathe(part, profile, segments, material, transform=None):
    """Turns a profile of (radius, height) points, listed from top to bottom
    with the outside on the +radius side, about the y axis. `transform`, if
    given, maps each point afterwards (it must not mirror)."""
    angles = ring_angles(segments)
    rings = []
    for r, y in profile:
        ring = [(r * math.cos(a), y, r * math.sin(a)) for a in angles]
        rings.append([transform(p) for p in ring] if transform else ring)
    return add_rings(part, rings, material)


def arc(center, radius, start_degrees, end_degrees, steps):
    """Profile points on a circle of the (radius, height) plane, from the start angle to the end."""
    points = []
    for k in range(steps + 1):
        a = math.radians(start_degrees + (end_degrees - start_degrees) * k / steps)
        points.append((center[0] + radius * math.cos(a), center[1] + radius * math.sin(a)))
    return points


def ellipsoid(part, center, radii, material, segments, rows, transform=None):
    """An ellipsoid about `center`; `transform` may bend its unit-sphere points before they are placed."""
    profile = [(math.sin(math.pi * k / rows), math.cos(math.pi * k / rows)) for k in range(rows + 1)]

    def place(p):
        if transform:
            p = transform(p)
        return (center[0] + radii[0] * p[0], center[1] + radii[1] * p[1], center[2] + radii[2] * p[2])

    return lathe(part, profile, segments, material, place)


def _transported_frames(points, closed):
    """A normal per path point, carried along the path without twisting; on
    a closed path the twist left at the end is spread evenly over it."""
    n = len(points)

    def tangent(k):
        before = points[k - 1] if (k > 0 or closed) else points[k]
        after = points[(k + 1) % n] if (k < n - 1 or closed) else points[k]
        return geometry.normalized(geometry.sub(after, before))

    tangents = [tangent(k) for k in range(n)]
    t0 = tangents[0]
    helper = (0.0, 0.0, 1.0) if abs(t0[2]) < 0.9 else (1.0, 0.0, 0.0)
    normal = geometry.normalized(geometry.cross(helper, t0))
    normals = []
    for t in tangents:
        normal = geometry.normalized(geometry.sub(normal, geometry.scaled(t, geometry.dot(normal, t))))
        normals.append(normal)
    if closed:
        end = geometry.normalized(geometry.sub(normal, geometry.scaled(t0, geometry.dot(normal, t0))))
        twist = math.atan2(geometry.dot(geometry.cross(normals[0], end), t0), geometry.dot(normals[0], end))
        normals = [_turned(normals[k], tangents[k], -twist * k / n) for k in range(n)]
    return tangents, normals


def _turned(v, axis, angle):
    """v turned about the unit axis it is perpendicular to."""
    c, s = math.cos(angle), math.sin(angle)
    return geometry.add(geometry.scaled(v, c), geometry.scaled(geometry.cross(axis, v), s))


def tube(part, path, radius, segments, material, closed=False):
    """A tube along a path of points; `radius` is a number or a function of
    the point's position in the path. Ends are left open (callers bury them
    or cap them)."""
    tangents, normals = _transported_frames(path, closed)
    angles = ring_angles(segments)
    rings = []
    for k, (center, t, n) in enumerate(zip(path, tangents, normals)):
        b = geometry.cross(t, n)
        r = radius(k) if callable(radius) else radius
        rings.append([geometry.add(center, geometry.add(geometry.scaled(n, r * math.cos(a)), geometry.scaled(b, r * math.sin(a))))
                      for a in angles])
    return add_rings(part, rings, material, closed)


def polygon(part, points, material):
    """One face over new vertices, counter-clockwise seen from outside."""
    part.add_face([part.add_vertex(p) for p in points], material)


def box(part, low, high, material, matrix=geometry.IDENTITY):
    """A box with its six sides, from `low` to `high` along the axes of `matrix` (which must not mirror)."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    corners = [part.add_vertex(geometry.transformed(matrix, (x, y, z)))
               for z in (z0, z1) for y in (y0, y1) for x in (x0, x1)]
    # corner number = x + 2 y + 4 z, each 0 at the low side and 1 at the high
    for quad in ((0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)):
        part.add_face([corners[k] for k in quad], material)
