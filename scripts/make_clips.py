#!/usr/bin/env python3
"""Writes the clip files of assets/animation from the poses below.

The clip files are plain data and may be edited by hand; this script is where their poses were drawn,
and running it again writes them afresh. Figure layouts are in assets/animation/README.md.
Usage: scripts/make_clips.py [output folder]   (default: assets/animation next to this script's repo)
"""
import json
import math
import os
import sys

# ---- humanoid figures: the nuns and the children ----

# Rest pose of a figure one unit tall per metre of `scale`: the hips' height above the figure's origin.
HIPS = 0.95

def pose(hips=(0, 0, 0), hips_rot=(0, 0, 0), spine=(0, 0, 0), head=(0, 0, 0),
         arm_l=(0, 0, 0), arm_r=(0, 0, 0), leg_l=(0, 0, 0), leg_r=(0, 0, 0)):
    """A whole-figure pose: the hips' offset from rest (metres at scale 1) and each part's rotation
    (Euler degrees: x bends forward, y turns, z leans to the side)."""
    return {"hips": hips, "Hips": hips_rot, "Hips/Spine": spine, "Hips/Spine/Head": head,
            "Hips/Spine/ArmL": arm_l, "Hips/Spine/ArmR": arm_r, "Hips/LegL": leg_l, "Hips/LegR": leg_r}

REST = pose()

def mirror(p):
    q = dict(p)
    q["Hips/Spine/ArmL"], q["Hips/Spine/ArmR"] = p["Hips/Spine/ArmR"], p["Hips/Spine/ArmL"]
    q["Hips/LegL"], q["Hips/LegR"] = p["Hips/LegR"], p["Hips/LegL"]
    return q

def stride(swing, lean=0, bob=0.03, arms=None):
    arms = swing * 0.8 if arms is None else arms
    return pose(hips=(0, 0, 0), spine=(lean, 0, 0), arm_l=(-arms, 0, 0), arm_r=(arms, 0, 0),
                leg_l=(swing, 0, 0), leg_r=(-swing, 0, 0)), pose(hips=(0, bob, 0), spine=(lean, 0, 0))

def gait(length, swing, lean=0, bob=0.03, arms=None, carry=False):
    """A loop of two steps: left leg forward, passing, right leg forward, passing."""
    a, mid = stride(swing, lean, bob, arms)
    b = mirror(a)
    frames = [(0, a), (0.25, mid), (0.5, b), (0.75, mid), (1, a)]
    if carry:  # both arms hold a load in front
        frames = [(t, dict(p, **{"Hips/Spine/ArmL": (-60, 0, 10), "Hips/Spine/ArmR": (-60, 0, -10)}))
                  for t, p in frames]
    return frames

CRAWL_BASE = dict(hips=(0, -0.5, 0), hips_rot=(75, 0, 0), head=(-60, 0, 0))

def crawl_frames(swing):
    a = pose(**CRAWL_BASE, arm_l=(-90 - swing, 0, 0), arm_r=(-90 + swing, 0, 0),
             leg_l=(-80 + swing, 0, 0), leg_r=(-80 - swing, 0, 0))
    return [(0, a), (0.5, mirror(a)), (1, a)]

CRAWL_IDLE = pose(**CRAWL_BASE, arm_l=(-90, 0, 0), arm_r=(-90, 0, 0), leg_l=(-80, 0, 0), leg_r=(-80, 0, 0))
SIT = pose(hips=(0, -0.45, 0), spine=(-5, 0, 0), leg_l=(-90, 0, 0), leg_r=(-90, 0, 0),
           arm_l=(-30, 0, 5), arm_r=(-30, 0, -5))
SIT_FLOOR = pose(hips=(0, -0.8, 0), spine=(10, 0, 0), leg_l=(-90, 0, 10), leg_r=(-90, 0, -10),
                 arm_l=(-20, 0, 15), arm_r=(-20, 0, -15))
KNEEL = pose(hips=(0, -0.45, 0), spine=(20, 0, 0), leg_l=(-10, 0, 0), leg_r=(-10, 0, 0),
             arm_l=(-45, 0, 0), arm_r=(-45, 0, 0))
PRAY = pose(hips=(0, -0.45, 0), spine=(10, 0, 0), head=(25, 0, 0), arm_l=(-70, 30, 0), arm_r=(-70, -30, 0),
            leg_l=(-10, 0, 0), leg_r=(-10, 0, 0))
LIE = pose(hips=(0, -0.8, 0), hips_rot=(-90, 0, 0))

def breathe(base, head_turn=0):
    """An idle loop: the chest rises, the head drifts `head_turn` degrees to a side and back."""
    up = dict(base)
    sx, sy, sz = base["Hips/Spine"]
    up["Hips/Spine"] = (sx - 3, sy, sz)
    hx, hy, hz = base["Hips/Spine/Head"]
    up["Hips/Spine/Head"] = (hx, hy + head_turn, hz)
    return [(0, base), (0.5, up), (1, base)]

def hold(p):
    return [(0, p), (1, p)]

