#!/usr/bin/env python3
"""Makes the example data of this folder from published datum
transformations, computed with PROJ's cct (Debian: proj-bin).  The programs
themselves never need PROJ; this script was run once, and its results are
the files next to it.  Run it from this folder:

    python3 make_examples.py [--koefax ../build/bin/koefax]

With --koefax it also fits the three coefficient files from the common
points with the given koefax, through the koefax_*.ans answer files.

The transformations (EPSG codes and their published accuracy):

  HD72 -> WGS 84      EPSG:1448, "HD72 to WGS 84 (3)", seven parameters,
                      coordinate frame rotation, 1.0 m, Hungary:
                      tx 52.684 m, ty -71.194 m, tz -13.975 m,
                      rx 0.312", ry 0.1063", rz 0.3729", scale 1.0191 ppm.
  HD1909 -> WGS 84    EPSG:3817, "HD1909 to WGS 84 (1)", seven parameters,
                      coordinate frame rotation, 3.0 m, Hungary:
                      tx 595.48 m, ty 121.69 m, tz 515.35 m,
                      rx -4.115", ry 2.9383", rz -0.853", scale -3.408 ppm.
  Pulkovo 1942(83)    EPSG:15996, "Pulkovo 1942(83) to WGS 84 (3)",
    -> WGS 84         three parameters, 4.0 m, Hungary:
                      tx 28 m, ty -121 m, tz -77 m.

  HD72 -> ETRS89      the national correction grid etrs2eov_notowgs.gsb of
                      ../data/hungarian-grids (NTv2, PROJ's hgridshift),
                      which emulates the official transformation to 2 mm.
                      It holds no data where both shifts of a node are
                      zero; points are taken only where the four nodes
                      around them hold data.

HD72 and HD1909 (the old Bessel datum) and HD72 and Pulkovo 1942(83) are
related through WGS 84: forward through the first transformation, back
through the second or third.  All datum changes are made with ellipsoidal
height 0 on the source ellipsoid; the height they give is not used.

The EOV-WGS link of the examples is ETRS89, the WGS-84 of GNSS work in
Hungary: the common points of EOV_WGS.POL, the WGS-84 and geocentric
points of the towns and the truth of every job that crosses that link come
from the correction grid, not from EPSG:1448.  The towns are defined by
their EOV coordinates.

The projections:

  EOV   HD72 on the IUGG-67 (GRS 67) ellipsoid, PROJ's somerc:
        +proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778
        +k_0=0.99993 +x_0=650000 +y_0=200000 +ellps=GRS67
        (Y the easting, X the northing).
  GAK   Pulkovo 1942(83) on the Krasovsky ellipsoid, 6-degree Gauss-Krueger
        zones 3 (15 E) and 4 (21 E), scale 1 on the central meridian:
        +proj=tmerc +lat_0=0 +lon_0=15|21 +k=1 +x_0=0 +y_0=0 +ellps=krass;
        Y written with the zone number and the 500 km false easting,
        Y = zone * 1000000 + 500000 + easting.
  SZT   HD1909 on the Bessel ellipsoid: the ellipsoid mapped conformally
        onto its Gauss sphere, whose normal parallel is 46-32-43.4 (sphere
        latitude 46-30-00) and whose radius is the Gaussian radius there,
        6378512.967 m; then the oblique stereographic projection of that
        sphere, scale 1 at the origin, centred on the sphere image of the
        Bessel point 47-29-09.638036 N, 19-02-57.000022 E (the Gellert Hill
        origin as the programs' constants give it), +Y west, +X south.
        In PROJ: sterea at the normal parallel (its Gauss sphere), the
        inverse spherical stere back onto that sphere, then a spherical
        stere at the origin with +axis=wsu.  PROJ's sterea alone would
        centre its Gauss sphere on the origin itself and differ by up to
        2 cm at the edge of the country.
"""

import math
import os
import struct
import subprocess
import sys

