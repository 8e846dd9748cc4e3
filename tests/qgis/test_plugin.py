"""The QGIS plugin headless: each algorithm through processing.run in a
standalone QgsApplication and through qgis_process.bin, its vertices
against the layer front end's (meridax-layers, the filter's numbers) and
its coefficient file against koefax's bytes."""

import os
import shutil
import subprocess
import sys
import tempfile

import pytest

qgis_core = pytest.importorskip("qgis.core")
ogr = pytest.importorskip("osgeo.ogr")

SOURCE = os.environ["MX_SOURCE_DIR"]
BIN = os.environ["MX_BIN_DIR"]
PLUGINS = os.path.join(SOURCE, "qgis")
QGIS_PROCESS = "/usr/bin/qgis_process.bin"
sys.path[:0] = [PLUGINS, "/usr/share/qgis/python/plugins"]
COMMON_POINTS = os.path.join(SOURCE, "examples", "common_eov_wgs.txt")

# EOV features: points, a line, a polygon with a hole, heights; the
# second point lies outside Hungary and is refused.
EOV_FEATURES = [
    "POINT Z (650000 240000 150)",
    "POINT Z (100 100 0)",
    "LINESTRING Z (640000 230000 120, 660000 250000 130, 700000 200000 110)",
    "POLYGON Z ((600000 200000 100, 620000 200000 100, 620000 220000 100, 600000 200000 100),"
    " (605000 203000 100, 615000 203000 100, 615000 210000 100, 605000 203000 100))",
]
REFUSED_INDEX = 1