def humanoid_tracks(frames, length, scale):
    """Every part keyed at every frame; the hips also move (their rest height plus the pose's offset)."""
    def at(t):
        return round(t * length, 4)
    hips = [[at(t), round(p["hips"][0] * scale, 4), round((HIPS + p["hips"][1]) * scale, 4),
             round(p["hips"][2] * scale, 4)] for t, p in frames]
    tracks = [{"path": "Hips", "position": hips, "rotation": [[at(t), *p["Hips"]] for t, p in frames]}]
    for part in REST:
        if part not in ("hips", "Hips"):
            tracks.append({"path": part, "rotation": [[at(t), *p[part]] for t, p in frames]})
    return tracks

def events_at(length, evs):
    return [dict({"time": round(f * length, 4), "method": m}, **({"argument": a} if a is not None else {}))
            for f, m, a in [(e + (None,))[:3] for e in evs]]

def humanoid(name, length, wrap, frames, scale, events=()):
    c = {"name": name, "length": length}
    if wrap != "once":
        c["wrap"] = wrap
    c["tracks"] = humanoid_tracks(frames, length, scale)
    if events:
        c["events"] = events_at(length, events)
    return c

STEPS = [(0.0, "Step"), (0.5, "Step")]

def attack_frames():
    wind = pose(spine=(-15, 20, 0), arm_r=(-160, 0, -10), arm_l=(-40, 0, 0))
    blow = pose(spine=(30, -10, 0), arm_r=(-30, 0, 0), arm_l=(-20, 0, 0), head=(10, 0, 0))
    return [(0, REST), (0.35, wind), (0.55, blow), (0.8, blow), (1, REST)]

def nun_clips():
    s = 1.0
    look = [(0, REST), (0.25, pose(spine=(0, 35, 0), head=(0, 30, 0))), (0.5, REST),
            (0.75, pose(spine=(0, -35, 0), head=(0, -30, 0))), (1, REST)]
    clips = [
        humanoid("attack", 1.6, "once", attack_frames(), s, [(0.5, "Smash"), (0.56, "CameraSmash")]),
        humanoid("cemetery_gameover", 7.0, "once",
                 [(0, REST), (0.3, pose(spine=(40, 0, 0), arm_l=(-70, 0, 0), arm_r=(-70, 0, 0))),
                  (0.5, pose(spine=(60, 0, 0), arm_l=(-30, 0, 0), arm_r=(-30, 0, 0))),
                  (0.7, pose(spine=(40, 0, 0), arm_l=(-70, 0, 0), arm_r=(-70, 0, 0))), (1, REST)], s,
                 [(0.25, "UseShovel"), (0.45, "UseShovel"), (0.7, "SoundTomb")]),
        humanoid("climb", 1.2, "loop",
                 [(0, pose(arm_l=(-160, 0, 0), arm_r=(-120, 0, 0), leg_l=(-60, 0, 0), leg_r=(-10, 0, 0))),
                  (0.5, pose(arm_l=(-120, 0, 0), arm_r=(-160, 0, 0), leg_l=(-10, 0, 0), leg_r=(-60, 0, 0))),
                  (1, pose(arm_l=(-160, 0, 0), arm_r=(-120, 0, 0), leg_l=(-60, 0, 0), leg_r=(-10, 0, 0)))], s,
                 [(0.25, "ClimbStep"), (0.75, "ClimbStep")]),
        humanoid("climb_down", 1.2, "loop",
                 [(0, pose(arm_l=(-120, 0, 0), arm_r=(-160, 0, 0), leg_l=(-10, 0, 0), leg_r=(-60, 0, 0))),
                  (0.5, pose(arm_l=(-160, 0, 0), arm_r=(-120, 0, 0), leg_l=(-60, 0, 0), leg_r=(-10, 0, 0))),
                  (1, pose(arm_l=(-120, 0, 0), arm_r=(-160, 0, 0), leg_l=(-10, 0, 0), leg_r=(-60, 0, 0)))], s,
                 [(0.25, "ClimbStep"), (0.75, "ClimbStep")]),
        humanoid("crawl", 1.4, "loop", crawl_frames(25), s, [(0.0, "CrawlStep"), (0.5, "CrawlStep")]),
        humanoid("crawl_attack", 1.2, "once",
                 [(0, CRAWL_IDLE), (0.4, pose(**CRAWL_BASE, arm_l=(-150, 0, 0), arm_r=(-150, 0, 0),
                                              leg_l=(-80, 0, 0), leg_r=(-80, 0, 0))),
                  (0.6, CRAWL_IDLE), (1, CRAWL_IDLE)], s, [(0.55, "Smash"), (0.58, "HitPlayerCrawling")]),
        humanoid("crawl_idle", 2.0, "loop", breathe(CRAWL_IDLE), s),
        humanoid("final1", 6.0, "once",
                 [(0, REST), (0.3, pose(spine=(20, 0, 0), arm_l=(-90, 0, 0), arm_r=(-90, 0, 0))),
                  (0.6, pose(spine=(35, 0, 0), arm_l=(-60, 0, 0), arm_r=(-60, 0, 0), head=(20, 0, 0))),
                  (1, pose(spine=(35, 0, 0), arm_l=(-60, 0, 0), arm_r=(-60, 0, 0), head=(20, 0, 0)))], s),
        humanoid("gum_feet", 1.5, "loop",
                 [(0, pose(spine=(20, 0, 10), arm_l=(-30, 0, 40), arm_r=(-30, 0, -40))),
                  (0.5, pose(spine=(20, 0, -10), arm_l=(-30, 0, 30), arm_r=(-30, 0, -50))),
                  (1, pose(spine=(20, 0, 10), arm_l=(-30, 0, 40), arm_r=(-30, 0, -40)))], s),
        humanoid("hit_wall", 1.5, "once",
                 [(0, pose(spine=(15, 0, 0))), (0.15, pose(hips=(0, 0, -0.15), spine=(-25, 0, 0), head=(-20, 0, 0),
                                                            arm_l=(-40, 0, 20), arm_r=(-40, 0, -20))),
                  (0.6, pose(spine=(-10, 0, 0), head=(-10, 0, 0))), (1, REST)], s),
        humanoid("idle1", 3.0, "loop", breathe(REST, 5), s),
        humanoid("idle2", 3.5, "loop", breathe(pose(spine=(5, 0, 0), head=(10, 0, 0)), -10), s),
        humanoid("idle3", 4.0, "loop", breathe(pose(head=(0, 0, 12), arm_l=(0, 0, 5), arm_r=(0, 0, -5)), 8), s),
        humanoid("idle_pray", 4.0, "loop", breathe(PRAY), s),
        humanoid("look_around", 4.0, "once", look, s),
        humanoid("look_fire", 2.0, "once",
                 [(0, REST), (0.3, pose(spine=(-15, 0, 0), head=(-30, 0, 0), arm_l=(-80, 0, 30), arm_r=(-80, 0, -30))),
                  (1, pose(spine=(-15, 0, 0), head=(-30, 0, 0), arm_l=(-80, 0, 30), arm_r=(-80, 0, -30)))], s),
        humanoid("open", 1.5, "once",
                 [(0, REST), (0.4, pose(arm_r=(-80, 0, 0), spine=(5, 0, 0))),
                  (0.7, pose(arm_r=(-70, -40, 0), spine=(5, -10, 0))), (1, REST)], s),
        humanoid("run", 0.7, "loop", gait(0.7, 45, lean=15, bob=0.06), s, STEPS),
        humanoid("run_with_gum", 0.7, "loop",
                 [(t, dict(p, **{"Hips/Spine/ArmL": (-150, 0, 20), "Hips/Spine/ArmR": (-150, 0, -20)}))
                  for t, p in gait(0.7, 45, lean=10, bob=0.06)], s, STEPS),
        humanoid("sit_cinematic", 3.0, "loop", breathe(SIT), s),
        humanoid("start_pray", 2.0, "once", [(0, REST), (0.5, KNEEL), (1, PRAY)], s),
        humanoid("start_room", 1.0, "clamp", hold(pose(head=(15, 0, 0), arm_l=(-20, 20, 0), arm_r=(-20, -20, 0))), s),
        humanoid("walk", 1.1, "loop", gait(1.1, 25), s, STEPS),
        humanoid("walk_fast", 0.85, "loop", gait(0.85, 32, lean=6, bob=0.04), s, STEPS),
    ]
    return clips

