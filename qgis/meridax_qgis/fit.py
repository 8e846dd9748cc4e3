"""Fit a conformal polynomial: koefax's command line run in-process by the
Python module (the coefficient file, the documentation file and the
report byte for byte koefax's), the residuals from meridax.fit, the fit
area from the area file koefax leaves beside the coefficient file."""

import os
import tempfile

from qgis.core import (
    QgsCoordinateReferenceSystem,
    QgsFeature,
    QgsFeatureSink,
    QgsField,
    QgsFields,
    QgsGeometry,
    QgsLineString,
    QgsPoint,
    QgsPolygon,
    QgsProcessing,
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingParameterBoolean,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFile,
    QgsProcessingParameterFileDestination,
    QgsProcessingParameterFolderDestination,
    QgsProcessingParameterNumber,
    QgsProcessingParameterString,
    QgsWkbTypes,
)
from qgis.PyQt.QtCore import QVariant

import meridax

PAIRS = ["1 EOV–SZT", "2 EOV–Gauss-Krüger / EOV–GAK", "3 EOV–WGS-84"]
EOV_EPSG = "EPSG:23700"
DEFAULT_EXAGGERATION = 1000.0
# The console code page's three letters of its own (ő 93, ű 96, Á 8F).
CODE_PAGE_LETTERS = str.maketrans({"ô": "ő", "û": "ű", "Å": "Á"})
# The residuals drawn are those of the direction into EOV, in metres.
INTO_EOV = 1


def console_text(data):
    return data.decode("cp437").translate(CODE_PAGE_LETTERS)