@pytest.fixture(scope="module")
def qgis():
    runtime = tempfile.mkdtemp(prefix="mx-qgis-run-")
    os.chmod(runtime, 0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    app = qgis_core.QgsApplication([], False)
    app.initQgis()
    from processing.core.Processing import Processing

    Processing.initialize()
    from meridax_qgis.provider import MeridaxProvider

    provider = MeridaxProvider()
    qgis_core.QgsApplication.processingRegistry().addProvider(provider)
    import processing

    yield processing
    qgis_core.QgsApplication.processingRegistry().removeProvider(provider)
    shutil.rmtree(runtime, ignore_errors=True)


def make_gpkg(path, wkts, epsg=23700):
    from osgeo import osr

    driver = ogr.GetDriverByName("GPKG")
    data = driver.CreateDataSource(path)
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(epsg)
    layer = data.CreateLayer("features", srs, ogr.wkbUnknown)
    layer.CreateField(ogr.FieldDefn("label", ogr.OFTString))
    for k, wkt in enumerate(wkts):
        feature = ogr.Feature(layer.GetLayerDefn())
        feature.SetField("label", f"f{k}")
        feature.SetGeometry(ogr.CreateGeometryFromWkt(wkt))
        layer.CreateFeature(feature)
    data = None
    return path


def vertices(path):
    """(label, every vertex) of each feature, read by GDAL."""
    data = ogr.Open(path)
    layer = data.GetLayer(0)
    out = []
    for feature in layer:
        geometry = feature.GetGeometryRef()
        points = []

        def walk(g):
            if g.GetGeometryCount():
                for i in range(g.GetGeometryCount()):
                    walk(g.GetGeometryRef(i))
            else:
                points.extend(g.GetPoints() or [])

        walk(geometry)
        out.append((feature.GetField(0), points))
    return out


def layers_oracle_path(tmp, source, target, gpkg):
    out = os.path.join(tmp, f"oracle_{target}_{os.path.basename(gpkg)}")
    subprocess.run([os.path.join(BIN, "meridax"), "--from", source, "--to", target, "--layers", gpkg, out],
                   capture_output=True)
    return out


def layers_oracle(tmp, source, target, gpkg):
    return vertices(layers_oracle_path(tmp, source, target, gpkg))


def system_index(name):
    import meridax

    return [s.name for s in meridax.systems()].index(name)


PROCESS_HOME = tempfile.mkdtemp(prefix="mx-qgis-home-")


def qgis_process(*arguments):
    """qgis_process.bin with the plugin enabled in a profile of its own."""
    env = dict(os.environ, QGIS_PLUGINPATH=PLUGINS, HOME=PROCESS_HOME)
    subprocess.run([QGIS_PROCESS, "plugins", "enable", "meridax_qgis"], capture_output=True, env=env)
    return subprocess.run([QGIS_PROCESS, "run", *arguments], capture_output=True, text=True, env=env)


@pytest.mark.parametrize("target", ["ETRS89", "HER", "WGS", "XYZ"])
def test_convert_layer_matches_the_layer_front_end(qgis, tmp_path, target):
    gpkg = make_gpkg(str(tmp_path / "eov.gpkg"), EOV_FEATURES)
    out = str(tmp_path / "out.gpkg")
    result = qgis.run("meridax:convertlayer", {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index(target),
                                               "OUTPUT": out})
    assert result["REFUSED_COUNT"] == 1
    assert vertices(out) == layers_oracle(str(tmp_path), "EOV", target, gpkg)


def filter_points(source, target, points):
    """The filter's numbers of (first, second) points in the source's order."""
    text = "".join(f"P{k} {a!r} {b!r}\n" for k, (a, b) in enumerate(points))
    run = subprocess.run([os.path.join(BIN, "meridax"), "--from", source, "--to", target, "-d", "6",
                          "--angle-decimals", "10"], input=text, capture_output=True, text=True, check=True)
    return [tuple(float(v) for v in line.split()[1:3]) for line in run.stdout.splitlines()]


# EOV points over the country, inside its border (the filter refuses what
# lies outside it): the example towns and two points between them.
EOV_GRID = [(649511.8617, 239304.1328), (844214.5673, 246258.9566), (734859.9036, 101570.4973),
            (586990.8072, 81153.1744), (543968.5914, 261354.3273), (779855.0481, 308131.9035),
            (466338.4468, 212464.4165), (700000.0, 150000.0), (600000.0, 180000.0)]
# The definitions on HD1909 against the systems' own formulas on the Bessel
# ellipsoid, metres.
DEFINITION_TOLERANCE = 0.2
# The same vertex carried on by PROJ from HD1909 to HD72 (EPSG:23700) lies
# up to 0.55 m from the filter's EOV: PROJ's datum step HD1909 - WGS 84 - HD72
# is not the filter's route, metres.
DATUM_TOLERANCE = 0.6


@pytest.mark.parametrize("target", ["SZT", "HER", "HKR", "HDR", "KST"])
def test_old_systems_get_the_layer_front_ends_crs(qgis, tmp_path, target):
    import meridax

    gpkg = make_gpkg(str(tmp_path / "eov.gpkg"), [f"POINT ({y} {x})" for y, x in EOV_GRID])
    out = str(tmp_path / "out.gpkg")
    qgis.run("meridax:convertlayer", {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index(target), "OUTPUT": out})
    layer = qgis_core.QgsVectorLayer(out, "out", "ogr")
    crs = layer.crs()
    assert crs.isValid()
    oracle_path = layers_oracle_path(str(tmp_path), "EOV", target, gpkg)
    oracle = ogr.Open(oracle_path)
    written = oracle.GetLayer(0).GetSpatialRef()
    assert crs.description() == written.GetName()
    assert crs.toProj() == qgis_core.QgsCoordinateReferenceSystem.fromWkt(written.ExportToWkt()).toProj()
    assert crs.toProj() == qgis_core.QgsCoordinateReferenceSystem.fromWkt(meridax.crs_definition(target).wkt).toProj()
    planes = [pts[0][:2] for _, pts in vertices(out)]
    context = qgis_core.QgsProject.instance().transformContext()

    def crs_of(epsg):
        return qgis_core.QgsCoordinateReferenceSystem(f"EPSG:{epsg}")

    # The filter's Bessel latitude and longitude put on the plane by the
    # definition, and QGIS's EOV of each vertex against the filter's.
    to_plane = qgis_core.QgsCoordinateTransform(crs_of(3819), crs, context)
    to_eov = qgis_core.QgsCoordinateTransform(crs, crs_of(23700), context)
    bessel = filter_points(target, "BES", planes)
    eov = filter_points(target, "EOV", planes)
    for (y, x), (lat, lon), (eov_y, eov_x) in zip(planes, bessel, eov):
        on_plane = to_plane.transform(qgis_core.QgsPointXY(lon, lat))
        assert on_plane.distance(y, x) < DEFINITION_TOLERANCE, (y, x)
        assert to_eov.transform(qgis_core.QgsPointXY(y, x)).distance(eov_y, eov_x) < DATUM_TOLERANCE, (y, x)
    # The CRS of the plugin's layer and of the layer front end's tells the
    # system on the way back, as to the layer front end.
    for k, layer_made in enumerate((out, oracle_path)):
        back = str(tmp_path / f"back{k}.gpkg")
        qgis.run("meridax:convertlayer", {"INPUT": layer_made, "SOURCE": 0, "TARGET": system_index("EOV"),
                                          "OUTPUT": back})
        assert vertices(back) == layers_oracle(str(tmp_path), target, "EOV", layer_made)


def test_refused_feature_reported_by_id(qgis, tmp_path):
    gpkg = make_gpkg(str(tmp_path / "eov.gpkg"), EOV_FEATURES)
    refused = str(tmp_path / "refused.csv")
    qgis.run("meridax:convertlayer", {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index("WGS"),
                                      "OUTPUT": str(tmp_path / "o.gpkg"), "REFUSED": refused})
    lines = open(refused, encoding="utf-8").read().splitlines()
    # GeoPackage ids count from 1.
    assert lines[1:] == [f'"{REFUSED_INDEX + 1}","1",the point lies outside Hungary in the source system']


def test_stop_on_refused_leaves_no_output(qgis, tmp_path):
    gpkg = make_gpkg(str(tmp_path / "eov.gpkg"), EOV_FEATURES)
    out = tmp_path / "o.gpkg"
    with pytest.raises(qgis_core.QgsProcessingException, match="feature 2: vertex 1"):
        qgis.run("meridax:convertlayer", {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index("WGS"),
                                          "ON_REFUSED": 1, "OUTPUT": str(out)})
    assert not out.exists()


def test_cancelling_leaves_no_output(qgis, tmp_path):
    many = ["POINT (650000 240000)"] * 5000
    gpkg = make_gpkg(str(tmp_path / "many.gpkg"), many)
    out = tmp_path / "o.gpkg"

    class CancelAtFirstProgress(qgis_core.QgsProcessingFeedback):
        def __init__(self):
            super().__init__()
            self.progressChanged.connect(lambda _: self.cancel())

    qgis.run("meridax:convertlayer", {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index("WGS"),
                                      "OUTPUT": str(out)}, feedback=CancelAtFirstProgress())
    assert not out.exists()


def test_convert_table_matches_the_layer_front_end(qgis, tmp_path):
    csv = tmp_path / "points.csv"
    rows = [(650000.0, 240000.0, 150.0), (700000.5, 200000.25, 99.5), (560000.0, 110000.0, 80.0)]
    csv.write_text("label,y,x,h\n" + "".join(f"p{k},{y},{x},{h}\n" for k, (y, x, h) in enumerate(rows)))
    gpkg = make_gpkg(str(tmp_path / "p.gpkg"), [f"POINT Z ({y} {x} {h})" for y, x, h in rows])
    out = str(tmp_path / "out.gpkg")
    uri = f"file://{csv}?type=csv&detectTypes=yes&geomType=none"
    table = qgis_core.QgsVectorLayer(uri, "points", "delimitedtext")
    qgis.run("meridax:converttable", {"INPUT": table, "FIRST": "y", "SECOND": "x", "THIRD": "h",
                                      "SOURCE": system_index("EOV"), "TARGET": system_index("ETRS89"),
                                      "OUTPUT": out})
    got = [(f"p{k}", pts) for k, (_, pts) in enumerate(vertices(out))]
    assert got == [(f"p{k}", pts) for k, (_, pts) in enumerate(layers_oracle(str(tmp_path), "EOV", "ETRS89", gpkg))]


def koefax_oracle(tmp):
    folder = os.path.join(tmp, "koefax")
    os.makedirs(folder)
    subprocess.run([os.path.join(BIN, "koefax"), "--pair", "3", COMMON_POINTS, "--doc",
                    os.path.join(folder, "fit.doc"), "--coefficients", folder], capture_output=True, check=True)
    return folder


def read_common_point_file(path, pair):
    """(degree, rows) of a common-point file by the columns of its layout:
    name, EOV Y, X and the second system's two (WGS-84 in decimal degrees
    from its degrees, minutes and seconds)."""
    with open(path, encoding="cp437") as text:
        lines = text.read().splitlines()
    rows = []
    for line in lines[2:2 + int(lines[1])]:
        name, eov_y, eov_x = line[1:11].strip(), float(line[11:25]), float(line[25:39])
        if pair == WGS_PAIR:
            first, second = (int(line[a:a + 2]) + int(line[a + 3:a + 5]) / 60 + float(line[a + 6:a + 13]) / 3600
                             for a in (41, 56))
        else:
            first, second = float(line[39:53]), float(line[53:67])
        rows.append((name, eov_y, eov_x, first, second))
    return int(lines[0]), rows


def common_point_layer(path, rows):
    from osgeo import osr

    data = ogr.GetDriverByName("GPKG").CreateDataSource(path)
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(23700)
    layer = data.CreateLayer("common", srs, ogr.wkbPoint)
    layer.CreateField(ogr.FieldDefn("point", ogr.OFTString))
    for field in ("eov_y", "eov_x", "a", "b"):
        layer.CreateField(ogr.FieldDefn(field, ogr.OFTReal))
    for name, eov_y, eov_x, first, second in rows:
        feature = ogr.Feature(layer.GetLayerDefn())
        for field, value in zip(("point", "eov_y", "eov_x", "a", "b"), (name, eov_y, eov_x, first, second)):
            feature.SetField(field, value)
        feature.SetGeometry(ogr.CreateGeometryFromWkt(f"POINT ({eov_y} {eov_x})"))
        layer.CreateFeature(feature)
    data = None
    return path


WGS_PAIR = 3
# pair, common-point file, the coefficient file koefax writes for it
FIT_CASES = [
    (1, "common_eov_szt.txt", "EOV_SZT.POL"),
    (2, "common_eov_gak.txt", "EOV_GAK.POL"),
    (3, "common_eov_wgs.txt", "EOV_WGS.POL"),
]


@pytest.mark.parametrize("pair,points,coefficients", FIT_CASES)
def test_fit_from_a_layer_is_koefax_on_its_common_point_file(qgis, tmp_path, pair, points, coefficients):
    common = os.path.join(SOURCE, "examples", points)
    oracle = tmp_path / "koefax"
    oracle.mkdir()
    subprocess.run([os.path.join(BIN, "koefax"), "--pair", str(pair), common, "--doc", str(oracle / "fit.doc"),
                    "--coefficients", str(oracle)], capture_output=True, check=True)
    degree, rows = read_common_point_file(common, pair)
    layer = common_point_layer(str(tmp_path / "common.gpkg"), rows)
    folder = tmp_path / "plugin"
    qgis.run("meridax:fitpolynomiallayer", {
        "INPUT": layer, "NAME_FIELD": "point", "EOV_Y": "eov_y", "EOV_X": "eov_x", "FIRST": "a", "SECOND": "b",
        "PAIR": pair - 1, "DEGREE": degree, "COEFFICIENTS": str(folder), "DOCUMENTATION": str(tmp_path / "p.doc"),
        "RESIDUALS": str(tmp_path / "r.gpkg"), "ARROWS": str(tmp_path / "a.gpkg"), "AREA": str(tmp_path / "f.gpkg")})
    for name in (coefficients, coefficients + ".area"):
        assert (folder / name).read_bytes() == (oracle / name).read_bytes(), name
    assert len(vertices(str(tmp_path / "r.gpkg"))) == len(rows)


# Check points: the first of the common points; the report's second line
# names the files, the rest is the fit's.
CHECK_POINTS = 20
REPORT_FILES_LINE = 1


def test_check_points_from_a_layer_are_reported_as_koefax_reports_them(qgis, tmp_path):
    degree, rows = read_common_point_file(COMMON_POINTS, WGS_PAIR)
    check_file = tmp_path / "check.txt"
    with open(COMMON_POINTS, "rb") as common:
        lines = common.read().split(b"\r\n")
    check_file.write_bytes(b"\r\n".join([lines[0], b" %3d" % CHECK_POINTS] + lines[2:2 + CHECK_POINTS]) + b"\r\n")
    subprocess.run([os.path.join(BIN, "koefax"), "--pair", "3", COMMON_POINTS, "--check", str(check_file),
                    "--report", str(tmp_path / "report.txt"), "--doc", str(tmp_path / "k.doc"),
                    "--coefficients", str(tmp_path)], capture_output=True, check=True)
    with open(tmp_path / "report.txt", "rb") as report:
        from meridax_qgis.fit import console_text

        expected = console_text(report.read()).splitlines()

    class Console(qgis_core.QgsProcessingFeedback):
        def __init__(self):
            super().__init__()
            self.lines = []

        def pushConsoleInfo(self, text):  # noqa: N802 (QGIS's name)
            self.lines.append(text)

    console = Console()
    layer = common_point_layer(str(tmp_path / "common.gpkg"), rows)
    check = common_point_layer(str(tmp_path / "check.gpkg"), rows[:CHECK_POINTS])
    qgis.run("meridax:fitpolynomiallayer", {
        "INPUT": layer, "CHECK_LAYER": check, "NAME_FIELD": "point", "EOV_Y": "eov_y", "EOV_X": "eov_x",
        "FIRST": "a", "SECOND": "b", "PAIR": WGS_PAIR - 1, "DEGREE": degree, "COEFFICIENTS": str(tmp_path / "p"),
        "DOCUMENTATION": str(tmp_path / "p.doc"), "RESIDUALS": str(tmp_path / "r.gpkg"),
        "ARROWS": str(tmp_path / "a.gpkg"), "AREA": str(tmp_path / "f.gpkg")}, feedback=console)
    del expected[REPORT_FILES_LINE], console.lines[REPORT_FILES_LINE]
    assert console.lines == expected


def test_residual_layer_renders_to_png(qgis, tmp_path):
    from qgis.PyQt.QtCore import QSize
    from qgis.PyQt.QtGui import QColor, QImage

    arrows = str(tmp_path / "arrows.gpkg")
    qgis.run("meridax:fitpolynomial", {"INPUT": COMMON_POINTS, "PAIR": 2, "COEFFICIENTS": str(tmp_path / "c"),
                                       "DOCUMENTATION": str(tmp_path / "d.doc"), "RESIDUALS": str(tmp_path / "r.gpkg"),
                                       "ARROWS": arrows, "AREA": str(tmp_path / "a.gpkg")})
    layers = [qgis_core.QgsVectorLayer(str(tmp_path / name), name, "ogr") for name in ("r.gpkg", "a.gpkg")]
    settings = qgis_core.QgsMapSettings()
    settings.setLayers(layers)
    settings.setBackgroundColor(QColor("white"))
    settings.setOutputSize(QSize(400, 300))
    settings.setDestinationCrs(layers[0].crs())
    settings.setExtent(layers[1].extent())
    job = qgis_core.QgsMapRendererParallelJob(settings)
    job.start()
    job.waitForFinished()
    png = str(tmp_path / "residuals.png")
    assert job.renderedImage().save(png)
    image = QImage(png)
    drawn = sum(1 for x in range(0, 400, 4) for y in range(0, 300, 4) if image.pixelColor(x, y) != QColor("white"))
    assert drawn > 100


# Each algorithm run the two ways a script runs it: (case, algorithm,
# its parameters in a scratch folder, the check of its outputs against the
# layer front end's or koefax's).
def case_convert_layer(tmp):
    gpkg = make_gpkg(os.path.join(tmp, "eov.gpkg"), EOV_FEATURES)
    params = {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index("ETRS89"), "OUTPUT": os.path.join(tmp, "out.gpkg")}

    def check():
        assert vertices(params["OUTPUT"]) == layers_oracle(tmp, "EOV", "ETRS89", gpkg)

    return params, check


def case_convert_table(tmp):
    rows = [(650000.0, 240000.0, 150.0), (700000.5, 200000.25, 99.5), (560000.0, 110000.0, 80.0)]
    table = os.path.join(tmp, "table.gpkg")
    data = ogr.GetDriverByName("GPKG").CreateDataSource(table)
    layer = data.CreateLayer("points", None, ogr.wkbNone)
    for name in ("y", "x", "h"):
        layer.CreateField(ogr.FieldDefn(name, ogr.OFTReal))
    for row in rows:
        feature = ogr.Feature(layer.GetLayerDefn())
        for name, value in zip(("y", "x", "h"), row):
            feature.SetField(name, value)
        layer.CreateFeature(feature)
    data = None
    gpkg = make_gpkg(os.path.join(tmp, "p.gpkg"), [f"POINT Z ({y} {x} {h})" for y, x, h in rows])
    params = {"INPUT": table, "FIRST": "y", "SECOND": "x", "THIRD": "h", "SOURCE": system_index("EOV"),
              "TARGET": system_index("ETRS89"), "OUTPUT": os.path.join(tmp, "out.gpkg")}

    def check():
        got = [pts for _, pts in vertices(params["OUTPUT"])]
        assert got == [pts for _, pts in layers_oracle(tmp, "EOV", "ETRS89", gpkg)]

    return params, check


def fit_outputs(tmp):
    return {"COEFFICIENTS": os.path.join(tmp, "plugin"), "DOCUMENTATION": os.path.join(tmp, "plugin.doc"),
            "RESIDUALS": os.path.join(tmp, "res.gpkg"), "ARROWS": os.path.join(tmp, "arrows.gpkg"),
            "AREA": os.path.join(tmp, "area.gpkg")}


def check_fit(tmp, params, points):
    oracle = koefax_oracle(tmp)
    for name in ("EOV_WGS.POL", "EOV_WGS.POL.area"):
        with open(os.path.join(params["COEFFICIENTS"], name), "rb") as got, open(os.path.join(oracle, name), "rb") as want:
            assert got.read() == want.read(), name
    assert len(vertices(params["RESIDUALS"])) == points
    assert len(vertices(params["ARROWS"])) == points


def case_fit(tmp):
    params = {"INPUT": COMMON_POINTS, "PAIR": WGS_PAIR - 1, **fit_outputs(tmp)}
    return params, lambda: check_fit(tmp, params, len(read_common_point_file(COMMON_POINTS, WGS_PAIR)[1]))


def case_fit_layer(tmp):
    degree, rows = read_common_point_file(COMMON_POINTS, WGS_PAIR)
    params = {"INPUT": common_point_layer(os.path.join(tmp, "common.gpkg"), rows), "NAME_FIELD": "point",
              "EOV_Y": "eov_y", "EOV_X": "eov_x", "FIRST": "a", "SECOND": "b", "PAIR": WGS_PAIR - 1,
              "DEGREE": degree, **fit_outputs(tmp)}
    return params, lambda: check_fit(tmp, params, len(rows))


def case_check_area(tmp):
    oracle = koefax_oracle(tmp)
    # one point inside the fit area of EOV_WGS.POL, one west of it
    gpkg = make_gpkg(os.path.join(tmp, "wgs.gpkg"), ["POINT (19.05 47.5)", "POINT (16.2 48.0)"], epsg=4326)
    params = {"INPUT": gpkg, "SOURCE": 0, "TARGET": system_index("EOV"), "COEFFICIENTS": oracle,
              "OUTPUT": os.path.join(tmp, "checked.gpkg")}

    def check():
        data = ogr.Open(params["OUTPUT"])
        assert [f.GetField("outside_fit") for f in data.GetLayer(0)] == [0, 1]

    return params, check


SCRIPT_CASES = [
    ("convert a layer", "meridax:convertlayer", case_convert_layer),
    ("convert a point table", "meridax:converttable", case_convert_table),
    ("fit from a file", "meridax:fitpolynomial", case_fit),
    ("fit from a layer", "meridax:fitpolynomiallayer", case_fit_layer),
    ("check against a fit area", "meridax:checkfitarea", case_check_area),
]


@pytest.mark.parametrize("how", ["processing", "qgis_process"])
@pytest.mark.parametrize("case,algorithm,make", SCRIPT_CASES, ids=[c[0] for c in SCRIPT_CASES])
def test_each_algorithm_by_processing_and_by_qgis_process(qgis, tmp_path, how, case, algorithm, make):
    params, check = make(str(tmp_path))
    if how == "processing":
        qgis.run(algorithm, params)
    else:
        run = qgis_process(algorithm, "--", *(f"{k}={v}" for k, v in params.items()))
        assert run.returncode == 0, run.stdout + run.stderr
    check()