def driver_nun_clips():
    s = 1.0
    basket = pose(arm_l=(-60, 0, 10), arm_r=(-60, 0, -10))
    dirty = pose(arm_l=(-70, 0, 15), arm_r=(-70, 0, -15), spine=(8, 0, 0))
    return [
        humanoid("idle1", 3.0, "loop", breathe(REST, 5), s),
        humanoid("idle2", 3.5, "loop", breathe(pose(head=(10, 15, 0)), -10), s),
        humanoid("idle_basket", 3.0, "loop", breathe(basket), s),
        humanoid("idle_dirty", 3.0, "loop", breathe(dirty), s),
        humanoid("run", 0.7, "loop", gait(0.7, 45, lean=15, bob=0.06), s, STEPS),
        humanoid("sit", 3.0, "loop", breathe(SIT), s),
        humanoid("sit_chair", 1.5, "once", [(0, REST), (0.6, pose(hips=(0, -0.3, 0), spine=(20, 0, 0), leg_l=(-60, 0, 0),
                                                                      leg_r=(-60, 0, 0))), (1, SIT)], s),
        humanoid("sleeping", 4.0, "loop", breathe(dict(SIT, **{"Hips/Spine/Head": (35, 0, 10)})), s),
        humanoid("take_basket", 2.0, "once",
                 [(0, REST), (0.4, pose(spine=(50, 0, 0), arm_l=(-90, 0, 0), arm_r=(-90, 0, 0))), (1, basket)], s),
        humanoid("walk", 1.1, "loop", gait(1.1, 25), s, STEPS),
        humanoid("walk_basket", 1.2, "loop", gait(1.2, 22, carry=True), s, STEPS),
        humanoid("walk_dirty", 1.3, "loop", [(t, dict(p, **{"Hips/Spine": (8, 0, 0)})) for t, p in gait(1.3, 20, carry=True)],
                 s, STEPS),
    ]

CHILD = 0.62
CHILD_STEPS = [(0.0, "StartStep"), (0.2, "EndStep"), (0.5, "StartStep"), (0.7, "EndStep")]

