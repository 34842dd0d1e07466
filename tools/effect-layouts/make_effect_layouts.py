#!/usr/bin/env python3
"""Writes the effect layouts (assets/Effect/*.csb, assets/character/candy_character_init.csb)
and their particle lists (assets/Effect/particle/*.plist) from the recipes below.

The written files are the sources the game loads; this script is how they are kept
consistent. Edit a recipe and run it again from the repository root:

    tools/effect-layouts/make_effect_layouts.py [--check | --list]

--check writes nothing and exits 1 when a file on disk differs from its recipe (or is
missing); --list prints the path of every file it writes, relative to the repository. Only the files named here are touched; other layouts in assets/Effect (the piece
looks) are left alone.

Art: every frame comes from the generated sprite sheets (docs/sprite-sheets.md); white
frames (the fog puff, the sparks) are tinted per effect. Timelines run at 60 frames per
second. One-shot effects end fully transparent, so an effect shown longer than its timeline
leaves nothing behind (except the win dialog's star, which stays); looping ones end where
they start.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

FOG = "image/plist/bonus_fog/fog.png"
SPARK = "image/plist/effect/spark.png"
TWINKLE = "image/plist/bonus_fog/spark.png"
STAR = "image/plist/game_ui/star_full.png"

# Candy colours 1..6: tint and particle image.
COLOURS = {
    "red": ((255, 90, 80), "red_2"),
    "yellow": ((255, 225, 70), "yellow_3"),
    "blue": ((90, 160, 255), "blue_1"),
    "green": ((100, 225, 100), "green_3"),
    "purple": ((205, 110, 255), "pink_2"),
    "orange": ((255, 160, 50), "orange_2"),
}
COLOUR_ORDER = ["red", "yellow", "blue", "green", "purple", "orange"]
FIG = {"red": "fig4", "yellow": "fig3", "blue": "fig1", "green": "fig2", "purple": "fig5",
       "orange": "fig9"}
WHITE = (255, 255, 255)
GREY = (190, 190, 200)


# ----- building blocks

def key(frame, value, ease=None, tween=True):
    k = {"frame": frame, "value": value}
    if ease:
        k["ease"] = ease
    if not tween:
        k["tween"] = False
    return k


def track(prop, *keys):
    return {"property": prop, "keys": list(keys)}


def node(kind, name, **members):
    n = {"type": kind, "name": name}
    # Children and keyframes read best after the node's own members.
    order = sorted(members, key=lambda k: k in ("children", "timeline"))
    for k in order:
        v = members[k]
        if v is None or (k == "z" and v == 0):
            continue
        n[{"z": "zOrder"}.get(k, k)] = v
    return n


def sprite(name, frame, timeline=None, **members):
    return node("sprite", name, frame=frame, timeline=timeline, **members)


def particle(name, plist, position_type="relative", **members):
    return node("particle", name, file="Effect/particle/%s.plist" % plist,
                positionType=position_type, **members)


def puff(name, tint, start=0.4, end=1.4, frames=24, opacity=230, z=0, frame=FOG, delay=0):
    """A tinted soft glow that grows and fades out."""
    return sprite(name, frame, color=list(tint), opacity=0 if delay else opacity,
                  scale=start, z=z,
                  timeline=[track("scale", key(delay, start, "quadOut"), key(delay + frames, end)),
                            track("opacity", *([key(0, 0, tween=False)] if delay else []),
                                  key(delay, opacity), key(delay + frames, 0))])


def flare(name, tint, start=0.6, end=1.8, frames=20, spin=90, z=1):
    """A spark that turns while it grows and fades."""
    return sprite(name, SPARK, color=list(tint), scale=start, z=z,
                  timeline=[track("scale", key(0, start, "sineOut"), key(frames, end)),
                            track("rotation", key(0, 0), key(frames, spin)),
                            track("opacity", key(0, 255), key(frames, 0))])


def fade_piece(name, frame, frames=24, grow=1.3, rise=0, tint=None):
    """A piece image that swells (or rises) and fades: what is left of a broken obstacle."""
    tl = [track("scale", key(0, 1.0, "quadOut"), key(frames, grow)),
          track("opacity", key(0, 255), key(frames, 0))]
    if rise:
        tl.append(track("position", key(0, [0, 0], "quadOut"), key(frames, [0, rise])))
    return sprite(name, frame, color=list(tint) if tint else None, timeline=tl)


def beam(name, tint, length, thickness, horizontal=True, frames=30, rotation=None, z=0):
    """A streak across the board that flashes open and thins out."""
    size = [length, thickness] if horizontal else [thickness, length]
    across = (lambda v: [1, v]) if horizontal else (lambda v: [v, 1])
    return sprite(name, SPARK, size=size, color=list(tint), rotation=rotation, z=z,
                  timeline=[track("scale", key(0, across(0.2), "quadOut"), key(6, across(1.0)),
                                  key(frames, across(0.1))),
                            track("opacity", key(0, 255), key(frames * 2 // 3, 230),
                                  key(frames, 0))])


def flicker_beam(name, tint, length, thickness, frames, low=120, z=0):
    """A steady beam whose brightness flickers; loops seamlessly."""
    return sprite(name, SPARK, size=[length, thickness], color=list(tint), opacity=255, z=z,
                  timeline=[track("opacity", key(0, 255), key(frames // 2, low),
                                  key(frames, 255))])


def pulse(name, frame, frames, low=1.0, high=1.15, tint=None, opacity=None, z=0):
    """A gentle looping swell."""
    return sprite(name, frame, color=list(tint) if tint else None, opacity=opacity, z=z,
                  scale=low,
                  timeline=[track("scale", key(0, low, "sineInOut"), key(frames // 2, high,
                                                                         "sineInOut"),
                                  key(frames, low))])


def bob(name, frame, frames, height=10, z=0, tint=None):
    """A looping hop up and down."""
    return sprite(name, frame, z=z, color=list(tint) if tint else None,
                  timeline=[track("position", key(0, [0, 0], "sineInOut"),
                                  key(frames // 2, [0, height], "sineInOut"),
                                  key(frames, [0, 0]))])


def ring(name, frame, tint, count, radius, frames, scale=0.8, z=1):
    """`count` sparks on a circle, the whole ring turning once over the timeline."""
    import math
    kids = []
    for i in range(count):
        a = 2 * math.pi * i / count
        kids.append(sprite("%s_%d" % (name, i + 1), frame, color=list(tint), scale=scale,
                           position=[round(radius * math.cos(a), 2),
                                     round(radius * math.sin(a), 2)]))
    return node("node", name, z=z, children=kids,
                timeline=[track("rotation", key(0, 0), key(frames, 360)),
                          track("opacity", key(0, 255), key(frames * 3 // 4, 255),
                                key(frames, 0))])


def layout(children, duration, animations=None):
    tl = {"duration": duration}
    if animations:
        tl["animations"] = [{"name": n, "start": s, "end": e} for n, s, e in animations]
    return {"root": {"type": "node", "name": "root", "children": children}, "timeline": tl}


# ----- particle lists

PARTICLES = {}


def plist(name, max_particles, duration, rate, life, speed, size, end_size, texture=None,
          colour=(1, 1, 1), end_alpha=0.0, angle=90, angle_var=180, speed_var=None,
          life_var=None, gravity=(0, 0), source_var=(0, 0), additive=False, size_var=0,
          spin=0):
    PARTICLES[name] = [
        ("maxParticles", max_particles), ("duration", duration), ("emissionRate", rate),
        ("particleLifespan", life), ("particleLifespanVariance", life_var or life * 0.3),
        ("emitterType", 0), ("angle", angle), ("angleVariance", angle_var),
        ("speed", speed), ("speedVariance", speed_var if speed_var is not None else speed * 0.35),
        ("gravityx", gravity[0]), ("gravityy", gravity[1]),
        ("startParticleSize", size), ("startParticleSizeVariance", size_var),
        ("finishParticleSize", end_size), ("rotationStart", 0), ("rotationStartVariance", 180),
        ("rotationEnd", spin), ("rotationEndVariance", 90 if spin else 0),
        ("startColorRed", colour[0]), ("startColorGreen", colour[1]),
        ("startColorBlue", colour[2]), ("startColorAlpha", 1.0),
        ("finishColorRed", colour[0]), ("finishColorGreen", colour[1]),
        ("finishColorBlue", colour[2]), ("finishColorAlpha", end_alpha),
        ("sourcePositionx", 0), ("sourcePositiony", 0),
        ("sourcePositionVariancex", source_var[0]), ("sourcePositionVariancey", source_var[1]),
        ("blendFuncSource", 770), ("blendFuncDestination", 1 if additive else 771),
        ("textureFileName", "image/particlePieces/%s.png" % texture if texture else None),
    ]
    return name


def shards(colour):
    _, tex = COLOURS[colour]
    return plist("shards_" + colour, 12, 0.12, 100, 0.55, 200, 20, 6, tex, gravity=(0, -500),
                 spin=360)


def trail(colour):
    _, tex = COLOURS[colour]
    return plist("trail_" + colour, 24, -1, 40, 0.45, 25, 18, 3, tex, source_var=(6, 6),
                 additive=True)


def sparkles(name="sparkles", count=16, texture="yellow_3", speed=140, duration=0.15):
    return plist(name, count, duration, count / max(duration, 0.05), 0.6, speed, 16, 2, texture,
                 additive=True, gravity=(0, -60), life_var=0.1)


def dust(name="dust", colour=(0.8, 0.8, 0.85), texture="blue_1"):
    return plist(name, 10, 0.12, 90, 0.5, 120, 16, 4, texture, colour=colour,
                 gravity=(0, -300), spin=180)


# ----- the recipes, by layout path

LAYOUTS = {}


def define(path, value):
    LAYOUTS[path] = value


def effect(name, value):
    define("Effect/%s.csb" % name, value)


def candy_back():
    return layout([puff("glow", WHITE, 0.4, 1.3, 20), flare("spark", (255, 250, 220), 0.5, 1.4,
                                                            18)], 24)


def obstacle(frame, particles, frames=24, grow=1.3, tint=None, rise=0, glow=WHITE):
    return layout([puff("glow", glow, 0.6, 1.5, frames, opacity=180, z=-1),
                   fade_piece("piece", frame, frames, grow, rise, tint),
                   particle("Particle_1", particles)], frames + 6)


def build_effects():
    effect("efx_die_normal_candy_back", candy_back())
    effect("efx_die_normalblock_step",
           obstacle("image/plist/gem_box_effect/block_2.png", dust(), 20, 1.1))
    effect("efx_die_normalblock_full",
           obstacle("image/plist/gem_box_effect/block_1.png", dust(), 28, 1.4))
    for name, frame in (("efx_die_normalpot1", "swirl"), ("efx_die_normalpot3_2", "swirl_3"),
                        ("efx_die_normalpot4", "swirl_4"), ("efx_die_normalpot5", "swirl_5")):
        effect(name, obstacle("image/plist/figures/%s.png" % frame, shards("orange"), 24, 1.35))
    for i, frame in ((1, "grass1"), (2, "grass2"), (3, "grass2")):
        effect("efx_die_garden%d" % i,
               obstacle("image/plist/figures/%s.png" % frame, shards("green"), 24, 1.25,
                        glow=COLOURS["green"][0]))
    effect("efx_die_wired", obstacle("image/plist/figures/chains.png", dust("dust"), 22, 1.4))
    effect("efx_die_ore_gold",
           obstacle("image/plist/figures/gold_3.png", sparkles(), 30, 1.2, rise=30,
                    glow=COLOURS["yellow"][0]))
    # The gold flying to the target bar: the item itself with a trail.
    effect("efx_act_gold", layout([
        particle("particle_bg", trail("yellow"), "grouped", z=-1),
        sprite("gold", "image/plist/figures/gold_2.png",
               timeline=[track("rotation", key(0, 0), key(90, 360)),
                         track("scale", key(0, 0.8, "backOut"), key(12, 1.0))])], 90))
    effect("efx_die_jelly",
           obstacle("image/plist/figures/color_field_white.png", shards("purple"), 24, 1.25,
                    tint=(255, 200, 235)))
    # The win dialog's earned star: the dialog hides its own star sprites (a quarter of
    # their empty slots' size) and shows this effect at four times their scale, so the
    # star lands and stays at scale 1: exactly the size of its slot.
    effect("efx_particle_gamewin_star_done", layout([
        puff("glow", COLOURS["yellow"][0], 0.5, 2.2, 30),
        sprite("star", STAR, scale=1.0,
               timeline=[track("scale", key(0, 0.4, "backOut"), key(10, 1.28, "sineOut"),
                               key(20, 1.0))]),
        particle("Particle_1", sparkles("sparkles_big", 24, speed=220))], 40))
    # The coloured burst of a candy: the colour index picks the shards' image.
    effect("efx_die_normal_candy_particle", layout([
        particle("particle_bg", plist("shards_any", 14, 0.12, 110, 0.6, 220, 22, 6,
                                      "yellow_3", gravity=(0, -520), spin=360))], 40))
    effect("efx_die_package",
           obstacle("image/plist/effect_mystery/package.png", shards("orange"), 26, 1.3))
    effect("efx_die_frozen",
           obstacle("image/plist/effect_milk/frozen_ice.png", shards("blue"), 30, 1.2,
                    glow=(200, 235, 255)))
    effect("efx_die_tooth_step1",
           obstacle("image/plist/figures/mystery_piece_holder_1.png", dust(), 20, 1.15))
    effect("efx_die_tooth_full",
           obstacle("image/plist/figures/mystery_piece_holder.png", dust(), 28, 1.4))
    # The maker's beam: 233 units along x, stretched by its user to the distance; loops.
    effect("efx_act_maker_lightening", layout([
        flicker_beam("beam", (120, 200, 255), 233, 40, 12),
        flicker_beam("core", WHITE, 233, 10, 12, low=200, z=1)], 12))
    effect("efx_act_bonusTime_atlas", layout([
        puff("glow", COLOURS["yellow"][0], 0.8, 3.0, 50, opacity=200),
        sprite("star", STAR, timeline=[track("scale", key(0, 0.2, "backOut"), key(14, 1.5),
                                             key(50, 1.8)),
                                       track("rotation", key(0, -20), key(50, 20)),
                                       track("opacity", key(0, 255), key(36, 255),
                                             key(56, 0))]),
        particle("Particle_1", sparkles("sparkles_wide", 30, speed=260, duration=0.2))], 60))
    effect("efx_act_gemHouse_Open",
           obstacle("image/plist/gem_box_effect/box_open.png", sparkles(), 36, 1.3,
                    glow=COLOURS["yellow"][0]))
    # Line and bomb blasts (pooled by the dozen: kept to a few nodes).
    effect("efx_die_hline_explosion", layout([
        beam("beam", (255, 240, 200), 800, 70), beam("core", WHITE, 800, 18, z=1)], 30))
    effect("efx_die_vline", layout([
        beam("beam", (255, 240, 200), 800, 70, horizontal=False),
        beam("core", WHITE, 800, 18, horizontal=False, z=1)], 30))
    effect("efx_die_TBomb", layout([
        puff("ring", COLOURS["orange"][0], 0.5, 3.6, 26),
        flare("spark", (255, 240, 200), 1.0, 4.0, 22),
        particle("Particle_1", shards("orange"))], 32))
    effect("efx_die_XBomb", layout([
        beam("beam1", (255, 240, 200), 900, 60, rotation=45),
        beam("beam2", (255, 240, 200), 900, 60, rotation=-45),
        flare("spark", WHITE, 0.8, 2.5, 20, z=2)], 30))
    # The fly flying to its target: the winged candy with a trail in its colour; loops.
    for i, colour in enumerate(COLOUR_ORDER):
        tint, _ = COLOURS[colour]
        effect("efx_act_fly_" + colour, layout([
            particle("particle_bg", trail(colour), "grouped", z=-1),
            sprite("fly", "image/plist/figures/squarebomb_area_%s.png" % FIG[colour],
                   timeline=[track("scale", key(0, [1, 1], "sineInOut"),
                                   key(10, [1.1, 0.92], "sineInOut"), key(20, [1, 1]))])], 20))
    # The paw flying to the fox: the code shows the paw's own image on "sprite"; loops.
    effect("efx_die_paw", layout([
        particle("particle_bg", trail("yellow"), "grouped", z=-1),
        pulse("glow", FOG, 20, 0.9, 1.2, tint=COLOURS["yellow"][0], opacity=150, z=-1),
        pulse("sprite", "image/plist/figures/force_way_item_fig4.png", 20, 1.0, 1.12)], 20))
    effect("efx_die_rubic_purple_explosing", layout([
        puff("glow", COLOURS["purple"][0], 0.5, 2.4, 28), flare("spark", WHITE, 0.6, 2.2, 24),
        particle("Particle_1", shards("purple"))], 34))
    effect("efx_die_rubic_orange_explosing", layout([
        puff("glow", COLOURS["orange"][0], 0.5, 2.4, 28), flare("spark", WHITE, 0.6, 2.2, 24),
        particle("Particle_1", shards("orange"))], 34))
    effect("efx_act_EfxRainbow_line", layout([
        sprite("band_%d" % (i + 1), SPARK, size=[700, 14], color=list(COLOURS[c][0]),
               position=[0, 30 - 12 * i],
               timeline=[track("scale", key(0, [0.1, 1], "quadOut"), key(10, [1, 1]),
                               key(36, [1, 0.2])),
                         track("opacity", key(0, 255), key(24, 230), key(36, 0))])
        for i, c in enumerate(COLOUR_ORDER)], 36))
    # The conversion particle: moved by its user; loops as an animation sprite.
    define("Effect/particle_convert_back.csb", layout([
        particle("Particle_1", plist("convert_trail", 20, -1, 36, 0.5, 20, 14, 2, "yellow_3",
                                     source_var=(4, 4), additive=True)),
        sprite("spark", TWINKLE, timeline=[track("rotation", key(0, 0), key(30, 180)),
                                           track("scale", key(0, 1.0, "sineInOut"),
                                                 key(15, 1.4, "sineInOut"), key(30, 1.0))])],
        30))
    effect("efx_die_rubic_1", layout([
        puff("glow", WHITE, 0.6, 2.6, 30), ring("sparks", TWINKLE, WHITE, 6, 45, 30)], 34))
    effect("efx_die_rubic_2", layout([
        puff("glow", (255, 230, 255), 0.8, 3.2, 36), flare("spark", WHITE, 1.0, 3.5, 30),
        particle("Particle_1", shards("purple"))], 40))
    effect("efx_target_success_particle", layout([
        flare("spark", COLOURS["yellow"][0], 0.6, 2.0, 24),
        particle("Particle_1", sparkles("sparkles_big", 24, speed=220))], 50))
    effect("particle_bonuscircle", layout([
        puff("glow", COLOURS["yellow"][0], 1.0, 1.6, 40, opacity=160),
        ring("circle", TWINKLE, COLOURS["yellow"][0], 8, 60, 60),
        particle("Particle_1", plist("bonus_glitter", 20, -1, 20, 0.8, 40, 14, 2, "yellow_3",
                                     source_var=(50, 50), additive=True))], 60))
    # The bonus-time shot: a bright ball with a free trail; loops.
    effect("particle_bonusshot", layout([
        particle("particle_bg", trail("yellow"), "grouped", z=-1),
        pulse("ball", FOG, 20, 0.5, 0.7, tint=COLOURS["yellow"][0]),
        pulse("core", TWINKLE, 20, 1.0, 1.3, z=1)], 20))
    effect("efx_act_boosterNode_touch", layout([
        puff("glow", WHITE, 0.8, 1.6, 20, opacity=200), flare("spark", WHITE, 0.8, 2.0, 18)],
        24))
    effect("efx_die_rubic_rubic", layout([
        puff("flash", WHITE, 1.0, 9.0, 50), puff("glow", (255, 220, 255), 0.5, 6.0, 60, z=1),
        ring("sparks", TWINKLE, WHITE, 8, 80, 60, scale=1.5, z=2),
        particle("Particle_1", shards("purple"))], 64))
    effect("efx_die_booster_hv", layout([
        beam("hline", (200, 240, 255), 800, 70, frames=40),
        beam("vline", (200, 240, 255), 800, 70, horizontal=False, frames=40),
        flare("spark", WHITE, 1.0, 3.0, 30, z=2)], 40))
    effect("efx_particle_target_done", layout([
        puff("glow", COLOURS["yellow"][0], 0.4, 1.8, 30),
        sprite("star", STAR, timeline=[track("scale", key(0, 0.6, "backOut"), key(10, 1.1)),
                                       track("opacity", key(0, 255), key(20, 255),
                                             key(34, 0))]),
        particle("Particle_1", sparkles())], 40))
    # A maker making its piece: the code shows the maker's own image on "sprite".
    effect("efx_act_maker_making", layout([
        puff("glow", WHITE, 0.6, 1.8, 28, opacity=200, z=-1),
        sprite("sprite", "image/plist/figures/wishing_well_line3.png",
               timeline=[track("scale", key(0, 1.0, "sineOut"), key(10, 1.25, "sineIn"),
                               key(24, 1.0), key(40, 1.3)),
                         track("opacity", key(0, 255), key(24, 255), key(40, 0))])], 44))
    # The seed's own look (played once when it appears): the sprout grows in and stays, since
    # the seed blocks its cell until it is broken.
    effect("efx_act_garden1_propagate", layout([
        sprite("seed", "image/plist/effect_flower/seed.png",
               timeline=[track("scale", key(0, 0.1, "backOut"), key(18, 1.0)),
                         track("opacity", key(0, 120), key(10, 255))]),
        particle("Particle_1", shards("green"))], 36))
    effect("efx_die_bomb_rotation", layout([
        puff("flash", COLOURS["orange"][0], 0.8, 5.0, 60),
        fade_piece("bomb", "image/plist/goodbomb/rotate_bomb.png", 40, 1.5),
        ring("sparks", TWINKLE, (255, 230, 160), 8, 90, 90, scale=1.4, z=2),
        particle("Particle_1", shards("orange"))], 96))
    effect("efx_act_offering_base_step", layout([
        flare("spark", COLOURS["yellow"][0], 0.6, 2.0, 24),
        puff("glow", COLOURS["yellow"][0], 0.4, 1.2, 24, opacity=180, z=-1)], 30))
    effect("efx_die_offering_base_fly", layout([
        puff("glow", COLOURS["yellow"][0], 0.6, 2.2, 30), flare("spark", WHITE, 0.8, 2.4, 26),
        particle("Particle_1", sparkles())], 36))
    effect("efx_act_cannon_shutting", layout([
        flare("flash", COLOURS["orange"][0], 0.8, 2.0, 14),
        puff("smoke", GREY, 0.4, 1.4, 30, opacity=200, z=-1, delay=4)], 36))
    effect("efx_die_canon", layout([
        puff("smoke", GREY, 0.6, 2.2, 36), flare("spark", COLOURS["orange"][0], 0.8, 2.4, 24),
        particle("Particle_1", dust("soot", (0.5, 0.5, 0.55)))], 40))
    effect("efx_topLevel1", layout([
        puff("glow", COLOURS["yellow"][0], 0.6, 2.6, 40),
        sprite("star", STAR, timeline=[track("scale", key(0, 0.2, "backOut"), key(16, 1.3)),
                                       track("rotation", key(0, 0), key(60, 72)),
                                       track("opacity", key(0, 255), key(40, 255),
                                             key(60, 0))]),
        particle("Particle_1", sparkles("sparkles_big", 24, speed=220))], 60))
    # The shop coin on its arc: the coin with a free trail and glitter.
    effect("efx_act_gold1", layout([
        particle("particle_bg", trail("yellow"), "grouped", z=-1),
        particle("Particle_1", plist("coin_glitter", 12, -1, 16, 0.6, 30, 12, 2, "yellow_3",
                                     source_var=(10, 10), additive=True), "grouped"),
        sprite("coin", "image/plist/game_ui/coin.png",
               timeline=[track("scale", key(0, [1, 1], "sineInOut"),
                               key(15, [0.25, 1], "sineInOut"), key(30, [1, 1], "sineInOut"),
                               key(45, [0.25, 1], "sineInOut"), key(60, [1, 1]))])], 60))
    effect("particle_cannon_hit", layout([
        flare("spark", COLOURS["orange"][0], 0.6, 1.8, 16),
        particle("Particle_1", shards("orange"))], 40))
    effect("efx_die_bomb_rotation_piece", layout([
        fade_piece("led", "image/plist/goodbomb/led_on.png", 20, 2.5),
        flare("spark", (255, 230, 160), 0.4, 1.2, 18)], 24))
    effect("efx_die_package1",
           obstacle("image/plist/effect_mystery/package.png", shards("orange"), 30, 1.5))
    effect("particle_praise_glow", layout([
        puff("glow", COLOURS["yellow"][0], 1.0, 4.5, 54, opacity=200),
        particle("Particle_1", sparkles("sparkles_wide", 30, speed=260, duration=0.2))], 60))
    # Colour-bomb beams: 128 units along x, stretched by their user; looped by the pool.
    for colour in COLOUR_ORDER:
        effect("eff_rubic_lightening_" + colour, layout([
            flicker_beam("beam", COLOURS[colour][0], 128, 34, 8),
            flicker_beam("core", WHITE, 128, 8, 8, low=200, z=1)], 8))
    effect("efx_rubic_lightening_tail", layout([
        sprite("spark", TWINKLE, scale=1.4,
               timeline=[track("rotation", key(0, 0), key(12, 90)),
                         track("scale", key(0, 1.4), key(6, 1.8), key(12, 1.4))])], 12))
    effect("efx_act_normalcandy_byrubic", layout([
        sprite("flash", FOG, color=[255, 255, 255], scale=1.1,
               timeline=[track("opacity", key(0, 60, "sineInOut"), key(15, 200, "sineInOut"),
                               key(30, 60))])], 30))
    effect("efx_shuffling", layout([
        ring("swirl", TWINKLE, WHITE, 8, 120, 60, scale=1.4),
        puff("glow", (220, 230, 255), 1.0, 3.0, 60, opacity=120, z=-1)], 60))
    # The offering base's firefly, flown by its user.
    effect("efx_act_fireFly", layout([
        particle("Particle_1", trail("green"), "free", z=-1),
        pulse("glow", FOG, 16, 0.45, 0.6, tint=(220, 255, 150)),
        pulse("core", TWINKLE, 16, 1.0, 1.4, z=1)], 32))
    # The trail of a candy flying into its cannon, added by the feeding flight in world
    # space behind the flying copy: an endless glowing wake.
    plist("particle_fly_bombing_background_0", 30, -1, 50, 0.4, 30, 22, 4, "orange_2",
          source_var=(8, 8), additive=True)
    # The table's two unnamed kinds: a plain puff, so that nothing is missing.
    effect("", candy_back())
    # Small looping animations.
    effect("efx_dropBox", layout([
        pulse("glow", FOG, 60, 0.8, 1.0, tint=COLOURS["green"][0], opacity=140, z=-1),
        bob("arrow", "image/plist/effect/dropitem1.png", 60, -10)], 60))
    define("character/candy_character_init.csb", layout([
        sprite("shadow", FOG, color=[40, 40, 60], opacity=90, scale=[0.8, 0.25],
               position=[0, -36], z=-1),
        sprite("body", "image/plist/figures/fig4.png",
               timeline=[track("position", key(0, [0, 0], "quadOut"), key(15, [0, 14], "quadIn"),
                               key(30, [0, 0]), key(60, [0, 0])),
                         track("scale", key(0, [1.12, 0.9], "quadOut"), key(6, [1, 1]),
                               key(28, [1, 1]), key(32, [1.12, 0.9], "quadOut"),
                               key(40, [1, 1]), key(60, [1, 1]))])], 60,
        [("idle", 30, 60), ("jump", 0, 30)]))
    effect("wave_effect", layout([
        puff("wave", (170, 220, 255), 0.5, 2.2, 60, opacity=200),
        puff("wave2", (170, 220, 255), 0.5, 2.2, 30, opacity=200, delay=30)], 60))
    effect("efx_markTop", layout([
        pulse("glow", FOG, 60, 0.8, 1.1, tint=COLOURS["yellow"][0], opacity=160, z=-1),
        bob("marker", STAR, 60, 14)], 60))
    effect("efx_holeEnter", layout([
        sprite("hole", FOG, color=[150, 90, 220], size=[80, 26], opacity=220,
               timeline=[track("opacity", key(0, 220, "sineInOut"), key(30, 150, "sineInOut"),
                               key(60, 220))]),
        particle("Particle_1", plist("hole_in", 10, -1, 10, 0.9, 30, 10, 2, "pink_2",
                                     angle=270, angle_var=15, source_var=(30, 2),
                                     additive=True))], 60))
    effect("efx_holeOut", layout([
        sprite("hole", FOG, color=[90, 200, 150], size=[80, 26], opacity=220,
               timeline=[track("opacity", key(0, 220, "sineInOut"), key(30, 150, "sineInOut"),
                               key(60, 220))]),
        particle("Particle_1", plist("hole_out", 10, -1, 10, 0.9, 30, 10, 2, "green_3",
                                     angle=90, angle_var=15, source_var=(30, 2),
                                     additive=True))], 60))
    effect("efx_tutorial_mark", layout([
        pulse("ring", FOG, 60, 0.9, 1.3, tint=WHITE, opacity=130, z=-1),
        sprite("finger", "image/plist/game_ui/common_shouzhi.png", anchor=[0, 1],
               timeline=[track("position", key(0, [0, 0], "sineInOut"),
                               key(30, [12, -12], "sineInOut"), key(60, [0, 0]))])], 60))
    effect("efx_topLevel", layout([
        pulse("glow", FOG, 60, 0.9, 1.3, tint=COLOURS["yellow"][0], opacity=150, z=-1),
        sprite("star", STAR, timeline=[track("rotation", key(0, 0), key(60, 72))]),
        particle("Particle_1", plist("top_glitter", 10, -1, 10, 1.0, 25, 12, 2, "yellow_3",
                                     source_var=(30, 30), additive=True))], 60))


# ----- writing

def format_json(value, indent=0):
    """JSON with one node member per line and keyframes kept on a line each."""
    pad = "    " * indent
    if isinstance(value, dict):
        if "frame" in value and "value" in value or "name" in value and "start" in value:
            return json.dumps(value, separators=(", ", ": "))
        items = ["%s    %s: %s" % (pad, json.dumps(k), format_json(v, indent + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value)
        items = [pad + "    " + format_json(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def format_plist(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for k, v in entries:
        if v is None:
            continue
        if isinstance(v, str):
            cell = "<string>%s</string>" % v
        elif isinstance(v, int) and k in ("maxParticles", "emitterType", "blendFuncSource",
                                          "blendFuncDestination"):
            cell = "<integer>%d</integer>" % v
        else:
            cell = "<real>%s</real>" % (("%.4f" % v).rstrip("0").rstrip("."))
        lines.append("    <key>%s</key>%s" % (k, cell))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def outputs():
    build_effects()
    files = {path: format_json(value) + "\n" for path, value in LAYOUTS.items()}
    for name, entries in PARTICLES.items():
        files["Effect/particle/%s.plist" % name] = format_plist(entries)
    return files


def main(argv):
    args = argv[1:]
    if len(args) > 1 or any(a not in ("--check", "--list") for a in args):
        print("usage: make_effect_layouts.py [--check | --list]", file=sys.stderr)
        return 2
    if args == ["--list"]:
        for path in sorted(outputs()):
            print("assets/" + path)
        return 0
    check = args == ["--check"]
    stale = []
    for path, text in sorted(outputs().items()):
        full = os.path.join(ASSETS, path)
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full + ".part", "w", encoding="utf-8") as f:
                f.write(text)
            os.replace(full + ".part", full)
    for path in stale:
        print(("differs: " if check else "wrote: ") + path)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