# --- PROJ definitions -------------------------------------------------------

EOV = ("+proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993 "
       "+x_0=650000 +y_0=200000 +ellps=GRS67")
HD72_TO_WGS84 = ("+proj=helmert +x=52.684 +y=-71.194 +z=-13.975 +rx=0.312 +ry=0.1063 +rz=0.3729 "
                 "+s=1.0191 +convention=coordinate_frame")
HD1909_TO_WGS84 = ("+proj=helmert +x=595.48 +y=121.69 +z=515.35 +rx=-4.115 +ry=2.9383 +rz=-0.853 "
                   "+s=-3.408 +convention=coordinate_frame")
PULKOVO83_TO_WGS84 = "+proj=helmert +x=28 +y=-121 +z=-77"

# The national correction grid HD72 -> ETRS89.
GRID = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "hungarian-grids",
                    "etrs2eov_notowgs.gsb")
HD72_TO_ETRS89_GRID = "+proj=hgridshift +grids=" + GRID

# The Bessel Gauss sphere of the SZT system: its normal parallel follows
# from the sphere exponent n = 1.000751489594, its central meridian is
# lambda0 = 0.3324706782 rad, both as the programs store them.
BESSEL_A = 6377397.155
BESSEL_E2 = (1 / 299.1528128) * (2 - 1 / 299.1528128)
SPHERE_N = 1.000751489594
SZT_LON0 = math.degrees(0.3324706782)
# The Bessel latitude of the SZT origin, 47-29-09.638036: the latitude whose
# image on the programs' Bessel sphere (k = 1.003016135133, e =
# 0.081696831215) is the origin's spherical latitude asin(0.73656006883).
SZT_ORIGIN_LAT = 47.486010565684
NORMAL_PARALLEL = math.degrees(math.acos(((SPHERE_N ** 2 - 1) / (BESSEL_E2 / (1 - BESSEL_E2))) ** 0.25))
_p = math.radians(NORMAL_PARALLEL)
GAUSS_RADIUS = BESSEL_A * math.sqrt(1 - BESSEL_E2) / (1 - BESSEL_E2 * math.sin(_p) ** 2)
SPHERE_LAT_OF_NORMAL = math.degrees(
    math.asin(math.sin(_p) / math.sqrt(1 + BESSEL_E2 * math.cos(_p) ** 4 / (1 - BESSEL_E2))))
TO_BESSEL_SPHERE = (
    "+step +proj=sterea +lat_0=%.12f +lon_0=%.12f +k=1 +x_0=0 +y_0=0 +ellps=bessel "
    "+step +inv +proj=stere +lat_0=%.12f +lon_0=%.12f +k_0=1 +x_0=0 +y_0=0 +R=%.4f"
    % (NORMAL_PARALLEL, SZT_LON0, SPHERE_LAT_OF_NORMAL, SZT_LON0, GAUSS_RADIUS))


def cct(pipeline, points):
    """Runs the PROJ pipeline over (a, b, c) triples."""
    text = "".join("%.12f %.12f %.6f\n" % p for p in points)
    out = subprocess.run(["cct", "-d", "10", "+proj=pipeline"] + pipeline.split(), input=text,
                         capture_output=True, text=True, check=True).stdout
    result = [tuple(float(v) for v in line.split()[:3]) for line in out.splitlines() if line.strip()]
    assert len(result) == len(points), out
    return result


TO_RAD = "+step +proj=unitconvert +xy_in=deg +xy_out=rad"
TO_DEG = "+step +proj=unitconvert +xy_in=rad +xy_out=deg"


def szt_origin_on_sphere():
    lon, lat, _ = cct(TO_RAD + " " + TO_BESSEL_SPHERE + " " + TO_DEG, [(SZT_LON0, SZT_ORIGIN_LAT, 0.0)])[0]
    return lat