def child_clips():
    s = CHILD
    carry = pose(arm_l=(-60, 0, 10), arm_r=(-60, 0, -10))
    sew = pose(hips=(0, -0.8, 0), spine=(25, 0, 0), head=(20, 0, 0), arm_l=(-60, 10, 0), arm_r=(-60, -10, 0),
               leg_l=(-90, 0, 10), leg_r=(-90, 0, -10))
    sew2 = dict(sew, **{"Hips/Spine/ArmR": (-70, -30, 0)})
    sink = pose(spine=(25, 0, 0), arm_l=(-70, 0, 0), arm_r=(-70, 0, 0))
    sink2 = dict(sink, **{"Hips/Spine/ArmL": (-60, 20, 0), "Hips/Spine/ArmR": (-80, -20, 0)})
    iron = pose(spine=(15, 0, 0), arm_r=(-70, 0, 0), arm_l=(-40, 0, 0))
    iron2 = dict(iron, **{"Hips/Spine/ArmR": (-70, -35, 0)})
    think = pose(head=(10, 0, 10), arm_r=(-120, -40, 0))
    sleep = dict(LIE, **{"Hips/Spine/Head": (0, 20, 0)})
    wave = pose(arm_r=(-160, 0, -20), head=(-5, 0, 0))
    return [
        humanoid("apologize_1", 2.5, "once", [(0, REST), (0.3, pose(spine=(30, 0, 0), head=(20, 0, 0))),
                                              (0.7, pose(spine=(30, 0, 0), head=(20, 0, 0))), (1, REST)], s),
        humanoid("apologize_2", 2.5, "once", [(0, REST), (0.3, pose(head=(30, 0, 0), arm_l=(-40, 0, 20), arm_r=(-40, 0, -20))),
                                              (0.7, pose(head=(30, 0, 0), arm_l=(-40, 0, 20), arm_r=(-40, 0, -20))), (1, REST)], s),
        humanoid("clean_cloth_end", 1.0, "once", [(0, sink), (1, REST)], s),
        humanoid("clean_cloth_loop_edited", 1.2, "loop", [(0, sink), (0.5, sink2), (1, sink)], s, [(0.25, "Brush")]),
        humanoid("clean_cloth_start", 1.0, "once", [(0, REST), (1, sink)], s),
        humanoid("crafter_discover", 2.5, "once", [(0, SIT_FLOOR), (0.2, dict(SIT_FLOOR, **{"Hips/Spine/Head": (-20, 0, 0)})),
                                                   (1, dict(SIT_FLOOR, **{"Hips/Spine": (-10, 0, 0), "Hips/Spine/Head": (-25, 0, 0),
                                                                          "Hips/Spine/ArmL": (-90, 0, 30),
                                                                          "Hips/Spine/ArmR": (-90, 0, -30)}))], s),
        humanoid("crafter_idle1", 3.0, "loop", breathe(pose(arm_l=(-20, 0, 10), arm_r=(-20, 0, -10)), 10), s),
        humanoid("crafter_ordering", 2.0, "loop", [(0, REST), (0.3, wave), (0.6, REST), (1, REST)], s),
        humanoid("crawl_to_sit", 1.2, "once", [(0, CRAWL_IDLE), (1, SIT_FLOOR)], s, [(0.1, "StandupToSit")]),
        humanoid("crawl_to_standup", 1.2, "once", [(0, CRAWL_IDLE), (0.5, KNEEL), (1, REST)], s, [(0.1, "SitToStandup")]),
        humanoid("end_sewing", 1.2, "once", [(0, sew), (1, CRAWL_IDLE)], s),
        humanoid("idle", 3.0, "loop", breathe(REST, 8), s),
        humanoid("idle_carry", 3.0, "loop", breathe(carry), s),
        humanoid("idle_count_childs", 2.0, "loop", [(0, REST), (0.25, pose(arm_r=(-80, -30, 0), head=(0, -20, 0))),
                                                    (0.5, pose(arm_r=(-80, 0, 0))), (0.75, pose(arm_r=(-80, 30, 0), head=(0, 20, 0))),
                                                    (1, REST)], s),
        humanoid("idle_normal", 3.0, "loop", breathe(REST, -6), s),
        humanoid("idle_sit_crafter", 3.0, "loop", breathe(dict(SIT_FLOOR, **{"Hips/Spine": (25, 0, 0),
                                                                              "Hips/Spine/ArmL": (-60, 0, 0),
                                                                              "Hips/Spine/ArmR": (-60, 0, 0)})), s),
        humanoid("idle_think", 3.5, "loop", breathe(think), s),
        humanoid("open_door", 1.5, "once", [(0, REST), (0.5, pose(arm_r=(-90, 0, 0))), (0.8, pose(arm_r=(-80, -50, 0))),
                                            (1, pose(arm_r=(-30, 0, 0)))], s),
        humanoid("planchar_end", 1.0, "once", [(0, iron), (1, REST)], s),
        humanoid("planchar_loop_edited", 1.2, "loop", [(0, iron), (0.5, iron2), (1, iron)], s, [(0.5, "Iron")]),
        humanoid("planchar_start", 1.0, "once", [(0, REST), (1, iron)], s),
        humanoid("sewing_loop", 1.5, "loop", [(0, sew), (0.5, sew2), (1, sew)], s),
        humanoid("sit", 3.0, "loop", breathe(SIT), s),
        humanoid("sit_relaxing_1", 4.0, "loop", breathe(dict(SIT_FLOOR, **{"Hips/Spine": (-10, 0, 0)}), 12), s),
        humanoid("sit_to_crawl", 1.2, "once", [(0, SIT_FLOOR), (1, CRAWL_IDLE)], s, [(0.1, "SitToStandup")]),
        humanoid("sit_to_standup", 1.5, "once", [(0, SIT_FLOOR), (0.5, KNEEL), (1, REST)], s, [(0.1, "SitToStandup")]),
        humanoid("sleep_loop", 4.0, "loop", breathe(sleep), s),
        humanoid("special_idle", 3.0, "loop", breathe(pose(head=(5, 0, -10), arm_l=(-10, 0, 5), arm_r=(-10, 0, -5)), 6), s),
        humanoid("special_idle_sit", 3.0, "loop", breathe(SIT), s),
        humanoid("standup_to_crawl", 1.2, "once", [(0, REST), (0.5, KNEEL), (1, CRAWL_IDLE)], s, [(0.1, "StandupToSit")]),
        humanoid("start_sewing", 1.0, "once", [(0, CRAWL_IDLE), (1, sew)], s),
        humanoid("walk", 0.9, "loop", gait(0.9, 28), s, CHILD_STEPS),
        humanoid("walk_carry_events", 1.0, "loop", gait(1.0, 24, carry=True), s, CHILD_STEPS),
    ]

