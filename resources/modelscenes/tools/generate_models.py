#!/usr/bin/env python3
"""Builds the four sample models from simple solids and writes them as OBJ files.

Run by hand after changing a shape (see ../README.md); the OBJ files and the meshes converted from
them are committed, so a build needs neither this script nor the converter.

    python3 generate_models.py            # writes ../objModel/<name>.obj
    python3 generate_models.py --meshes   # also converts them into ../<name>/meshes/ with balsam

Frame of every model: +X forward (the nose), +Y up, +Z to the right, origin at the model's
centre of rotation. The scene draws the models four times as large, so one unit here is four
scene units (and a scene cell of 50 units is 12.5 units here).
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BALSAM = "/usr/lib/qt6/bin/balsam"


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n, sum(p[2] for p in points) / n)


class Mesh:
    """Triangles with flat normals; every part is oriented outwards from an inner point."""

    def __init__(self):
        self.triangles = []

    def add(self, a, b, c, inner):
        n = cross(sub(b, a), sub(c, a))
        if dot(n, n) < 1e-12:
            return  # degenerate (a loft's pointed end)
        if dot(n, sub(centroid((a, b, c)), inner)) < 0:
            b, c = c, b
        self.triangles.append((a, b, c))

    def prism(self, outline, axis, low, high):
        """A convex outline extruded between low and high along axis ("y" or "z").

        The outline is a list of 2D points: (x, z) for axis "y", (x, y) for axis "z".
        """

        def place(p, h):
            return (p[0], h, p[1]) if axis == "y" else (p[0], p[1], h)

        bottom = [place(p, low) for p in outline]
        top = [place(p, high) for p in outline]
        inner = centroid(bottom + top)
        for i in range(1, len(outline) - 1):
            self.add(bottom[0], bottom[i], bottom[i + 1], inner)
            self.add(top[0], top[i], top[i + 1], inner)
        for i in range(len(outline)):
            j = (i + 1) % len(outline)
            self.add(bottom[i], bottom[j], top[j], inner)
            self.add(bottom[i], top[j], top[i], inner)

    def box(self, lo, hi):
        self.prism([(lo[0], lo[2]), (hi[0], lo[2]), (hi[0], hi[2]), (lo[0], hi[2])], "y", lo[1], hi[1])

    def loft(self, stations, sides=12):
        """A body along X through elliptic rings: stations are (x, half height, half width, y centre)."""
        rings = []
        for x, ry, rz, yc in stations:
            ring = []
            for k in range(sides):
                a = 2.0 * math.pi * (k + 0.5) / sides
                ring.append((x, yc + ry * math.sin(a), rz * math.cos(a)))
            rings.append(ring)
        for r in range(len(rings) - 1):
            inner = ((stations[r][0] + stations[r + 1][0]) / 2.0, (stations[r][3] + stations[r + 1][3]) / 2.0, 0.0)
            a_ring, b_ring = rings[r], rings[r + 1]
            for k in range(sides):
                j = (k + 1) % sides
                self.add(a_ring[k], a_ring[j], b_ring[j], inner)
                self.add(a_ring[k], b_ring[j], b_ring[k], inner)
        for ring, (x, _, _, yc), step in ((rings[0], stations[0], 1.0), (rings[-1], stations[-1], -1.0)):
            inner = (x + step * 0.01, yc, 0.0)
            for k in range(1, sides - 1):
                self.add(ring[0], ring[k], ring[k + 1], inner)

    def pyramid(self, base_lo, base_hi, apex):
        """A four-sided pyramid on a rectangle in the plane x = base_lo[0] (y and z from the corners)."""
        x = base_lo[0]
        corners = [(x, base_lo[1], base_lo[2]), (x, base_hi[1], base_lo[2]), (x, base_hi[1], base_hi[2]),
                   (x, base_lo[1], base_hi[2])]
        inner = centroid(corners + [apex])
        self.add(corners[0], corners[1], corners[2], inner)
        self.add(corners[0], corners[2], corners[3], inner)
        for i in range(4):
            self.add(corners[i], corners[(i + 1) % 4], apex, inner)

    def write_obj(self, path, title):
        positions, position_index = [], {}
        normals, normal_index = [], {}
        faces = []

        def index_of(table, store, value):
            key = tuple(round(v, 5) for v in value)
            if key not in table:
                store.append(key)
                table[key] = len(store)
            return table[key]

        for a, b, c in self.triangles:
            n = cross(sub(b, a), sub(c, a))
            length = math.sqrt(dot(n, n))
            n = (n[0] / length, n[1] / length, n[2] / length)
            ni = index_of(normal_index, normals, n)
            faces.append([(index_of(position_index, positions, p), ni) for p in (a, b, c)])

        with open(path, "w", newline="\n") as out:
            out.write("# %s: sample model, generated by tools/generate_models.py (CC0-1.0)\n" % title)
            out.write("# +X forward, +Y up, +Z right\n")
            for p in positions:
                out.write("v %.5f %.5f %.5f\n" % p)
            for n in normals:
                out.write("vn %.5f %.5f %.5f\n" % n)
            for face in faces:
                out.write("f %s\n" % " ".join("%d//%d" % corner for corner in face))


def jet():
    m = Mesh()
    m.loft([(14.0, 0.0, 0.0, 0.0), (10.0, 1.1, 1.2, 0.0), (4.0, 1.7, 1.8, 0.1), (-10.0, 1.7, 1.8, 0.1),
            (-14.0, 1.3, 1.4, 0.1)])
    m.loft([(9.5, 0.0, 0.0, 1.2), (7.0, 0.9, 0.8, 1.3), (4.0, 0.8, 0.8, 1.3), (2.0, 0.0, 0.0, 1.2)], sides=10)
    m.prism([(4.0, 1.5), (-9.0, 11.0), (-12.0, 11.0), (-12.0, -11.0), (-9.0, -11.0), (4.0, -1.5)], "y", -0.5, -0.1)
    m.prism([(-10.0, 1.0), (-12.8, 5.0), (-14.4, 5.0), (-14.4, -5.0), (-12.8, -5.0), (-10.0, -1.0)], "y", 0.0, 0.3)
    m.prism([(-8.0, 1.5), (-12.5, 7.0), (-14.2, 7.0), (-14.0, 1.5)], "z", -0.18, 0.18)
    return m


def cube():
    m = Mesh()
    m.box((-7.0, -7.0, -7.0), (7.0, 7.0, 7.0))
    # Front marker: a pyramid on the +X face; up marker: a flat plate on the top, near the front.
    m.pyramid((7.0, -2.5, -2.5), (7.0, 2.5, 2.5), (10.5, 0.0, 0.0))
    m.box((1.0, 7.0, -2.0), (5.0, 7.8, 2.0))
    return m


def plane():
    m = Mesh()
    m.loft([(11.0, 0.9, 0.9, 0.0), (9.0, 1.6, 1.5, 0.2), (3.0, 1.9, 1.6, 0.3), (-6.0, 1.2, 1.1, 0.4),
            (-13.0, 0.4, 0.4, 0.8)])
    m.box((-2.5, 1.7, -14.0), (3.0, 2.2, 14.0))                     # high wing
    m.prism([(-10.0, 0.6), (-11.5, 5.5), (-13.5, 5.5), (-13.5, -5.5), (-11.5, -5.5), (-10.0, -0.6)],
            "y", 0.6, 0.9)                                          # tailplane
    m.prism([(-9.5, 1.0), (-12.0, 5.0), (-13.5, 5.0), (-13.5, 1.0)], "z", -0.15, 0.15)  # fin
    m.box((11.0, -0.3, -0.3), (11.6, 0.3, 0.3))                     # spinner
    m.box((11.6, -4.5, -0.35), (11.9, 4.5, 0.35))                   # propeller
    return m


def spaceship():
    m = Mesh()
    m.loft([(13.0, 0.0, 0.0, 0.0), (6.0, 1.2, 2.4, 0.0), (-4.0, 1.8, 3.4, 0.2), (-11.0, 1.6, 3.0, 0.2)], sides=8)
    m.prism([(4.0, 2.0), (-8.0, 10.0), (-11.0, 10.0), (-11.0, -10.0), (-8.0, -10.0), (4.0, -2.0)], "y", -0.4, 0.0)
    for side in (-1.0, 1.0):
        m.box((-12.5, -0.9, side * 6.0 - 1.0), (-5.0, 0.9, side * 6.0 + 1.0))          # engine pods
        m.prism([(-6.0, 0.0), (-10.0, 4.5), (-11.5, 4.5), (-11.0, 0.0)], "z",
                side * 6.0 - 0.15, side * 6.0 + 0.15)                                   # twin fins
    return m


MODELS = (("jet", "Jet", jet), ("cube", "Cube", cube), ("plane", "Plane", plane), ("spaceship", "Spaceship", spaceship))


def convert(obj_path, mesh_dir):
    """Converts one OBJ file into the scene's mesh format; keeps the flat normals of the file."""
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([BALSAM, "--disable-generateNormals", "-o", work, obj_path], check=True, env=env,
                       stdout=subprocess.DEVNULL)
        produced = [os.path.join(dirpath, f) for dirpath, _, files in os.walk(work) for f in files
                    if f.endswith(".mesh")]
        if len(produced) != 1:
            sys.exit("%s: expected one mesh, balsam made %s" % (obj_path, produced))
        os.makedirs(mesh_dir, exist_ok=True)
        shutil.copyfile(produced[0], os.path.join(mesh_dir, "defaultobject_mesh.mesh"))


def main():
    obj_dir = os.path.join(ROOT, "objModel")
    os.makedirs(obj_dir, exist_ok=True)
    for name, title, build in MODELS:
        path = os.path.join(obj_dir, name + ".obj")
        build().write_obj(path, title)
        if "--meshes" in sys.argv:
            convert(path, os.path.join(ROOT, name, "meshes"))
        print(path)


if __name__ == "__main__":
    main()
