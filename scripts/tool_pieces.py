"""The child's rechargeable tools as level pieces, shared by the school and the test house: the gum ball
a gum gun fires (a level template), the gun's muzzle and magazine, and the boots' charged look."""

GUM_PINK = [0.95, 0.45, 0.68]
GUM_COLOURS = [GUM_PINK, [0.45, 0.8, 0.95], [0.7, 0.95, 0.45], [0.98, 0.85, 0.35]]
BALL = 0.08   # m, a fired ball's size


def r3(v):
    return [round(x, 4) for x in v]


def gum_ball_template(name="gum ball", mass=1):
    """The projectile: a box the physics throws about, drawn as a ball that the magazine's ball reshapes. A
    gun's shot gives it a fixed impulse, so its mass sets how fast and how far it flies."""
    return {"name": name,
            "components": [{"class": "BoxCollider", "fields": {"size": [BALL, BALL, BALL]}},
                           {"class": "Rigidbody", "fields": {"mass": mass}},
                           {"class": "ShootBehaviour", "fields": {"startInteractuable": False}}],
            "children": [{"name": "shape", "scale": [BALL, BALL, BALL],
                          "components": [{"class": "LevelShape", "fields": {"shape": "Sphere", "color": GUM_PINK}}]}]}


def gum_gun(name, size, balls=4):
    """The gun's class, fields and children for an item object of `size` (its scale): a muzzle at its front
    and a magazine of balls on top, each in its own colour."""
    sx, sy, sz = size
    d = 0.045   # m, a magazine ball
    children = [{"name": "muzzle", "position": [0, 0, 0.6]},
                {"name": "magazine", "children": [
                    {"name": "ball %d" % (i + 1),
                     "position": r3((((i - (balls - 1) / 2) * 0.05) / sx, 0.5 + d / 2 / sy, 0.2)),
                     "scale": r3((d / sx, d / sy, d / sz)),
                     "components": [{"class": "LevelShape", "fields": {
                         "shape": "Sphere", "color": GUM_COLOURS[i % len(GUM_COLOURS)],
                         "emission": [round(c * 0.15, 3) for c in GUM_COLOURS[i % len(GUM_COLOURS)]]}}]}
                    for i in range(balls)]}]
    fields = {"shootTemplate": "gum ball", "shootPoint": name + "/muzzle", "ammunitionGraphics": name + "/magazine",
              "gumBalls.ball": ["%s/magazine/ball %d" % (name, i + 1) for i in range(balls)],
              "gumBalls.color": [GUM_COLOURS[i % len(GUM_COLOURS)] for i in range(balls)],
              "gumBalls.ballMesh": ["Sphere"] * balls, "hasAmmunition": True}
    return "GumgunTakeable", fields, children


def boots(name, size):
    """The boots' class, fields and children: a glowing band shows they are charged."""
    sx, sy, sz = size
    children = [{"name": "charge", "position": [0, 0.5, 0], "scale": r3((1.02, 0.12 / sy * 0.3, 1.02)),
                 "components": [{"class": "LevelShape", "fields": {"color": [0.95, 0.75, 0.3],
                                                                   "emission": [0.5, 0.35, 0.1]}}]}]
    fields = {"totalStepAmount": 50, "ammunitionGraphics": name + "/charge", "hasAmmunition": True}
    return "TakeableBootsOfHaste", fields, children
