"""meridax --layers through the real program, its output read back with
GDAL's own Python binding (python3-gdal), the expected numbers from the
text filter for the same vertices.

    layer_test.py BIN_DIR

Exits 77 (skipped) where the layer program or the binding is missing.
"""
import os
import random
import subprocess
import sys
import tempfile
import unittest

SKIPPED = 77
try:
    from osgeo import gdal, ogr, osr
except ImportError:
    print("GDAL's Python binding (python3-gdal) is missing")
    sys.exit(SKIPPED)

BIN = sys.argv.pop(1) if len(sys.argv) > 1 else "build/bin"
MERIDAX = os.path.join(BIN, "meridax")
if not os.access(os.path.join(BIN, "meridax-layers"), os.X_OK):
    print("meridax was built without GDAL")
    sys.exit(SKIPPED)

ogr.UseExceptions()
osr.UseExceptions()
# The codes as written, though EPSG has since put others in place of some.
gdal.SetConfigOption("OSR_USE_NON_DEPRECATED", "NO")

DECIMALS = "12"  # the filter's most: 1e-12 m pins a double of the country's metres
PLANE = {"SZT", "HER", "HKR", "HDR", "EOV", "KST", "GAK"}
NO_DATA_CELL = (924090.4, 268577.2)  # EOV, a cell of the correction grid without data


def run(*args, input=None):
    return subprocess.run([MERIDAX, *args], capture_output=True, text=True, input=input)


def crs_of(epsg):
    s = osr.SpatialReference()
    s.ImportFromEPSG(epsg)
    s.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return s


def filter_numbers(source, target, vertices, *extra):
    """The filter's text of each vertex (GIS x, y[, z]) converted, as the
    layer front end must give it: a list of [x, y, z-or-None] strings."""
    lines = []
    for i, v in enumerate(vertices):
        first, second = (v[0], v[1]) if source in PLANE or source == "XYZ" else (v[1], v[0])
        fields = [f"V{i}", repr(first), repr(second)] + ([repr(v[2])] if len(v) > 2 else [])
        lines.append(" ".join(fields))
    r = run("--from", source, "--to", target, "-d", DECIMALS, "--angle-decimals", DECIMALS, *extra,
            input="\n".join(lines) + "\n")
    assert r.returncode == 0, r.stderr
    out = []
    for line in r.stdout.splitlines():
        f = line.split()
        a, b = f[1], f[2]
        x, y = (a, b) if target in PLANE or target == "XYZ" else (b, a)
        out.append([x, y, f[3] if len(f) > 3 else None])
    return out


def vertices_of(geometry):
    """Every vertex of a geometry in GDAL's order of parts: (x, y, z, m)."""
    out = []
    if geometry is None:
        return out
    if geometry.GetGeometryCount() > 0:
        for i in range(geometry.GetGeometryCount()):
            out += vertices_of(geometry.GetGeometryRef(i))
        return out
    for i in range(geometry.GetPointCount()):
        out.append((geometry.GetX(i), geometry.GetY(i), geometry.GetZ(i), geometry.GetM(i)))
    return out


def text(value, decimals=int(DECIMALS)):
    return f"{value:.{decimals}f}"


# Every geometry kind, in HKR (Y west, X south, metres), with heights and
# measures; every vertex inside the border, where the filter the layers are
# checked against reads points.
HKR_GEOMETRIES = [
    "POINT (12345.678 -23456.789)",
    "POINT Z (-100000.5 100000.25 152.3)",
    "LINESTRING (10000 20000, 10500.125 20600.5, 11000 21000)",
    "LINESTRING ZM (-5000 -6000 100 1, -5100 -6100 101.5 2.5)",
    "POLYGON ((0 0, 2000 0, 2000 2000, 0 2000, 0 0), (500 500, 1000 500, 1000 1000, 500 500))",
    "POLYGON M ((30000 30000 1, 31000 30000 2, 31000 31000 3, 30000 30000 4))",
    "MULTIPOINT ((100000 50000), (-100000 100000))",
    "MULTILINESTRING ((1 2, 3 4), (50000 60000, 50001 60001))",
    "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 0)), ((100 100, 200 100, 200 200, 100 100), (120 110, 150 110, 150 140, 120 110)))",
    "GEOMETRYCOLLECTION (POINT (7 8), LINESTRING (70000 80000, 70100 80100))",
    "CIRCULARSTRING (0 0, 1000 1000, 2000 0)",
]