# ---- other figures and mechanisms: keyed part by part ----

def rot(path, keys):
    return {"path": path, "rotation": [[round(t, 4), *v] for t, v in keys]}

def move(path, keys):
    return {"path": path, "position": [[round(t, 4), *v] for t, v in keys]}

def grow(path, keys):
    return {"path": path, "scale": [[round(t, 4), *v] for t, v in keys]}

def clip(name, length, wrap, tracks, events=()):
    c = {"name": name, "length": length}
    if wrap != "once":
        c["wrap"] = wrap
    merged = {}  # one track per object: a part that both moves and turns has both channels in it
    for t in tracks:
        merged.setdefault(t["path"], {}).update(t)
    c["tracks"] = list(merged.values())
    if events:
        c["events"] = [dict({"time": round(t, 4), "method": m}, **({"argument": a} if a is not None else {}))
                       for t, m, a in [(e + (None,))[:3] for e in events]]
    return c

def wobble(path, length, axis, amount, passes=1):
    """A loop that swings `path` about one axis and back."""
    keys = []
    for i in range(passes * 4 + 1):
        t = length * i / (passes * 4)
        v = [0, 0, 0]
        v[axis] = amount * [0, 1, 0, -1][i % 4]
        keys.append((t, v))
    return rot(path, keys)

def van_drive():
    """The van's way in, keyed in its parked frame (it parks facing local +z at the origin): from the road
    beyond the grounds' east gate, west along the gate's line, a quarter turn south and straight on to its bay.
    Returns (time, position, yaw) keys."""
    keys = [(0.0, (-30.9, 0, -22.2), 90), (1.0, (-30.9, 0, -22.2), 90), (5.5, (-5.9, 0, -22.2), 90)]
    r = 5.9
    for i in range(1, 7):  # the turn, 15 degrees a key
        phi = math.radians(15 * i)
        keys.append((5.5 + 0.5 * i, (round(-5.9 + r * math.sin(phi), 3), 0, round(-22.2 + r * (1 - math.cos(phi)), 3)),
                     90 - 15 * i))
    keys += [(10.5, (0, 0, -4.0), 0), (12.0, (0, 0, 0), 0)]
    return keys

def van_clips():
    way = van_drive()
    length = way[-1][0]
    back = [(round(length - t, 4), p, y) for t, p, y in reversed(way)]
    def tracks(keys):
        return [move("Body", [(t, p) for t, p, _ in keys]), rot("Body", [(t, (0, y, 0)) for t, _, y in keys])]
    return [
        clip("enter", length, "once", tracks(way),
             [(0.0, "EnableMovingForward"), (0.0, "OpenEntranceDoor"), (7.0, "CloseEntranceDoor"),
              (length, "DisableMoving")]),
        clip("exit", length, "once", tracks(back),
             [(0.0, "EnableMovingBackward"), (3.0, "OpenEntranceDoor"), (9.5, "OnOutsideSchool"),
              (10.5, "CloseEntranceDoor"), (length, "DisableMoving")]),
        clip("openSchool", 3.0, "once", [move("Passage", [(0, (0, 0, 0)), (3, (1.6, 0, 0))])]),
        clip("closeSchool", 3.0, "once", [move("Passage", [(0, (1.6, 0, 0)), (3, (0, 0, 0))])]),
    ]

