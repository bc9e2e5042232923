"""The eight sample objects, each built upright in its own frame (y up, the
front towards +z) and given a slight turn and tilt as its scene's view, so
that the default front view shows its depth."""
import math

from . import geometry as g
from .mesh import Material, Part, Scene
from .shapes import arc, box, ellipsoid, lathe, polygon, tube


def _on_sphere(center, radius, direction):
    return g.add(center, g.scaled(g.normalized(direction), radius))


# --- mushrooms: a large mushroom and a small one on a mound of moss ----------

CAP = Material("cap", (0.82, 0.10, 0.08))
SPOT = Material("spot", (0.97, 0.95, 0.88))
GILLS = Material("gills", (0.86, 0.74, 0.56))
STEM = Material("stem", (0.95, 0.92, 0.82))
MOSS = Material("moss", (0.33, 0.56, 0.20))

# (angle from the top, angle about the stem, angular radius), in degrees
_SPOTS = [(0, 0, 14), (38, 100, 12), (40, 20, 11), (45, 170, 12), (36, 245, 12), (42, 320, 11),
          (70, 60, 10), (72, 135, 11), (68, 210, 10), (74, 285, 10), (66, 0, 9)]


def _mushroom(part, segments):
    dome_rows = 14
    dome = [(math.sin(math.radians(a)), 1.18 + 0.62 * math.cos(math.radians(a)))
            for a in (104 * k / dome_rows for k in range(dome_rows + 1))]
    underside = [(0.93, 1.05), (0.75, 1.1), (0.5, 1.17), (0.25, 1.22)]

    def cap_material(row, column):
        if row >= dome_rows:
            return GILLS
        middle = math.radians(104 * (row + 0.5) / dome_rows)
        around = 2 * math.pi * (column + 0.5) / segments
        face = (math.sin(middle) * math.cos(around), math.cos(middle), math.sin(middle) * math.sin(around))
        for top, about, size in _SPOTS:
            t, a = math.radians(top), math.radians(about)
            spot = (math.sin(t) * math.cos(a), math.cos(t), math.sin(t) * math.sin(a))
            if g.dot(face, spot) > math.cos(math.radians(size)):
                return SPOT
        return CAP

    lathe(part, dome + underside, segments, cap_material)
    stem = [(0.24, 1.3), (0.25, 1.1), (0.28, 0.8), (0.32, 0.45), (0.34, 0.22), (0.31, 0.07), (0.25, 0.0), (0, 0.0)]
    lathe(part, stem, segments // 2, STEM)


def mushrooms():
    moss = Part("moss")
    mound = [(0, 0.06), (0.8, 0.05), (1.3, 0.0), (1.45, -0.06), (1.4, -0.12), (0, -0.12)]
    lathe(moss, mound, 32, MOSS, lambda p: (p[0] * 1.1, p[1], p[2] * 0.7))
    large = Part("mushroom")
    _mushroom(large, 40)
    # Stored as the half on +x, as a modeller keeps a symmetric pair.
    small = Part("mushroom_small", mirror_x=True,
                 matrix=g.compose(g.translation(1.15, -0.02, 0.25), g.rotation_z(-14), g.rotation_y(40),
                                  g.scaling(0.5, 0.5, 0.5)))
    _mushroom(small, 24)
    return Scene("mushrooms", [moss, large, small], g.rotation_x(20),
                 "a fly agaric and a smaller one on a mound of moss")


# --- rubber duck ----------------------------------------------------------

DUCK_YELLOW = Material("Body", (1.0, 0.82, 0.10))
WING_YELLOW = Material("Wing", (0.96, 0.68, 0.06))
BEAK_ORANGE = Material("Beak", (1.0, 0.42, 0.05))
EYE_BLACK = Material("Eye", (0.05, 0.05, 0.08))


def _duck_body_shape(p):
    """A unit sphere bent into a floating body with an upturned tail at -z."""
    x, y, z = p
    tail = max(0.0, -z - 0.2) / 0.8
    if y < 0:
        y *= 0.7
    return (x * (1 - 0.6 * tail), y + 1.0 * tail * tail, z)


def duck():
    body = Part("body")
    ellipsoid(body, (0, 0, 0), (0.78, 0.55, 1.0), DUCK_YELLOW, 32, 18, _duck_body_shape)
    wing_tilt = g.rotation_x(16)
    for side in (-1, 1):
        ellipsoid(body, (side * 0.7, 0.14, -0.12), (0.13, 0.28, 0.46), WING_YELLOW, 16, 8,
                  lambda p: g.transformed(wing_tilt, p))
    head = Part("head")
    head_center = (0, 0.8, 0.42)
    ellipsoid(head, head_center, (0.42, 0.4, 0.42), DUCK_YELLOW, 28, 14)
    ellipsoid(head, (0, 0.7, 0.84), (0.2, 0.075, 0.25), BEAK_ORANGE, 20, 10,
              lambda p: (p[0] * (1 + 0.35 * max(p[2], 0.0)), p[1], p[2]))
    for side in (-1, 1):
        ellipsoid(head, _on_sphere(head_center, 0.39, (side * 0.5, 0.32, 0.75)), (0.065, 0.075, 0.065),
                  EYE_BLACK, 12, 6)
    return Scene("duck", [body, head], g.compose(g.rotation_x(16), g.rotation_y(60)),
                 "a rubber duck, facing right")


# --- mug of coffee ----------------------------------------------------------

GLAZE = Material("Glaze", (0.16, 0.38, 0.72))
INSIDE = Material("Inside", (0.95, 0.94, 0.90))
COFFEE = Material("Coffee", (0.30, 0.17, 0.08))


def mug():
    body = Part("Body")
    inside = [(0, 0.15), (0.66, 0.15), (0.72, 0.18), (0.75, 0.26), (0.76, 0.6), (0.76, 1.58)]
    rim = arc((0.805, 1.6), 0.045, 180, 0, 6)
    outside = [(0.85, 1.5), (0.86, 1.1), (0.85, 0.6), (0.82, 0.2), (0.78, 0.04), (0.7, 0.0), (0, 0.0)]
    inner_rows = len(inside) - 1
    lathe(body, inside + rim + outside, 48, lambda row, column: INSIDE if row < inner_rows + 3 else GLAZE)
    coffee = Part("Coffee")
    lathe(coffee, [(0, 1.32), (0.76, 1.32)], 48, COFFEE)
    handle = Part("Handle", matrix=g.translation(0.8, 0.86, 0))
    path = [(0.02 + 0.5 * math.cos(a) ** 0.8, 0.5 * math.sin(a), 0)
            for a in (math.radians(-85 + 170 * k / 24) for k in range(25))]
    tube(handle, [(-0.04, path[0][1], 0)] + path + [(-0.04, path[-1][1], 0)], 0.085, 12, GLAZE)
    return Scene("mug", [body, coffee, handle], g.compose(g.rotation_x(26), g.rotation_y(30)),
                 "a blue mug of coffee, its handle to the right")


# --- snowman ------------------------------------------------------------------

SNOW = Material("snow", (0.95, 0.96, 1.0))
COAL = Material("coal", (0.08, 0.08, 0.10))
CARROT = Material("carrot", (1.0, 0.50, 0.10))
WOOL = Material("scarf", (0.85, 0.12, 0.15))
FELT_HAT = Material("hat", (0.14, 0.14, 0.17))
TWIG = Material("twig", (0.45, 0.28, 0.12))


def _pebble(part, center, radius, material):
    ellipsoid(part, center, (radius, radius, radius), material, 8, 4)


def _tapered(radius, count):
    return lambda k: radius * (1 - (k / (count - 1)) ** 3)


def snowman():
    part = Part("snowman")
    ellipsoid(part, (0, 0.8, 0), (0.95, 0.85, 0.95), SNOW, 24, 12, lambda p: (p[0], max(p[1], -0.85), p[2]))
    middle, head = (0, 2.0, 0), (0, 2.95, 0)
    ellipsoid(part, middle, (0.68, 0.66, 0.68), SNOW, 24, 12)
    ellipsoid(part, head, (0.48, 0.48, 0.48), SNOW, 24, 12)
    hat_tilt = g.compose(g.translation(0, 3.3, 0), g.rotation_z(10), g.translation(0, -3.3, 0))
    hat = [(0, 3.95), (0.33, 3.95), (0.34, 3.5), (0.35, 3.36), (0.6, 3.33), (0.62, 3.3), (0.6, 3.27), (0, 3.27)]
    lathe(part, hat, 24, lambda row, column: WOOL if row == 2 else FELT_HAT, lambda p: g.transformed(hat_tilt, p))
    carrot = g.compose(g.translation(head[0], head[1] - 0.03, 0.4), g.rotation_x(90))
    lathe(part, [(0, 0.7), (0.05, 0.35), (0.09, 0.0), (0, 0.0)], 12, CARROT, lambda p: g.transformed(carrot, p))
    for side in (-1, 1):
        _pebble(part, _on_sphere(head, 0.45, (side * 0.33, 0.3, 0.88)), 0.055, COAL)
    for k in range(5):
        x = (k - 2) * 0.15
        _pebble(part, _on_sphere(head, 0.46, (x, -0.3 - 0.1 * (1 - (k - 2) ** 2 / 4), 0.9)), 0.035, COAL)
    for height in (0.45, 0.1, -0.25):
        _pebble(part, _on_sphere(middle, 0.66, (0, height, 1)), 0.06, COAL)
    collar = [(0.44 * math.cos(a), 2.56, 0.44 * math.sin(a)) for a in (2 * math.pi * k / 24 for k in range(24))]
    tube(part, collar, 0.12, 8, WOOL, closed=True)
    tail = [_on_sphere(middle, 0.72, (0.35, 0.55 - 0.5 * k / 8, 0.8)) for k in range(9)]
    tube(part, tail, _tapered(0.08, 9), 8, WOOL)
    for side in (-1, 1):
        arm = [(side * (0.55 + 0.8 * k / 8), 2.15 + 0.5 * k / 8, 0.04 * k / 8) for k in range(9)]
        tube(part, arm, _tapered(0.06, 9), 6, TWIG)
        twig = [(side * (1.05 + 0.25 * k / 4), 2.33 + 0.3 * k / 4, 0.05) for k in range(5)]
        tube(part, twig, _tapered(0.04, 5), 6, TWIG)
    return Scene("snowman", [part], g.compose(g.rotation_x(10), g.rotation_y(-25)),
                 "a snowman with a top hat, a carrot nose and a red scarf")


# --- chess pawn ---------------------------------------------------------------

BOXWOOD = Material("Boxwood", (0.93, 0.84, 0.66))
BAIZE = Material("Baize", (0.10, 0.40, 0.20))


def pawn():
    piece = Part("Pawn")
    head = [(0, 2.62)] + arc((0, 2.2), 0.42, 80, -62, 10)[1:]
    collar = [(0.22, 1.8), (0.4, 1.76), (0.43, 1.71), (0.4, 1.66), (0.22, 1.62)]
    body = [(0.24, 1.5), (0.28, 1.25), (0.36, 0.95), (0.47, 0.7), (0.58, 0.52)]
    base = [(0.7, 0.47), (0.73, 0.41), (0.69, 0.35), (0.8, 0.28), (0.83, 0.2), (0.82, 0.1), (0.78, 0.04), (0, 0.04)]
    lathe(piece, head + collar + body + base, 48, BOXWOOD)
    pad = Part("Baize")
    lathe(pad, [(0, 0.03), (0.77, 0.03), (0.77, 0.0), (0, 0.0)], 48, BAIZE)
    return Scene("pawn", [piece, pad], g.rotation_x(22), "a chess pawn on a baize pad")


# --- trefoil knot ---------------------------------------------------------------

def knot():
    steps, segments = 180, 14
    path = []
    for k in range(steps):
        t = 2 * math.pi * k / steps
        path.append((math.sin(t) + 2 * math.sin(2 * t), math.cos(t) - 2 * math.cos(2 * t), -1.5 * math.sin(3 * t)))
    rope = Part("knot")
    material = Material("knot", (0.8, 0.5, 0.3))
    tube(rope, path, 0.4, segments, material, closed=True)
    # The colour runs through the hues along the rope.
    rope.vertex_colors = [g.hsv_color(k / steps, 0.75, 0.95) for k in range(steps) for _ in range(segments)]
    return Scene("knot", [rope], g.compose(g.rotation_x(12), g.rotation_y(-8), g.rotation_z(28)),
                 "a trefoil knot, coloured through the rainbow along its length")


# --- house with a fir tree --------------------------------------------------------

WALL = Material("wall", (0.95, 0.88, 0.70))
ROOF_TILE = Material("roof", (0.70, 0.15, 0.10))
WOOD = Material("door", (0.45, 0.25, 0.10))
GLASS = Material("window", (0.55, 0.75, 0.95))
BRICK = Material("chimney", (0.60, 0.30, 0.25))
NEEDLES = Material("needles", (0.12, 0.45, 0.18))
BARK = Material("bark", (0.40, 0.25, 0.10))


def _house_walls(part):
    """The walls as one closed prism along x, a gable end at each side."""
    outline = [(0.8, 0), (0.8, 1.2), (0, 1.85), (-0.8, 1.2), (-0.8, 0)]  # (z, y) round the end at x = -1
    for x in (-1.0, 1.0):
        end = [(x, y, z) for z, y in outline]
        for face in ([end[0], end[1], end[3], end[4]], [end[1], end[2], end[3]]):
            polygon(part, face if x < 0 else face[::-1], WALL)
    for k in range(len(outline)):
        (z0, y0), (z1, y1) = outline[k], outline[(k + 1) % len(outline)]
        polygon(part, [(1.0, y1, z1), (-1.0, y1, z1), (-1.0, y0, z0), (1.0, y0, z0)], WALL)


def house():
    walls = Part("walls")
    _house_walls(walls)
    roof = Part("roof")
    slope = math.degrees(math.atan2(0.65, 0.8))
    for turn in (0, 180):
        slab = g.compose(g.rotation_y(turn), g.translation(0, 1.85, 0), g.rotation_x(slope))
        box(roof, (-1.15, 0.0, -0.06), (1.15, 0.09, 1.26), ROOF_TILE, slab)
    box(roof, (0.45, 1.3, -0.6), (0.72, 2.3, -0.33), BRICK)
    openings = Part("openings")
    box(openings, (-0.22, 0.0, 0.8), (0.22, 0.8, 0.84), WOOD)
    for x in (-0.62, 0.62):
        box(openings, (x - 0.18, 0.48, 0.8), (x + 0.18, 0.92, 0.83), GLASS)
    box(openings, (1.0, 0.48, -0.22), (1.03, 0.92, 0.22), GLASS)
    tree = Part("tree", matrix=g.translation(2.0, 0, 0.55))
    lathe(tree, [(0, 0.5), (0.1, 0.5), (0.1, 0.0), (0, 0.0)], 12, BARK)
    for bottom, top, radius in ((0.35, 1.25, 0.62), (0.85, 1.75, 0.5), (1.3, 2.2, 0.38)):
        lathe(tree, [(0, top), (radius, bottom), (0, bottom)], 16, NEEDLES)
    return Scene("house", [walls, roof, openings, tree], g.compose(g.rotation_x(14), g.rotation_y(-28)),
                 "a house with a gable roof, a chimney and a fir tree beside it")


# --- ice cream cone ---------------------------------------------------------------

WAFER = Material("wafer", (0.86, 0.63, 0.33))
WAFER_RIB = Material("wafer_rib", (0.62, 0.40, 0.18))
STRAWBERRY = Material("strawberry", (0.96, 0.56, 0.66))
MINT = Material("mint", (0.62, 0.90, 0.72))
CHERRY = Material("cherry", (0.78, 0.04, 0.10))
CHERRY_STALK = Material("stalk", (0.35, 0.45, 0.12))


def _scoop_shape(p):
    """A unit sphere with a flat, rippled bottom where it rests."""
    x, y, z = p
    if y < 0.2:
        ripple = 1 + 0.08 * math.sin(7 * math.atan2(z, x)) * min(1.0, (0.2 - y) * 2.5)
        x, z = x * ripple, z * ripple
    return (x, max(y, -0.6), z)


def ice_cream():
    cone = Part("cone")
    rows = 16
    wall = [(0.6 * (1 - k / rows) + 0.015, 1.84 * (1 - k / rows) + 0.015) for k in range(rows + 1)]
    lip = [(0, 2.0), (0.56, 2.0)] + arc((0.58, 1.93), 0.07, 90, -90, 4)[1:]

    def wafer(row, column):
        k = row - (len(lip) - 1)
        if k < 0:
            return WAFER
        return WAFER_RIB if (k + column) % 4 == 0 or (k - column) % 4 == 0 else WAFER

    lathe(cone, lip + wall + [(0, 0.0)], 32, wafer)
    strawberry = Part("strawberry")
    ellipsoid(strawberry, (0, 2.32, 0), (0.68, 0.66, 0.68), STRAWBERRY, 32, 16, _scoop_shape)
    mint = Part("mint", matrix=g.rotation_y(25))  # turned so its ripples fall between the strawberry's
    ellipsoid(mint, (0.04, 3.1, 0.03), (0.56, 0.54, 0.56), MINT, 32, 16, _scoop_shape)
    cherry = Part("cherry")
    ellipsoid(cherry, (0.06, 3.76, 0.05), (0.17, 0.16, 0.17), CHERRY, 16, 8)
    stalk = [(0.06 + 0.12 * (k / 8) ** 2, 3.86 + 0.32 * k / 8, 0.05) for k in range(9)]
    tube(cherry, stalk, lambda k: 0.022 if k < 8 else 0.0, 6, CHERRY_STALK)
    return Scene("icecream", [cone, strawberry, mint, cherry], g.compose(g.rotation_x(14), g.rotation_y(20)),
                 "an ice cream cone with a strawberry and a mint scoop and a cherry")
