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

HD72 and HD1909 (the old Bessel datum) and HD72 and Pulkovo 1942(83) are
related through WGS 84: forward through the first transformation, back
through the second or third.  All datum changes are made with ellipsoidal
height 0 on the source ellipsoid; the height they give is not used.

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
HD72_TO_WGS84_GEO = (TO_RAD + " +step +proj=cart +ellps=GRS67 +step " + HD72_TO_WGS84 +
                     " +step +inv +proj=cart +ellps=WGS84 " + TO_DEG)
WGS84_TO_HD72_GEO = (TO_RAD + " +step +proj=cart +ellps=WGS84 +step +inv " + HD72_TO_WGS84 +
                     " +step +inv +proj=cart +ellps=GRS67 " + TO_DEG)
HD72_TO_HD1909_GEO = (TO_RAD + " +step +proj=cart +ellps=GRS67 +step " + HD72_TO_WGS84 + " +step +inv " +
                      HD1909_TO_WGS84 + " +step +inv +proj=cart +ellps=bessel " + TO_DEG)
HD72_TO_PULKOVO_GEO = (TO_RAD + " +step +proj=cart +ellps=GRS67 +step " + HD72_TO_WGS84 + " +step +inv " +
                       PULKOVO83_TO_WGS84 + " +step +inv +proj=cart +ellps=krass " + TO_DEG)
WGS84_TO_GEOCENTRIC = TO_RAD + " +step +proj=cart +ellps=WGS84"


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

# The border of Hungary, roughly, as (longitude, latitude).
BORDER = [
    (16.11, 46.87), (16.30, 47.00), (16.45, 47.40), (16.43, 47.68), (16.62, 47.76), (16.75, 47.85),
    (17.07, 48.00), (17.25, 48.02), (17.60, 47.82), (17.80, 47.74), (18.10, 47.76), (18.50, 47.76),
    (18.75, 47.80), (18.85, 47.82), (19.00, 48.07), (19.30, 48.08), (19.60, 48.22), (19.90, 48.17),
    (20.30, 48.26), (20.55, 48.55), (21.00, 48.52), (21.42, 48.58), (21.66, 48.41), (22.17, 48.40),
    (22.90, 48.00), (22.60, 47.77), (22.00, 47.55), (21.90, 47.12), (21.65, 46.95), (21.40, 46.70),
    (21.20, 46.40), (21.00, 46.28), (20.50, 46.18), (20.15, 46.17), (19.55, 46.18), (19.30, 46.00),
    (18.95, 45.95), (18.80, 45.87), (18.40, 45.78), (18.20, 45.79), (17.45, 45.96), (17.20, 46.20),
    (16.75, 46.43), (16.40, 46.63),
]


def inside(lon, lat):
    hit = False
    for (x1, y1), (x2, y2) in zip(BORDER, BORDER[1:] + BORDER[:1]):
        if (y1 > lat) != (y2 > lat) and lon < x1 + (lat - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def common_eov():
    """EOV (Y, X) of the common points: a 25 km grid inside the border and
    the border points themselves, whole metres."""
    border = [(round(y), round(x)) for y, x, _ in cct(HD72_TO_EOV, [(lon, lat, 0.0) for lon, lat in BORDER])]
    grid = [(float(y), float(x)) for y in range(425000, 950001, 25000) for x in range(40000, 370001, 25000)]
    geo = cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in grid])
    points = [p for p, g in zip(grid, geo) if inside(g[0], g[1])]
    return points + [(float(y), float(x)) for y, x in border]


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


# Degrees of the three fits: the lowest with which no common point fails
# koefax's gross-error test and the mean error stops falling.
DEGREES = {"szt": 5, "gak": 5, "wgs": 4}
COMMON = {"szt": "common_eov_szt.txt", "gak": "common_eov_gak.txt", "wgs": "common_eov_wgs.txt"}