def chicken_clips():
    peck = [(0, (0, 0, 0)), (0.15, (50, 0, 0)), (0.3, (0, 0, 0))]
    return [
        clip("eat", 0.9, "loop", [rot("Body/Head", [(t, v) for t, v in peck] + [(0.9, (0, 0, 0))]),
                                  rot("Body", [(0, (0, 0, 0)), (0.15, (15, 0, 0)), (0.3, (0, 0, 0)), (0.9, (0, 0, 0))])],
             [(0.15, "ChickenClickButton")]),
        clip("has_gum", 1.0, "loop", [wobble("Body", 1.0, 2, 15), wobble("Body/WingL", 1.0, 2, 40),
                                      wobble("Body/WingR", 1.0, 2, -40)]),
        clip("idle1", 2.0, "loop", [wobble("Body/Head", 2.0, 1, 25)]),
        clip("idle2", 2.5, "loop", [rot("Body/Head", [(0, (0, 0, 0)), (0.5, (20, 0, 0)), (1.0, (0, 0, 0)), (2.5, (0, 0, 0))]),
                                    wobble("Body/WingL", 2.5, 2, 10), wobble("Body/WingR", 2.5, 2, -10)]),
        clip("walk", 0.5, "loop", [wobble("LegL", 0.5, 0, 30), wobble("LegR", 0.5, 0, -30),
                                   move("Body", [(0, (0, 0.2, 0)), (0.125, (0, 0.22, 0)), (0.25, (0, 0.2, 0)),
                                                 (0.375, (0, 0.22, 0)), (0.5, (0, 0.2, 0))])]),
    ]

def rat_clips():
    return [
        clip("run", 0.3, "loop", [move("Body", [(0, (0, 0.04, 0)), (0.15, (0, 0.06, 0)), (0.3, (0, 0.04, 0))]),
                                  wobble("Tail", 0.3, 1, 25)]),
        clip("trapped", 0.6, "loop", [wobble("Body", 0.6, 2, 20), wobble("Tail", 0.6, 1, 45)]),
        clip("idle1", 2.0, "loop", [wobble("Body/Head", 2.0, 1, 20), wobble("Tail", 2.0, 1, 10)]),
        clip("idle2", 2.0, "loop", [rot("Body/Head", [(0, (0, 0, 0)), (0.5, (-25, 0, 0)), (1.5, (-25, 0, 0)), (2.0, (0, 0, 0))]),
                                    wobble("Tail", 2.0, 1, 10)]),
    ]

def camera_clips():
    def bob(length, pitch, roll, passes=1):
        keys = []
        for i in range(passes * 4 + 1):
            phase = [0, 1, 0, -1][i % 4]
            dip = [0, 1, 0, 1][i % 4]
            keys.append((length * i / (passes * 4), (pitch * dip, 0, roll * phase)))
        return rot("", keys)
    return [
        clip("Boots_Step", 0.45, "loop", [bob(0.45, 2.5, 1.5)]),
        clip("Camera_Idle", 4.0, "loop", [rot("", [(0, (0, 0, 0)), (1, (0.6, 0, 0.3)), (2, (0, 0, 0)), (3, (0.6, 0, -0.3)),
                                                   (4, (0, 0, 0))])]),
        clip("Step", 0.6, "loop", [bob(0.6, 1.5, 1.0)]),
        clip("blackboard", 8.0, "once", [rot("", [(0, (30, 0, 0)), (1.5, (10, 0, 0)), (3, (0, -20, 0)), (5, (0, 15, 0)),
                                                  (8, (0, 0, 0))])]),
    ]