SZT_FROM_BESSEL = (TO_RAD + " " + TO_BESSEL_SPHERE +
                   " +step +proj=stere +lat_0=%.12f +lon_0=%.12f +k_0=1 +x_0=0 +y_0=0 +R=6378512.966 +axis=wsu"
                   % (szt_origin_on_sphere(), SZT_LON0))

# Pipelines over (longitude, latitude, height) in degrees or (E, N, h).
EOV_TO_HD72 = "+step +inv " + EOV + " " + TO_DEG
HD72_TO_EOV = TO_RAD + " +step " + EOV
HD72_TO_HD1909_GEO = (TO_RAD + " +step +proj=cart +ellps=GRS67 +step " + HD72_TO_WGS84 + " +step +inv " +
                      HD1909_TO_WGS84 + " +step +inv +proj=cart +ellps=bessel " + TO_DEG)
HD72_TO_PULKOVO_GEO = (TO_RAD + " +step +proj=cart +ellps=GRS67 +step " + HD72_TO_WGS84 + " +step +inv " +
                       PULKOVO83_TO_WGS84 + " +step +inv +proj=cart +ellps=krass " + TO_DEG)
WGS84_TO_GEOCENTRIC = TO_RAD + " +step +proj=cart +ellps=WGS84"
HD72_TO_ETRS89_GEO = TO_RAD + " +step " + HD72_TO_ETRS89_GRID + " " + TO_DEG
ETRS89_TO_HD72_GEO = TO_RAD + " +step +inv " + HD72_TO_ETRS89_GRID + " " + TO_DEG