FIELDS = [("name", ogr.OFTString), ("count", ogr.OFTInteger), ("big", ogr.OFTInteger64),
          ("area", ogr.OFTReal), ("surveyed", ogr.OFTDate), ("stamp", ogr.OFTDateTime)]


def attributes(i):
    return {"name": f"parcel {i}", "count": i * 3, "big": 10 ** 12 + i, "area": i / 7.0,
            "surveyed": f"19{10 + i:02d}/05/0{1 + i % 9}", "stamp": f"2020/01/0{1 + i % 9} 10:{i:02d}:00"}


def write_layer(path, driver, crs, wkts, name="sheets", fields=FIELDS, geometry_type=ogr.wkbUnknown, options=()):
    ds = ogr.GetDriverByName(driver).CreateDataSource(path)
    layer = ds.CreateLayer(name, crs, geometry_type, list(options))
    for field, kind in fields:
        layer.CreateField(ogr.FieldDefn(field, kind))
    for i, wkt in enumerate(wkts):
        f = ogr.Feature(layer.GetLayerDefn())
        for field, _ in fields:
            f.SetField(field, attributes(i)[field])
        f.SetGeometry(ogr.CreateGeometryFromWkt(wkt))
        layer.CreateFeature(f)
    ds = None


def features(path, layer_name=None):
    ds = ogr.Open(path)
    layer = ds.GetLayerByName(layer_name) if layer_name else ds.GetLayer(0)
    out = [(f.GetFID(), f.items(), f.GetGeometryRef().Clone() if f.GetGeometryRef() else None) for f in layer]
    defn = layer.GetLayerDefn()
    types = [(defn.GetFieldDefn(i).GetName(), defn.GetFieldDefn(i).GetType()) for i in range(defn.GetFieldCount())]
    crs = layer.GetSpatialRef().Clone() if layer.GetSpatialRef() else None
    return out, types, crs, layer.GetName()


class LayerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def hkr_crs(self):
        """The HKR CRS as meridax writes it, read back from a layer of its own."""
        eov = self.path("crs_eov.gpkg")
        write_layer(eov, "GPKG", crs_of(23700), ["POINT (650000 240000)"], fields=[])
        out = self.path("crs_hkr.gpkg")
        r = run("--to", "HKR", "--layers", eov, out)
        self.assertEqual(r.returncode, 0, r.stderr)
        return features(out)[2]

    def assertVerticesAre(self, geometry, expected, source_vertices, decimals=int(DECIMALS), heights=True,
                          ordered=True):
        got = vertices_of(geometry)
        self.assertEqual(len(got), len(expected))
        if not ordered:  # a format that turns its rings the way it wants them
            key = lambda v: (text(float(v[0]), decimals), text(float(v[1]), decimals))
            self.assertEqual(sorted(map(key, got)), sorted(map(key, expected)))
            return
        for g, e, s in zip(got, expected, source_vertices):
            self.assertEqual(text(g[0], decimals), text(float(e[0]), decimals))
            self.assertEqual(text(g[1], decimals), text(float(e[1]), decimals))
            if heights and e[2] is not None and geometry.Is3D():
                self.assertEqual(text(g[2], 6), text(float(e[2]), 6))
            if geometry.IsMeasured():
                self.assertEqual(g[3], s[3])  # M is kept as it was

    def test_geopackage_of_every_geometry_kind_there_and_back_is_the_filters_numbers(self):
        hkr = self.path("hkr.gpkg")
        write_layer(hkr, "GPKG", self.hkr_crs(), HKR_GEOMETRIES)
        before, types, _, _ = features(hkr)
        eov = self.path("eov.gpkg")
        back = self.path("back.gpkg")
        r = run("--to", "EOV", "--layers", hkr, eov)  # --from from the layer's CRS
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        r = run("--from", "EOV", "--to", "HKR", "--layers", eov, back)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        for source, target, before_path, after_path in (("HKR", "EOV", hkr, eov), ("EOV", "HKR", eov, back)):
            src, _, _, _ = features(before_path)
            got, got_types, crs, name = features(after_path)
            self.assertEqual(name, "sheets")
            self.assertEqual(got_types, types)
            self.assertEqual([(fid, items) for fid, items, _ in got], [(fid, items) for fid, items, _ in before])
            for (_, _, s), (_, _, g) in zip(src, got):
                self.assertEqual(g.GetGeometryType(), s.GetGeometryType())
                vs = vertices_of(s)
                expected = filter_numbers(source, target,
                                          [(v[0], v[1], v[2]) if s.Is3D() else (v[0], v[1]) for v in vs])
                with self.subTest(route=f"{source}>{target}", geometry=s.ExportToIsoWkt()[:40]):
                    self.assertVerticesAre(g, expected, vs)

    # Format, geometries, target system, the decimals its coordinates keep,
    # whether it keeps the order of a ring's vertices, what it tells.
    ROUND_TRIPS = [
        ("shp", ["POINT (650000.5 240000.25)", "POINT (700000 150000)"], "HKR", 12, True, ""),
        ("shp", ["POLYGON ((600000 200000, 610000 200000, 610000 210000, 600000 200000))"], "SZT", 12, False, ""),
        ("geojson", ["LINESTRING (650000 240000, 651000 241000)", "MULTIPOINT ((700000 150000), (800000 250000))"],
         "KST", 12, True, ""),
        ("kml", ["POINT (650000 240000)", "LINESTRING (650000 240000, 651000 241000)"], "WGS", 9, True, ""),
        ("dxf", ["POINT (650000 240000)", "LINESTRING (650000 240000, 651000 241000)"], "HDR", 9, True,
         "DXF keeps no field name"),
        ("csv", ["POINT (650000 240000)", "POLYGON ((600000 200000, 610000 200000, 610000 210000, 600000 200000))"],
         "HER", 8, True, ""),
    ]

    def test_formats_there_and_back_keep_the_filters_numbers(self):
        for ext, wkts, system, decimals, ordered, told in self.ROUND_TRIPS:
            with self.subTest(format=ext, system=system):
                eov = self.path(f"eov_{ext}_{system}.gpkg")
                write_layer(eov, "GPKG", crs_of(23700), wkts, fields=[("name", ogr.OFTString)])
                there = self.path(f"there_{system}.{ext}")
                r = run("--to", system, "--layers", eov, there)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr, f"meridax: {told} of layer sheets\n" if told else "")
                back = self.path(f"back_{ext}_{system}.gpkg")
                r = run("--from", system, "--to", "EOV", "--override-crs", "--layers", there, back)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                src, _, _, _ = features(eov)
                mid, _, _, _ = features(there)
                got, _, crs, _ = features(back)
                self.assertEqual(len(got), len(wkts))
                self.assertEqual(crs.GetAuthorityCode(None), "23700")
                for (_, _, s), (_, _, m), (_, _, g) in zip(src, mid, got):
                    vs = vertices_of(s)
                    self.assertVerticesAre(m, filter_numbers("EOV", system, [v[:2] for v in vs]), vs, decimals,
                                           ordered=ordered)
                    vm = vertices_of(m)
                    self.assertVerticesAre(g, filter_numbers(system, "EOV", [v[:2] for v in vm]), vm, decimals)

    def test_each_target_layer_carries_its_systems_crs(self):
        eov = self.path("eov.gpkg")
        write_layer(eov, "GPKG", crs_of(23700), ["POINT Z (650000 240000 150)", "POINT Z (700000 150000 100)"],
                    fields=[], geometry_type=ogr.wkbPoint25D)
        epsg = [("WGS", 4326, []), ("ETRS89", 4937, []), ("IUG", 4237, []), ("KRA", 4284, []), ("BES", 3819, []),
                ("XYZ", 4978, []), ("GAK", 28404, ["--meridian", "21"]), ("GAK", 28403, ["--meridian", "15"])]
        for system, code, extra in epsg:
            with self.subTest(system=system, code=code):
                out = self.path(f"{system}_{code}.gpkg")
                r = run("--to", system, *extra, "--layers", eov, out)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                crs = features(out)[2]
                self.assertEqual((crs.GetAuthorityName(None), crs.GetAuthorityCode(None)), ("EPSG", str(code)))
        # The systems without a code: named, and where PROJ puts their
        # vertices through the definition lies within 0.2 m of where the
        # filter puts them on the Bessel ellipsoid (BES); the grid inside the
        # border, where the filter reads points.
        grid = [(650000 + dy, 240000 + dx) for dy in (-100000, 0, 100000) for dx in (-80000, 0, 20000)]
        for system in ("SZT", "HER", "HKR", "HDR", "KST"):
            with self.subTest(system=system):
                source = self.path(f"grid_{system}.gpkg")
                write_layer(source, "GPKG", crs_of(23700), [f"POINT ({y} {x})" for y, x in grid], fields=[])
                out = self.path(f"{system}.gpkg")
                r = run("--to", system, "--layers", source, out)
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                got, _, crs, _ = features(out)
                self.assertTrue(crs.GetName().startswith(system + " "), crs.GetName())
                planes = [vertices_of(g)[0][:2] for _, _, g in got]
                bessel = filter_numbers(system, "BES", planes)
                geographic = crs.CloneGeogCS()
                geographic.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
                to_plane = osr.CoordinateTransformation(geographic, crs)
                for (y, x), (lon, lat, _) in zip(planes, bessel):
                    py, px, _ = to_plane.TransformPoint(float(lon), float(lat))
                    self.assertLess(((py - y) ** 2 + (px - x) ** 2) ** 0.5, 0.2)

    def test_refused_features_are_told_by_layer_id_and_vertex_and_left_out(self):
        eov = self.path("eov.gpkg")
        write_layer(eov, "GPKG", crs_of(23700),
                    ["POINT (650000 240000)", f"LINESTRING (650000 240000, {NO_DATA_CELL[0]} {NO_DATA_CELL[1]})",
                     "POINT (100 100)", "POINT (240000 650000)", "POINT (700000 150000)"], fields=[("name", ogr.OFTString)])
        out = self.path("etrs.gpkg")
        r = run("--to", "ETRS89", "--layers", eov, out)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr.splitlines(), [
            f"meridax: {eov}: layer sheets: feature 2: vertex 2: the point lies in a cell of the correction grid "
            "without data (outside the country)",
            f"meridax: {eov}: layer sheets: feature 3: vertex 1: the point lies outside Hungary in EOV",
            f"meridax: {eov}: layer sheets: feature 4: vertex 1: EOV Y and X are swapped (the point lies in the "
            "country the other way round)",
        ])
        got, _, crs, _ = features(out)
        self.assertEqual([fid for fid, _, _ in got], [1, 5])
        self.assertEqual(crs.GetAuthorityCode(None), "4258")
        strict = self.path("strict.gpkg")
        r = run("--to", "ETRS89", "--strict", "--layers", eov, strict)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(len(r.stderr.splitlines()), 1)
        self.assertFalse(os.path.exists(strict))
        self.assertEqual([n for n in os.listdir(self.dir.name) if n.startswith(".")], [])

    def test_the_source_crs_is_checked_against_from(self):
        eov = self.path("eov.gpkg")
        write_layer(eov, "GPKG", crs_of(23700), ["POINT (650000 240000)"], fields=[])
        bare = self.path("bare.shp")  # no .prj: no CRS
        write_layer(bare, "ESRI Shapefile", None, ["POINT (650000 240000)"], fields=[], geometry_type=ogr.wkbPoint)
        cases = [  # arguments, status, a word of the message, OUT made
            (["--from", "HKR", "--to", "WGS"], eov, 1, "--override-crs", False),
            (["--from", "KST", "--to", "EOV", "--override-crs"], eov, 0, "", True),
            (["--to", "WGS"], bare, 2, "has no CRS", False),
            (["--from", "EOV", "--to", "WGS"], bare, 0, "", True),
            (["--to", "EOV"], eov, 2, "already", False),
        ]
        for i, (args, source, status, word, made) in enumerate(cases):
            with self.subTest(args=args):
                out = self.path(f"out{i}.gpkg")
                r = run(*args, "--layers", source, out)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(word, r.stderr)
                self.assertEqual(os.path.exists(out), made)

    def test_out_is_never_the_source_and_never_replaced_unasked(self):
        eov = self.path("eov.gpkg")
        write_layer(eov, "GPKG", crs_of(23700), ["POINT (650000 240000)"], fields=[])
        with open(eov, "rb") as f:
            original = f.read()
        r = run("--to", "HKR", "--overwrite", "--layers", eov, eov)
        self.assertEqual(r.returncode, 2)
        out = self.path("hkr.gpkg")
        self.assertEqual(run("--to", "HKR", "--layers", eov, out).returncode, 0)
        r = run("--to", "HKR", "--layers", eov, out)
        self.assertEqual(r.returncode, 1)
        self.assertIn("--overwrite", r.stderr)
        self.assertEqual(run("--to", "HKR", "--overwrite", "--layers", eov, out).returncode, 0)
        with open(eov, "rb") as f:
            self.assertEqual(f.read(), original)


if __name__ == "__main__":
    unittest.main()