def make_common_points():
    eov = common_eov()
    hd72 = cct(EOV_TO_HD72, [(y, x, 0.0) for y, x in eov])
    names = ["K%03d" % (i + 1) for i in range(len(eov))]
    head = lambda pair: [" %2d" % DEGREES[pair], " %3d" % len(eov)]
    szt = cct(HD72_TO_HD1909_GEO + " " + SZT_FROM_BESSEL, hd72)
    write_lines(COMMON["szt"], head("szt") + [common_line(n, e, s) for n, e, s in zip(names, eov, szt)])
    gak = gauss_kruger(cct(HD72_TO_PULKOVO_GEO, hd72))
    write_lines(COMMON["gak"], head("gak") + [common_line(n, e, g) for n, e, g in zip(names, eov, gak)])
    wgs = cct(HD72_TO_WGS84_GEO, hd72)
    write_lines(COMMON["wgs"], head("wgs") + [common_line_wgs(n, e, w[1], w[0]) for n, e, w in zip(names, eov, wgs)])
    return len(eov)


# --- towns: the point files, the jobs and their truth -----------------------------

# WGS-84 latitude and longitude near the town centres (seconds with four
# decimals, as a point file holds them) and a height above the ellipsoid.
TOWNS = [
    ("BUDAPEST", (47, 29, 51.6234), (19, 2, 27.4821), 152.300),
    ("DEBRECEN", (47, 31, 53.1107), (21, 37, 38.2045), 166.800),
    ("SZEGED", (46, 15, 11.8820), (20, 8, 52.6613), 123.400),
    ("PECS", (46, 4, 19.3349), (18, 13, 59.0876), 196.200),
    ("GYOR", (47, 41, 14.5510), (17, 38, 5.9982), 161.900),
    ("MISKOLC", (48, 6, 13.2701), (20, 47, 27.7340), 164.500),
    ("SZOMBATHEL", (47, 13, 50.1234), (16, 37, 17.8765), 256.400),
    ("NYIREGYHAZ", (47, 57, 17.6658), (21, 43, 2.4479), 155.100),
]


def degrees(d, m, s):
    return d + m / 60 + s / 3600


def hd72_surface_from_wgs84(lonlat):
    """The HD72 points at height 0 whose images through EPSG:1448 have the
    given WGS-84 latitude and longitude."""
    height = [0.0] * len(lonlat)
    for _ in range(3):
        hd72 = cct(WGS84_TO_HD72_GEO, [(lon, lat, h) for (lon, lat), h in zip(lonlat, height)])
        height = [h - p[2] for h, p in zip(height, hd72)]
    return [(p[0], p[1], 0.0) for p in hd72]


def wgs84_from_hd72_surface(hd72):
    return [(p[0], p[1]) for p in cct(HD72_TO_WGS84_GEO, hd72)]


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
        "WGS": [(lat, lon) for lon, lat in wgs84_from_hd72_surface(hd72)],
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