def read_ntv2(path):
    """The one subgrid of an NTv2 file: its bounds and spacing in seconds
    (longitude positive west) and its nodes, rows from south to north, each
    row from east to west, four floats a node (latitude and longitude
    shifts, their accuracies)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = {data[i:i + 8].decode("ascii").strip(): data[i + 8:i + 16] for i in range(11 * 16, 22 * 16, 16)}
    value = lambda name: struct.unpack("<d", fields[name])[0]
    grid = {name: value(name) for name in ("S_LAT", "N_LAT", "E_LONG", "W_LONG", "LAT_INC", "LONG_INC")}
    count = struct.unpack("<i", fields["GS_COUNT"][:4])[0]
    grid["rows"] = round((grid["N_LAT"] - grid["S_LAT"]) / grid["LAT_INC"]) + 1
    grid["cols"] = round((grid["W_LONG"] - grid["E_LONG"]) / grid["LONG_INC"]) + 1
    assert grid["rows"] * grid["cols"] == count
    grid["nodes"] = struct.unpack("<%df" % (4 * count), data[22 * 16:22 * 16 + 16 * count])
    return grid


NTV2 = read_ntv2(GRID)


def sound_cell(lon, lat):
    """Whether the HD72 point lies in a grid cell whose four nodes hold data."""
    g = NTV2
    north, west = lat * 3600.0, -lon * 3600.0
    if not (g["S_LAT"] <= north < g["N_LAT"] and g["E_LONG"] <= west < g["W_LONG"]):
        return False
    row = int((north - g["S_LAT"]) // g["LAT_INC"])
    col = int((west - g["E_LONG"]) // g["LONG_INC"])
    for r in (row, row + 1):
        for c in (col, col + 1):
            i = 4 * (r * g["cols"] + c)
            if g["nodes"][i] == 0.0 and g["nodes"][i + 1] == 0.0:
                return False
    return True


def gauss_kruger(points):
    """Krasovsky latitude/longitude (lon, lat, h) to zone-prefixed (Y, X)."""
    result = []
    for lon, lat, h in points:
        zone = 3 if lon < 18.0 else 4
        e, n, _ = cct(TO_RAD + " +step +proj=tmerc +lat_0=0 +lon_0=%d +k=1 +x_0=0 +y_0=0 +ellps=krass"
                      % (6 * zone - 3), [(lon, lat, h)])[0]
        result.append((zone * 1000000.0 + 500000.0 + e, n))
    return result


# --- where the common points lie -------------------------------------------

# The border of Hungary, roughly, as (longitude, latitude) on HD72.
def read_border(name="border_of_hungary.txt"):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name)) as f:
        return [tuple(float(v) for v in line.split()) for line in f if line.strip() and not line.startswith("#")]


BORDER = read_border()


def inside(lon, lat):
    hit = False
    for (x1, y1), (x2, y2) in zip(BORDER, BORDER[1:] + BORDER[:1]):
        if (y1 > lat) != (y2 > lat) and lon < x1 + (lat - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def border_eov():
    return [(float(round(y)), float(round(x))) for y, x, _ in
            cct(HD72_TO_EOV, [(lon, lat, 0.0) for lon, lat in BORDER])]


def common_eov():
    """EOV (Y, X) of the common points of SZT and GAK: a 25 km grid inside
    the border and the border points themselves, whole metres."""
    grid = [(float(y), float(x)) for y in range(425000, 950001, 25000) for x in range(40000, 370001, 25000)]
    geo = cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in grid])
    points = [p for p, g in zip(grid, geo) if inside(g[0], g[1])]
    return points + border_eov()


# The grid of the EOV-WGS common points: as dense as koefax's 500 points
# allow over the country, so that the polynomial of degree 10 follows the
# correction grid's local bends as far as it can.
WGS_SPACING = 14300


def common_eov_wgs():
    """EOV (Y, X) of the common points of EOV and ETRS89: a 14.3 km grid
    inside the border and the border points, where the correction grid
    holds data, whole metres."""
    grid = [(float(y), float(x)) for y in range(420000 + WGS_SPACING // 2, 950001, WGS_SPACING)
            for x in range(40000 + WGS_SPACING // 2, 370001, WGS_SPACING)]
    geo = cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in grid])
    points = [p for p, g in zip(grid, geo) if inside(g[0], g[1]) and sound_cell(g[0], g[1])]
    border = border_eov()
    geo = cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in border])
    return points + [p for p, g in zip(border, geo) if sound_cell(g[0], g[1])]


# --- file lines ----------------------------------------------------------------


def dms_fields(degrees, places=4):
    """Degrees, minutes and seconds rounded to the given places."""
    total = round(degrees * 3600 * 10 ** places)
    d, rest = divmod(total, 3600 * 10 ** places)
    m, s = divmod(rest, 60 * 10 ** places)
    return d, m, s / 10 ** places


def common_line(name, eov, second):
    return " %-10s%14.3f%14.3f%14.3f%14.3f" % (name, eov[0], eov[1], second[0], second[1])


def common_line_wgs(name, eov, lat, lon):
    (a, b, c), (d, e, f) = dms_fields(lat), dms_fields(lon)
    return " %-10s%14.3f%14.3f  %2d %2d %7.4f  %2d %2d %7.4f" % (name, eov[0], eov[1], a, b, c, d, e, f)


def write_lines(path, lines):
    with open(path, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


# Degrees of the three fits: for SZT and GAK the lowest with which no
# common point fails koefax's gross-error test and the mean error stops
# falling; for ETRS89 the highest koefax allows, which follows the
# correction grid best on points apart from the common ones.
DEGREES = {"szt": 5, "gak": 5, "wgs": 10}
COMMON = {"szt": "common_eov_szt.txt", "gak": "common_eov_gak.txt", "wgs": "common_eov_wgs.txt"}


def names_of(points):
    return ["K%03d" % (i + 1) for i in range(len(points))]


def head(pair, points):
    return [" %2d" % DEGREES[pair], " %3d" % len(points)]


def make_common_points():
    eov = common_eov()
    hd72 = cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in eov])
    names = names_of(eov)
    szt = cct(HD72_TO_HD1909_GEO + " " + SZT_FROM_BESSEL, hd72)
    write_lines(COMMON["szt"], head("szt", eov) + [common_line(n, e, s) for n, e, s in zip(names, eov, szt)])
    gak = gauss_kruger(cct(HD72_TO_PULKOVO_GEO, hd72))
    write_lines(COMMON["gak"], head("gak", eov) + [common_line(n, e, g) for n, e, g in zip(names, eov, gak)])
    eov_wgs = common_eov_wgs()
    etrs89 = cct(HD72_TO_ETRS89_GEO, cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in eov_wgs]))
    write_lines(COMMON["wgs"], head("wgs", eov_wgs) +
                [common_line_wgs(n, e, w[1], w[0]) for n, e, w in zip(names_of(eov_wgs), eov_wgs, etrs89)])
    return len(eov), len(eov_wgs)


# --- towns: the point files, the jobs and their truth -----------------------------

# EOV coordinates near the town centres and a height (the same in every
# point file: the dialogue passes heights through unchanged).
TOWNS = [
    ("BUDAPEST", 649511.8617, 239304.1328, 152.300),
    ("DEBRECEN", 844214.5673, 246258.9566, 166.800),
    ("SZEGED", 734859.9036, 101570.4973, 123.400),
    ("PECS", 586990.8072, 81153.1744, 196.200),
    ("GYOR", 543968.5914, 261354.3273, 161.900),
    ("MISKOLC", 779855.0481, 308131.9035, 164.500),
    ("SZOMBATHEL", 466338.4468, 212464.4165, 256.400),
    ("NYIREGYHAZ", 849385.0599, 293544.5591, 155.100),
]


def degrees(d, m, s):
    return d + m / 60 + s / 3600


def etrs89_from_hd72(hd72):
    """ETRS89 (latitude, longitude) of HD72 points through the correction grid."""
    assert all(sound_cell(p[0], p[1]) for p in hd72)
    return [(p[1], p[0]) for p in cct(HD72_TO_ETRS89_GEO, hd72)]


def hd72_from_etrs89(latlon):
    """The HD72 points (height 0) the correction grid takes to the given
    ETRS89 latitudes and longitudes."""
    hd72 = [(p[0], p[1], 0.0) for p in cct(ETRS89_TO_HD72_GEO, [(lon, lat, 0.0) for lat, lon in latlon])]
    assert all(sound_cell(p[0], p[1]) for p in hd72)
    return hd72


def hd72_surface_from_eov(eov):
    return cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in eov])


def plane(values):
    return [(p[0], p[1]) for p in values]


def truth_from_hd72(hd72):
    """Every system with a PROJ definition, from points on the HD72 surface."""
    hd1909 = cct(HD72_TO_HD1909_GEO, hd72)
    pulkovo = cct(HD72_TO_PULKOVO_GEO, hd72)
    szt = plane(cct(SZT_FROM_BESSEL, [(p[0], p[1], 0.0) for p in hd1909]))
    gak = [(4500000.0 + e, n) for e, n, _ in
           cct(TO_RAD + " +step +proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=0 +y_0=0 +ellps=krass",
               [(p[0], p[1], 0.0) for p in pulkovo])]
    return {
        "EOV": plane(cct(HD72_TO_EOV, hd72)),
        "SZT": szt,
        "KST": [(500000.0 - y, 500000.0 - x) for y, x in szt],
        "BES": [(p[1], p[0]) for p in hd1909],
        "IUG": [(p[1], p[0]) for p in hd72],
        "GAK": gak,
        "KRA": [(p[1], p[0]) for p in pulkovo],
        "WGS": etrs89_from_hd72(hd72),
    }


def geocentric(wgs, heights):
    return cct(WGS84_TO_GEOCENTRIC, [(lon, lat, h) for (lat, lon), h in zip(wgs, heights)])


def dms_text(value):
    d, m, s = dms_fields(value)
    return "%3d-%2d-%7.4f" % (d, m, s)


def plane_line(name, y, x, h):
    return " %-10s  %12.3f  %12.3f  %9.3f" % (name, y, x, h)


def ellipsoidal_line(name, lat, lon, h):
    return " %-10s  %s  %s  %9.3f" % (name, dms_text(lat), dms_text(lon), h)


def geocentric_line(name, x, y, z):
    return " %-10s  %12.3f  %12.3f  %12.3f" % (name, x, y, z)


def expected(path, comment, output, kind, tolerance, rows):
    lines = ["# " + c for c in comment] + [
        "program meridax", "output " + output, "kind " + kind, "tolerance %.3f" % tolerance]
    for name, values in rows:
        digits = "%.10f" if kind == "ellipsoidal" else "%.4f"
        lines.append("point %-10s " % name + " ".join((digits if i < 2 else "%.4f") % v for i, v in enumerate(values)))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def answers(path, lines):
    with open(path, "w", newline="") as f:
        f.write("".join(line + "\n" for line in lines))


def file_job(name, title, points, source, target, extra=()):
    """Answers of one file job: date, title, disk, file, systems, [central
    meridian], output file, no printer, leave."""
    return (["2024-05-01", title, "D", points, str(source), str(target)] + list(extra) +
            ["I", name + ".out", "N", "I"])


# What a job across the EOV-WGS link may miss the correction grid by: the
# example polynomial's worst case on points apart from its common points
# (tests/sessions/example_wgs_accuracy_test.cpp), with the 2 mm of the
# printed angles.
WGS_LINK_TOLERANCE = 0.200


def rounded_angles(latlon):
    """Latitudes and longitudes as a point file holds them, to 0.0001"."""
    return [tuple(degrees(*dms_fields(v)) for v in p) for p in latlon]