def sets():
    return {
        "nun": nun_clips(),
        "driver_nun": driver_nun_clips(),
        "child": child_clips(),
        "chicken": chicken_clips(),
        "rat": rat_clips(),
        "camera": camera_clips(),
        "game_over_rig": [clip("game_over", 5.0, "once", [rot("", [(0, (0, 0, 0)), (1.5, (0, 0, -60)), (5, (10, 0, -80))]),
                                                          move("Arm", [(0, (0, 0, 0)), (1.5, (0, -0.8, 0.3)), (5, (0, -1.2, 0.4))])])],
        "doll": [clip("walk", 0.5, "loop", [wobble("LegL", 0.5, 0, 35), wobble("LegR", 0.5, 0, -35),
                                            wobble("Body", 0.5, 2, 8)])],
        "mask_stand": [clip("use_mask", 4.0, "once", [rot("Mask", [(0, (0, 0, 0)), (2, (0, 170, 0)), (4, (0, 0, 0))]),
                                                      move("Mask", [(0, (0, 0, 0)), (2, (0, 0.15, 0)), (4, (0, 0, 0))])]),
                       clip("charge", 4.0, "once", [move("Mask", [(0, (0, 0, 0)), (2, (0, 0.08, 0)), (4, (0, 0, 0))])])],
        # The blind hangs from its top, so shrinking it rolls it up into its box.
        "shutter": [clip("open", 2.0, "once", [grow("Blind", [(0, (1, 1, 1)), (2, (1, 0.06, 1))])])],
        "crafting_lift": [clip("go_down", 4.0, "once", [move("Platform", [(0, (0, 0, 0)), (4, (0, -3, 0))])])],
        "exit_padlock": [clip("unlock", 1.0, "once", [rot("Shackle", [(0, (0, 0, 0)), (0.5, (0, 0, 0)), (1, (0, 90, 0))]),
                                                      move("Shackle", [(0, (0, 0, 0)), (0.4, (0, 0.03, 0))])])],
        "broom": [clip("use_broom", 3.0, "once",
                       [rot("Head", [(0, (0, 0, 0)), (0.6, (-40, 0, 0)), (0.9, (10, 0, 0)), (1.5, (-40, 0, 0)),
                                     (1.8, (10, 0, 0)), (3, (0, 0, 0))])],
                       [(0.9, "Hit1"), (1.8, "Hit2")])],
        "torch": [clip("burn", 1.0, "loop", [wobble("Flame", 1.0, 2, 6)])],
        "extinguisher": [clip("use", 1.0, "once", [rot("Hose", [(0, (0, 0, 0)), (0.2, (-10, 0, 0)), (0.8, (-10, 0, 0)),
                                                                (1, (0, 0, 0))])])],
        "pot": [clip("start", 2.0, "once", [wobble("Lid", 2.0, 2, 8, passes=4),
                                            move("Lid", [(0, (0, 0, 0)), (1, (0, 0.02, 0)), (2, (0, 0.05, 0))])])],
        "laundry_van": van_clips(),
        "garage_door": [clip("open", 3.0, "once", [move("Door", [(0, (0, 0, 0)), (3, (0, 2.6, 0))]),
                                                   rot("Door", [(0, (0, 0, 0)), (3, (-80, 0, 0))])])],
        "garage_alarm": [clip("ring", 1.0, "loop", [wobble("Bell", 1.0, 2, 12, passes=4)], [(0.0, "PlaySound")])],
        "chicken_machine": [clip("run", 1.0, "loop", [wobble("Wheel", 1.0, 2, 90, passes=1),
                                                      move("Tray", [(0, (0, 0, 0)), (0.5, (0.05, 0, 0)), (1, (0, 0, 0))])])],
        "television": [
            clip("open", 2.0, "once", [move("Screen", [(0, (0, -1, 0)), (1.6, (0, 0.05, 0)), (2, (0, 0, 0))])],
                 [(1.6, "PopUpTV")]),
            clip("put_cup", 2.5, "once", [move("Cup", [(0, (0, 0.3, 0)), (2.5, (0, 0, 0))]),
                                          rot("Screen", [(0, (0, 0, 0)), (1.25, (0, 0, 3)), (2.5, (0, 0, 0))])]),
            clip("put_cup_final", 3.5, "once", [move("Cup", [(0, (0, 0.3, 0)), (2.5, (0, 0, 0))]),
                                                grow("Screen", [(0, (1, 1, 1)), (2.5, (1, 1, 1)), (3.5, (1.1, 1.1, 1.1))])]),
            clip("spin", 2.0, "once", [rot("Wheel", [(0, (0, 0, 0)), (0.5, (0, 0, 120)), (1, (0, 0, 240)),
                                                     (1.5, (0, 0, 360)), (2, (0, 0, 390))])]),
        ],
        "cup": [clip("grial_movement", 3.0, "once", [move("Cup", [(0, (0, 0, 0)), (1.5, (0, 1.2, 0.5)), (3, (0, 0.4, 1.5))]),
                                                     rot("Cup", [(0, (0, 0, 0)), (1, (0, 120, 0)), (2, (0, 240, 0)),
                                                                 (3, (0, 350, 0))])])],
        "final_wheel": [clip("use_mask_completed", 3.0, "once", [rot("Wheel", [(0, (0, 0, 0)), (1, (0, 0, 120)),
                                                                               (2, (0, 0, 240)), (3, (0, 0, 359))])])],
        "pinata": [clip("movement", 3.0, "loop", [wobble("Body", 3.0, 2, 10),
                                                  move("Body", [(0, (0, 0, 0)), (1.5, (0, 0.05, 0)), (3, (0, 0, 0))])])],
        "labyrinth_button": [clip("press", 0.6, "once", [move("Cap", [(0, (0, 0, 0)), (0.2, (0, -0.02, 0)),
                                                                      (0.6, (0, 0, 0))])])],
        "balloon": [
            clip("start", 1.0, "clamp", [grow("Envelope", [(0, (0.01, 0.01, 0.01)), (1, (0.01, 0.01, 0.01))])]),
            clip("prepare_1", 2.0, "clamp", [grow("Envelope", [(0, (0.01, 0.01, 0.01)), (2, (0.3, 0.1, 0.3))])]),
            clip("prepare_5", 2.0, "clamp", [grow("Envelope", [(0, (0.3, 0.1, 0.3)), (2, (0.5, 0.3, 0.5))])]),
            clip("prepare_6", 4.0, "clamp", [grow("Envelope", [(0, (0.5, 0.3, 0.5)), (4, (1, 1, 1))])]),
            clip("prepare_7", 3.0, "once", [move("Basket", [(0, (0, 0, 0)), (3, (0, 0.6, 0))]),
                                            grow("Envelope", [(0, (1, 1, 1)), (3, (1, 1, 1))])]),
            clip("idle_fly", 4.0, "loop", [move("Basket", [(0, (0, 0.6, 0)), (2, (0, 0.8, 0)), (4, (0, 0.6, 0))]),
                                           wobble("Basket", 4.0, 2, 3)]),
            clip("final_cinematic_OK", 60.0, "once",
                 [move("Basket", [(0, (0, 0.6, 0)), (10, (0, 8, 2)), (30, (5, 25, 20)), (60, (20, 60, 80))]),
                  wobble("Basket", 60.0, 2, 3, passes=10)],
                 [(3.0, "NunAppearInParking"), (8.0, "DilateTextsOnBlackBoard", 2.0), (14.0, "NunAppearNearPinkRoom"),
                  (18.0, "DilateTextOnPinkDoor", 2.0), (22.0, "DilateTextOnPinkRoom", 2.0),
                  (26.0, "NunAppearInPPinkRoomBed"), (30.0, "StartSkyboxAnimation"), (35.0, "ShowCredits")]),
        ],
        "cinematic_camera": [
            # The escape, the cemetery game over and the bunker opening key the unparented camera's world pose
            # in the school: out through the main door and back round to the school; running into the cemetery
            # and falling by the grave; looking into the bunker as its lights come on.
            clip("complete_game_01", 10.0, "once",
                 [move("", [(0, (25, 1.3, -0.5)), (2, (25, 1.35, -4)), (5, (25.3, 1.45, -7)), (10, (25.5, 1.5, -9))]),
                  rot("", [(0, (0, 180, 0)), (2, (-2, 200, 0)), (3.5, (-4, 280, 0)), (5, (-6, 355, 0)), (10, (-8, 360, 0))])],
                 [(0.5, "StartRunning")]),
            clip("cemetery_gameover_anim", 7.0, "once",
                 [move("", [(0, (38, 1.2, 46)), (2, (38, 1.2, 50)), (2.4, (38.1, 0.3, 50.6)), (7, (38.1, 0.3, 50.6))]),
                  rot("", [(0, (0, 0, 0)), (2, (10, 0, 0)), (2.4, (40, 0, 30)), (4, (-10, 0, 20)), (7, (-30, 0, 15))])],
                 [(0.3, "StartRunning"), (2.0, "FallInCemetery")]),
            clip("bunker_opening", 6.0, "once",
                 [move("", [(0, (44, -2.1, 15.6)), (6, (44, -2.0, 17.0))]),
                  rot("", [(0, (20, 0, 0)), (6, (-5, 0, 0))])]),
            # The classroom game over's rig: the child lying on the floor looks up at the nun.
            clip("gameover1", 6.0, "once", [rot("", [(0, (0, 0, 0)), (2, (-20, 0, 0)), (6, (-30, 8, 0))])]),
            clip("laundry_escape", 6.0, "once", [rot("", [(0, (0, 0, 0)), (2, (70, 0, 0)), (6, (80, 0, 10))])],
                 [(1.0, "EnableMask"), (2.0, "HitGround")]),
        ],
        "intro": [
            clip("cinematic_start", 40.0, "once",
                 [rot("", [(0, (0, 0, 0)), (6, (0, 20, 0)), (12, (5, -10, 0)), (20, (0, 40, 0)), (28, (-5, 90, 0)),
                           (34, (10, 170, 0)), (40, (0, 180, 0))])],
                 [(1.0, "CarArrive"), (5.0, "TaxiWaiting"), (7.0, "OpenTaxi"), (8.0, "PlayerStep"), (8.6, "PlayerStep"),
                  (9.5, "CloseTaxi"), (11.0, "StartCar"), (13.0, "CarLeave"), (16.0, "CarForest"), (18.0, "CloseDoor"),
                  (20.0, "SetNunPosition1"), (24.0, "PlayChaseMusic"), (26.0, "OpenGarageDoor"), (30.0, "SetNunPosition2"),
                  (32.0, "EnableBlood"), (33.0, "PlayFallBody"), (34.0, "PlayFallBody2")]),
        ],
    }