def make_towns():
    names = [t[0] for t in TOWNS]
    heights = [t[3] for t in TOWNS]
    wgs_in = [(degrees(*t[1]), degrees(*t[2])) for t in TOWNS]
    write_lines("wgs84_points.txt", [ellipsoidal_line(n, lat, lon, h) for n, (lat, lon), h in zip(names, wgs_in, heights)])

    # The towns in every system, for the check of all 132 conversions.
    hd72 = hd72_surface_from_wgs84([(lon, lat) for lat, lon in wgs_in])
    truth = truth_from_hd72(hd72)
    truth["WGS"] = wgs_in
    xyz = geocentric(wgs_in, heights)
    with open("towns_in_every_system.txt", "w") as f:
        f.write("# The towns of wgs84_points.txt in every system that has a PROJ definition,\n"
                "# through the published transformations (see make_examples.py).  Plane\n"
                "# systems: Y X in metres (GAK with the zone 4 prefix, central meridian 21);\n"
                "# ellipsoidal: latitude longitude in degrees; XYZ: X Y Z in metres.  The last\n"
                "# column of every row is the height the point files carry.\n")
        for system in ["SZT", "EOV", "KST", "BES", "IUG", "GAK", "KRA", "WGS"]:
            for n, v, h in zip(names, truth[system], heights):
                fmt = "%s %-10s %.10f %.10f %.3f\n" if system in ("BES", "IUG", "KRA", "WGS") else "%s %-10s %.4f %.4f %.3f\n"
                f.write(fmt % (system, n, v[0], v[1], h))
        for n, (x, y, z) in zip(names, xyz):
            f.write("XYZ %-10s %.4f %.4f %.4f\n" % (n, x, y, z))

    eov_in = [(round(y, 3), round(x, 3)) for y, x in truth["EOV"]]
    write_lines("eov_points.txt", [plane_line(n, y, x, h) for n, (y, x), h in zip(names, eov_in, heights)])
    xyz_in = [(round(x, 3), round(y, 3), round(z, 3)) for x, y, z in xyz]
    write_lines("xyz_points.txt", [geocentric_line(n, *p) for n, p in zip(names, xyz_in)])

    # 1. WGS-84 to EOV: the first job of the guide.
    answers("wgs_to_eov.ans", file_job("wgs_to_eov", "WGS-84 pontok EOV-ba", "wgs84_points.txt", 11, 5))
    eov = truth_from_hd72(hd72_surface_from_wgs84([(lon, lat) for lat, lon in wgs_in]))["EOV"]
    expected("wgs_to_eov.expected", ["wgs84_points.txt from WGS-84 to EOV: EPSG:1448 backwards, then EOV."],
             "wgs_to_eov.out", "plane", 0.02, [(n, (y, x, h)) for n, (y, x), h in zip(names, eov, heights)])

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
    eov = truth_from_hd72(hd72_surface_from_wgs84([(p[0], p[1]) for p in geo]))["EOV"]
    expected("xyz_to_eov.expected", ["xyz_points.txt from geocentric WGS-84 to EOV; the height is the WGS-84",
                                     "ellipsoidal height of the geocentric point."],
             "xyz_to_eov.out", "plane", 0.02, [(n, (y, x, p[2])) for n, (y, x), p in zip(names, eov, geo)])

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
    expected("keyboard_bes_to_wgs.expected", ["Two Bessel (HD1909) points typed at the keyboard, to WGS-84: EPSG:3817",
                                              "forward; the numbers 1001 and 1002 are the automatic names."],
             "keyboard_bes_to_wgs.out", "ellipsoidal", 0.02,
             [(str(1001 + i), (lat, lon, h)) for i, ((lat, lon), (_, _, h)) in enumerate(zip(wgs, typed))])


# What each fit must reach: its mean error as the documentation file prints
# it, and the largest residual of a common point against the PROJ values of
# the common-point file, in both directions (metres).  The EOV-WGS link
# cannot do better than about 5 mm: the WGS-84 angles are projected with
# the IUGG-67 formulas, and the slightly different shape of the two
# ellipsoids leaves a part that no conformal polynomial takes up.
FIT_BOUNDS = {"szt": (0.001, 0.003), "gak": (0.001, 0.002), "wgs": (0.006, 0.015)}
PAIR_TEXT = {"szt": "EOV and SZT (EPSG:1448 forward, EPSG:3817 backwards, the SZT projection)",
             "gak": "EOV and Gauss-Krueger (EPSG:1448 forward, EPSG:15996 backwards, tmerc)",
             "wgs": "EOV and WGS-84 (EPSG:1448)"}


def make_koefax_answers():
    for number, pair, pol in ((1, "szt", "EOV_SZT.POL"), (2, "gak", "EOV_GAK.POL"), (3, "wgs", "EOV_WGS.POL")):
        answers("koefax_%s.ans" % pair, [str(number), COMMON[pair], "doc_eov_%s.txt" % pair, "I"])
        mean, residual = FIT_BOUNDS[pair]
        with open("koefax_%s.expected" % pair, "w") as f:
            f.write("# koefax fits %s from %s at degree %d;\n"
                    "# the answer I replaces the coefficient file where it exists.\n"
                    "program koefax\ncoefficients %s\ndocumentation doc_eov_%s.txt\ncommon-points %s\n"
                    "mean-error %.3f\nresidual %.3f\n"
                    % (PAIR_TEXT[pair], COMMON[pair], DEGREES[pair], pol, pair, COMMON[pair], mean, residual))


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