def make_towns():
    names = [t[0] for t in TOWNS]
    heights = [t[3] for t in TOWNS]
    eov_defined = [(t[1], t[2]) for t in TOWNS]

    # The towns in every system, for the check of all 132 conversions.
    truth = truth_from_hd72(hd72_surface_from_eov(eov_defined))
    truth["EOV"] = eov_defined
    xyz = geocentric(truth["WGS"], heights)
    with open("towns_in_every_system.txt", "w") as f:
        f.write("# The towns of eov_points.txt in every system that has a PROJ definition,\n"
                "# through the published transformations, and to WGS-84 (ETRS89) and XYZ\n"
                "# through the national correction grid (see make_examples.py).  Plane\n"
                "# systems: Y X in metres (GAK with the zone 4 prefix, central meridian 21);\n"
                "# ellipsoidal: latitude longitude in degrees; XYZ: X Y Z in metres.  The last\n"
                "# column of every row is the height the point files carry.\n")
        for system in ["SZT", "EOV", "KST", "BES", "IUG", "GAK", "KRA", "WGS"]:
            for n, v, h in zip(names, truth[system], heights):
                fmt = "%s %-10s %.10f %.10f %.3f\n" if system in ("BES", "IUG", "KRA", "WGS") else "%s %-10s %.4f %.4f %.3f\n"
                f.write(fmt % (system, n, v[0], v[1], h))
        for n, (x, y, z) in zip(names, xyz):
            f.write("XYZ %-10s %.4f %.4f %.4f\n" % (n, x, y, z))

    eov_in = [(round(y, 3), round(x, 3)) for y, x in eov_defined]
    write_lines("eov_points.txt", [plane_line(n, y, x, h) for n, (y, x), h in zip(names, eov_in, heights)])
    wgs_in = rounded_angles(truth["WGS"])
    write_lines("wgs84_points.txt", [ellipsoidal_line(n, lat, lon, h) for n, (lat, lon), h in zip(names, wgs_in, heights)])
    xyz_in = [(round(x, 3), round(y, 3), round(z, 3)) for x, y, z in xyz]
    write_lines("xyz_points.txt", [geocentric_line(n, *p) for n, p in zip(names, xyz_in)])

    # 1. WGS-84 to EOV: the first job of the guide.
    answers("wgs_to_eov.ans", file_job("wgs_to_eov", "WGS-84 pontok EOV-ba", "wgs84_points.txt", 11, 5))
    eov = plane(cct(HD72_TO_EOV, hd72_from_etrs89(wgs_in)))
    expected("wgs_to_eov.expected", ["wgs84_points.txt from WGS-84 (ETRS89) to EOV: the correction grid",
                                     "backwards, then EOV."],
             "wgs_to_eov.out", "plane", WGS_LINK_TOLERANCE, [(n, (y, x, h)) for n, (y, x), h in zip(names, eov, heights)])

    # 2. EOV to Gauss-Krueger, central meridian 21.
    answers("eov_to_gak.ans", file_job("eov_to_gak", "EOV pontok Gauss-Kruger 21 fokos savba", "eov_points.txt", 5, 9, ["21"]))
    gak = truth_from_hd72(hd72_surface_from_eov(eov_in))["GAK"]
    expected("eov_to_gak.expected", ["eov_points.txt from EOV to Gauss-Krueger, central meridian 21:",
                                     "EPSG:1448 forward, EPSG:15996 backwards, tmerc on Krasovsky."],
             "eov_to_gak.out", "plane", 0.005, [(n, (y, x, h)) for n, (y, x), h in zip(names, gak, heights)])

    # 3. EOV to the Budapest stereographic system.
    answers("eov_to_szt.ans", file_job("eov_to_szt", "EOV pontok budapesti sztereografikus rendszerbe", "eov_points.txt", 5, 1))
    szt = truth_from_hd72(hd72_surface_from_eov(eov_in))["SZT"]
    expected("eov_to_szt.expected", ["eov_points.txt from EOV to SZT: EPSG:1448 forward, EPSG:3817 backwards,",
                                     "the SZT projection of the Bessel ellipsoid."],
             "eov_to_szt.out", "plane", 0.005, [(n, (y, x, h)) for n, (y, x), h in zip(names, szt, heights)])

    # 4. Geocentric XYZ to EOV.
    answers("xyz_to_eov.ans", file_job("xyz_to_eov", "GPS XYZ pontok EOV-ba", "xyz_points.txt", 12, 5))
    geo = cct("+step +inv +proj=cart +ellps=WGS84 " + TO_DEG, xyz_in)
    eov = plane(cct(HD72_TO_EOV, hd72_from_etrs89([(p[1], p[0]) for p in geo])))
    expected("xyz_to_eov.expected", ["xyz_points.txt from geocentric WGS-84 (ETRS89) to EOV through the",
                                     "correction grid; the height is the ellipsoidal height of the geocentric",
                                     "point."],
             "xyz_to_eov.out", "plane", WGS_LINK_TOLERANCE, [(n, (y, x, p[2])) for n, (y, x), p in zip(names, eov, geo)])

    # 5. Two Bessel points typed at the keyboard, to WGS-84, numbered from 1001.
    typed = [((47, 30, 0.0), (19, 3, 0.0), 120.0), ((46, 15, 30.5), (20, 9, 15.25), 95.5)]
    answers("keyboard_bes_to_wgs.ans",
            ["2024-05-01", "Bessel pontok billentyuzetrol WGS-84-be", "B", "2", "I", "1001", "7", "11"] +
            sum([["%02d-%02d-%07.4f" % lat, "%02d-%02d-%07.4f" % lon, "%.3f" % h] for lat, lon, h in typed], []) +
            ["I", "keyboard_bes_to_wgs.out", "N", "I"])
    bes = [(degrees(*lat), degrees(*lon)) for lat, lon, _ in typed]
    hd1909 = [(lon, lat, 0.0) for lat, lon in bes]
    # From the Bessel points to the HD72 surface: EPSG:3817 forward, EPSG:1448 backwards.
    to_hd72 = (TO_RAD + " +step +proj=cart +ellps=bessel +step " + HD1909_TO_WGS84 + " +step +inv " + HD72_TO_WGS84 +
               " +step +inv +proj=cart +ellps=GRS67 " + TO_DEG)
    height = [0.0, 0.0]
    for _ in range(3):
        hd = cct(to_hd72, [(lon, lat, h) for (lat, lon), h in zip(bes, height)])
        height = [h - p[2] for h, p in zip(height, hd)]
    wgs = truth_from_hd72([(p[0], p[1], 0.0) for p in hd])["WGS"]
    expected("keyboard_bes_to_wgs.expected", ["Two Bessel (HD1909) points typed at the keyboard, to WGS-84 (ETRS89):",
                                              "EPSG:3817 forward, EPSG:1448 backwards to HD72, then the correction grid;",
                                              "the numbers 1001 and 1002 are the automatic names."],
             "keyboard_bes_to_wgs.out", "ellipsoidal", WGS_LINK_TOLERANCE,
             [(str(1001 + i), (lat, lon, h)) for i, ((lat, lon), (_, _, h)) in enumerate(zip(wgs, typed))])