def squeeze(c):
    """A channel whose keys all hold one value needs only its first key."""
    for t in c["tracks"]:
        for ch in ("position", "rotation", "scale"):
            keys = t.get(ch)
            if keys and all(k[1:] == keys[0][1:] for k in keys):
                t[ch] = [keys[0]]
    return c

def dump(clips):
    """One clip field, track or event list per line, so that the files read and diff well."""
    j = lambda v: json.dumps(v, separators=(", ", ": "))
    out = ['{"clips": [']
    for ci, c in enumerate(clips):
        head = {k: v for k, v in c.items() if k not in ("tracks", "events")}
        lines = [" {" + j(head)[1:-1] + ","]
        lines.append('  "tracks": [')
        lines += ["   " + j(t) + ("," if i + 1 < len(c["tracks"]) else "") for i, t in enumerate(c["tracks"])]
        if "events" in c:
            lines.append("  ],")
            lines.append('  "events": [')
            lines += ["   " + j(e) + ("," if i + 1 < len(c["events"]) else "") for i, e in enumerate(c["events"])]
        lines.append("  ]}" + ("," if ci + 1 < len(clips) else ""))
        out += lines
    out.append("]}")
    return "\n".join(out) + "\n"

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "animation")
    os.makedirs(out, exist_ok=True)
    for name, clips in sets().items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(dump([squeeze(c) for c in clips]))

if __name__ == "__main__":
    main()