def run_koefax(arguments):
    """koefax in this process: (status, standard output, error output)."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        saved = os.dup(1), os.dup(2)
        try:
            os.dup2(out.fileno(), 1)
            os.dup2(err.fileno(), 2)
            status = meridax.koefax(arguments)
        finally:
            os.dup2(saved[0], 1)
            os.dup2(saved[1], 2)
            os.close(saved[0])
            os.close(saved[1])
        out.seek(0)
        err.seek(0)
        return status, console_text(out.read()), console_text(err.read())


def area_hull(path):
    """The EOV hull of an area file: its 'hull EOV n' block."""
    with open(path, encoding="ascii") as area:
        lines = area.read().splitlines()
    for k, line in enumerate(lines):
        words = line.split()
        if words[:2] == ["hull", "EOV"]:
            return [tuple(float(v) for v in row.split()) for row in lines[k + 1:k + 1 + int(words[2])]]
    raise QgsProcessingException(f"{path}: no EOV hull")


class FitPolynomial(QgsProcessingAlgorithm):
    INPUT, PAIR, COMPARE, CHECK, EXCLUDE = "INPUT", "PAIR", "COMPARE", "CHECK", "EXCLUDE"
    COEFFICIENTS, DOCUMENTATION, EXAGGERATION = "COEFFICIENTS", "DOCUMENTATION", "EXAGGERATION"
    RESIDUALS, ARROWS, AREA = "RESIDUALS", "ARROWS", "AREA"

    def name(self):
        return "fitpolynomial"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Konform polinom illesztése / Fit a conformal polynomial"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return ("koefax illesztése közös pontokból / koefax's fit from a common-point file (the degree "
                "from its header): the coefficient file and the documentation file byte for byte koefax's, "
                "the residual points and their exaggerated arrows (EOV), the fit-area polygon, the "
                "adjustment report in the log.")

    def createInstance(self):  # noqa: N802 (QGIS's name)
        return type(self)()

    def initAlgorithm(self, config=None):  # noqa: N802 (QGIS's name)
        self.add_point_parameters()
        self.addParameter(QgsProcessingParameterFile(
            self.CHECK, "Ellenőrző pontok / Check points", optional=True))
        self.add_fit_parameters()

    def add_point_parameters(self):
        """The common points, the pair, and the degrees."""
        self.addParameter(QgsProcessingParameterFile(self.INPUT, "Közös pontok / Common points"))
        self.addParameter(QgsProcessingParameterEnum(self.PAIR, "Rendszerpár / Pair", options=PAIRS, defaultValue=2))
        self.addParameter(QgsProcessingParameterBoolean(
            self.COMPARE, "Fokszámok összehasonlítása / Compare degrees", defaultValue=False))

    def add_fit_parameters(self):
        """What follows the points: names left out, the arrows, the outputs."""
        self.addParameter(QgsProcessingParameterString(
            self.EXCLUDE, "Kihagyott pontok / Points left out (names, comma separated)", optional=True))
        self.addParameter(QgsProcessingParameterNumber(
            self.EXAGGERATION, "Nyilak nagyítása / Arrow exaggeration", QgsProcessingParameterNumber.Double,
            DEFAULT_EXAGGERATION, minValue=0.0))
        self.addParameter(QgsProcessingParameterFolderDestination(
            self.COEFFICIENTS, "Együttható-fájl könyvtára / Coefficient file directory"))
        self.addParameter(QgsProcessingParameterFileDestination(
            self.DOCUMENTATION, "Dokumentációs fájl / Documentation file", "Documentation (*.doc *.txt)"))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.RESIDUALS, "Maradék ellentmondások / Residuals", QgsProcessing.TypeVectorPoint))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.ARROWS, "Ellentmondás-nyilak / Residual arrows", QgsProcessing.TypeVectorLine))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.AREA, "Illesztési terület / Fit area", QgsProcessing.TypeVectorPolygon))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802 (QGIS's name)
        pair = self.parameterAsEnum(parameters, self.PAIR, context) + 1
        with tempfile.TemporaryDirectory() as scratch:
            points, check = self.common_point_files(parameters, context, pair, scratch)
            return self.fit(parameters, context, feedback, pair, points, check, scratch)

    def common_point_files(self, parameters, context, pair, scratch):
        """The common-point file and the check-point file (or None)."""
        return (self.parameterAsFile(parameters, self.INPUT, context),
                self.parameterAsFile(parameters, self.CHECK, context) or None)

    def fit(self, parameters, context, feedback, pair, points, check, scratch):
        directory = self.parameterAsString(parameters, self.COEFFICIENTS, context)
        documentation = self.parameterAsFileOutput(parameters, self.DOCUMENTATION, context)
        os.makedirs(directory, exist_ok=True)
        arguments = ["--pair", str(pair), points, "--doc", documentation, "--coefficients", directory]
        if check:
            arguments += ["--check", check]
        exclude = self.parameterAsString(parameters, self.EXCLUDE, context)
        if exclude:
            arguments += ["--exclude", exclude]
        if self.parameterAsBoolean(parameters, self.COMPARE, context):
            arguments.append("--compare-degrees")
        report_path = os.path.join(scratch, "report.txt")
        status, summary, faults = run_koefax(arguments + ["--report", report_path])
        report = b""
        if os.path.exists(report_path):
            with open(report_path, "rb") as written:
                report = written.read()
        for line in faults.splitlines():
            feedback.reportError(line)
        if status != 0:
            raise QgsProcessingException(f"koefax: status {status}: {faults.strip()}")
        feedback.pushInfo(summary.strip())
        for line in console_text(report).splitlines():
            feedback.pushConsoleInfo(line)
        feedback.setProgress(50.0)
        coefficient_file = os.path.join(directory, meridax.fit(pair, points).coefficient_file)
        results = {self.COEFFICIENTS: directory, self.DOCUMENTATION: documentation,
                   "COEFFICIENT_FILE": coefficient_file, "SUMMARY": summary.strip()}
        results.update(self.residual_layers(parameters, context, pair, points, exclude))
        results.update(self.area_layer(parameters, context, coefficient_file + ".area"))
        return results

    def residual_layers(self, parameters, context, pair, points, exclude):
        """The common points at their EOV place with both directions'
        residuals, and the arrows of the residuals into EOV."""
        degree, names, table = meridax.read_common_points(pair, points)
        left_out = {n.strip() for n in exclude.split(",")} if exclude else set()
        kept = [k for k, n in enumerate(names) if n.strip() not in left_out]
        fit = meridax.fit(pair, table[kept], degree, names=[names[k] for k in kept])
        crs = QgsCoordinateReferenceSystem(EOV_EPSG)
        fields = QgsFields()
        fields.append(QgsField("name", QVariant.String))
        for d in (1, 2):
            for column in ("vy", "vx", "standardized"):
                fields.append(QgsField(f"{column}{d}", QVariant.Double))
            fields.append(QgsField(f"flagged{d}", QVariant.Bool))
            fields.append(QgsField(f"gross{d}", QVariant.Bool))
        residuals, residual_id = self.parameterAsSink(parameters, self.RESIDUALS, context, fields,
                                                      QgsWkbTypes.Point, crs)
        arrow_fields = QgsFields()
        arrow_fields.append(QgsField("name", QVariant.String))
        arrow_fields.append(QgsField("flagged", QVariant.Bool))
        arrows, arrow_id = self.parameterAsSink(parameters, self.ARROWS, context, arrow_fields,
                                                QgsWkbTypes.LineString, crs)
        exaggeration = self.parameterAsDouble(parameters, self.EXAGGERATION, context)
        directions = fit.directions
        for i, k in enumerate(kept):
            y, x = table[k][0], table[k][1]
            row = [names[k].strip()]
            for d in directions:
                row += [float(d.residuals[i][0]), float(d.residuals[i][1]), float(d.standardized[i][0]),
                        bool(d.flagged[i]), bool(d.gross_errors[i])]
            point = QgsFeature(fields)
            point.setGeometry(QgsGeometry(QgsPoint(y, x)))
            point.setAttributes(row)
            residuals.addFeature(point, QgsFeatureSink.FastInsert)
            into_eov = directions[INTO_EOV]
            vy, vx = into_eov.residuals[i]
            arrow = QgsFeature(arrow_fields)
            arrow.setGeometry(QgsGeometry(QgsLineString([QgsPoint(y, x),
                                                         QgsPoint(y + exaggeration * vy, x + exaggeration * vx)])))
            arrow.setAttributes([names[k].strip(), bool(into_eov.flagged[i] or into_eov.gross_errors[i])])
            arrows.addFeature(arrow, QgsFeatureSink.FastInsert)
        return {self.RESIDUALS: residual_id, self.ARROWS: arrow_id}

    def area_layer(self, parameters, context, area_path):
        fields = QgsFields()
        fields.append(QgsField("coefficient_file", QVariant.String))
        sink, destination = self.parameterAsSink(parameters, self.AREA, context, fields, QgsWkbTypes.Polygon,
                                                 QgsCoordinateReferenceSystem(EOV_EPSG))
        hull = area_hull(area_path)
        ring = QgsLineString([QgsPoint(y, x) for y, x in hull + hull[:1]])
        polygon = QgsPolygon()
        polygon.setExteriorRing(ring)
        feature = QgsFeature(fields)
        feature.setGeometry(QgsGeometry(polygon))
        feature.setAttributes([os.path.basename(area_path)[:-len(".area")]])
        sink.addFeature(feature, QgsFeatureSink.FastInsert)
        return {self.AREA: destination}