# What each fit must reach: its mean error as the documentation file prints
# it, and the largest residual of a common point against the PROJ values of
# the common-point file, in both directions (metres).  The EOV-WGS link
# follows the correction grid, whose local bends of a few centimetres over
# some kilometres no polynomial of degree 10 takes up: a mean error of 4 cm,
# up to 0.2 m at a point.
FIT_BOUNDS = {"szt": (0.001, 0.003), "gak": (0.001, 0.002), "wgs": (0.045, 0.200)}
# Whether the run ends with koefax's gross-error warning: four common points
# of the ETRS89 fit lie where the correction grid bends more than the
# polynomial follows, and their residuals pass three times the mean error.
GROSS_ERROR_WARNING = {"szt": "no", "gak": "no", "wgs": "yes"}
PAIR_TEXT = {"szt": "EOV and SZT (EPSG:1448 forward, EPSG:3817 backwards, the SZT projection)",
             "gak": "EOV and Gauss-Krueger (EPSG:1448 forward, EPSG:15996 backwards, tmerc)",
             "wgs": "EOV and WGS-84 (ETRS89 through the national correction grid)"}


def make_koefax_answers():
    for number, pair, pol in ((1, "szt", "EOV_SZT.POL"), (2, "gak", "EOV_GAK.POL"), (3, "wgs", "EOV_WGS.POL")):
        answers("koefax_%s.ans" % pair, [str(number), COMMON[pair], "doc_eov_%s.txt" % pair, "I"])
        mean, residual = FIT_BOUNDS[pair]
        with open("koefax_%s.expected" % pair, "w") as f:
            f.write("# koefax fits %s from %s at degree %d;\n"
                    "# the answer I replaces the coefficient file where it exists.\n"
                    "program koefax\ncoefficients %s\ndocumentation doc_eov_%s.txt\ncommon-points %s\n"
                    "mean-error %.3f\nresidual %.3f\ngross-error-warning %s\n"
                    % (PAIR_TEXT[pair], COMMON[pair], DEGREES[pair], pol, pair, COMMON[pair], mean, residual,
                       GROSS_ERROR_WARNING[pair]))


def run_koefax(koefax):
    for pair in ("szt", "gak", "wgs"):
        with open("koefax_%s.ans" % pair) as f:
            subprocess.run([koefax], stdin=f, stdout=subprocess.DEVNULL, check=True)


if __name__ == "__main__":
    koefax = os.path.abspath(sys.argv[sys.argv.index("--koefax") + 1]) if "--koefax" in sys.argv else None
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    print("common points:", make_common_points())
    make_towns()
    make_koefax_answers()
    if koefax:
        run_koefax(koefax)
