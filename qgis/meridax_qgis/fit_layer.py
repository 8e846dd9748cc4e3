"""Fit a conformal polynomial from a layer of common points: the EOV Y, X
and the second system's two coordinates from fields chosen in the dialog,
written as a common-point file in koefax's layout and fitted as that file
is (the same koefax run in-process, the same outputs)."""

import math
import os

from qgis.core import (
    QgsFeatureRequest,
    QgsProcessing,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterBoolean,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterField,
    QgsProcessingParameterFile,
    QgsProcessingParameterNumber,
)

from .fit import PAIRS, FitPolynomial

# The header's degree when the dialog leaves it.
DEFAULT_DEGREE = 5
# Columns of a common-point line: 2-11 the name, then 14-column numbers
# (EOV Y, X; SZT or Gauss-Krüger Y, X), or for WGS-84 the degrees,
# minutes and seconds of the latitude and the longitude.
NAME_COLUMNS = 10
NUMBER_COLUMNS = 14
SECONDS_COLUMNS = 7
# Seconds of arc are written to four decimals, as the layout holds them.
SECOND_DECIMALS = 4
SECOND_UNITS = 10 ** SECOND_DECIMALS
SECONDS_PER_DEGREE = 3600
SECONDS_PER_MINUTE = 60
# Metres: at least the layout's three decimals, more while they fit.
FEWEST_DECIMALS = 3
MOST_DECIMALS = 9
WGS_PAIR = 3
LINE_END = "\r\n"
# The code page of koefax's files.
FILE_ENCODING = "cp437"


def metres_text(value):
    """A number in its 14 columns: the fewest decimals (three at least)
    that read back as the same double, else as many as fit."""
    if not math.isfinite(value):
        raise QgsProcessingException(f"{value}: not a number")
    fitting = None
    for decimals in range(FEWEST_DECIMALS, MOST_DECIMALS + 1):
        text = f"{value:.{decimals}f}"
        if len(text) > NUMBER_COLUMNS:
            break
        fitting = text
        if float(text) == value:
            break
    if fitting is None:
        raise QgsProcessingException(f"{value}: does not fit in {NUMBER_COLUMNS} columns")
    return fitting.rjust(NUMBER_COLUMNS)


def angle_text(degrees):
    """Decimal degrees as '46 45 55.5905': degrees, minutes, seconds."""
    if not math.isfinite(degrees) or not 0.0 <= degrees < 100.0:
        raise QgsProcessingException(f"{degrees}: not a latitude or longitude of the country in degrees")
    units = round(degrees * SECONDS_PER_DEGREE * SECOND_UNITS)
    whole, rest = divmod(units, SECONDS_PER_DEGREE * SECOND_UNITS)
    minutes, rest = divmod(rest, SECONDS_PER_MINUTE * SECOND_UNITS)
    seconds = f"{rest / SECOND_UNITS:.{SECOND_DECIMALS}f}".rjust(SECONDS_COLUMNS)
    return f"{whole:2d} {minutes:2d} {seconds}"


def common_point_line(pair, name, eov_y, eov_x, first, second):
    if len(name) > NAME_COLUMNS:
        raise QgsProcessingException(f"{name}: a name of at most {NAME_COLUMNS} letters")
    line = " " + name.ljust(NAME_COLUMNS) + metres_text(eov_y) + metres_text(eov_x)
    if pair == WGS_PAIR:
        return line + "  " + angle_text(first) + "  " + angle_text(second)
    return line + metres_text(first) + metres_text(second)


def write_common_points(path, pair, degree, rows):
    """rows: (name, EOV Y, EOV X, first, second) in koefax's layout."""
    lines = [f" {degree:2d}", f" {len(rows):3d}"] + [common_point_line(pair, *row) for row in rows]
    with open(path, "w", encoding=FILE_ENCODING, newline="") as out:
        out.write("".join(line + LINE_END for line in lines))


class FitPolynomialFromLayer(FitPolynomial):
    NAME_FIELD, EOV_Y, EOV_X = "NAME_FIELD", "EOV_Y", "EOV_X"
    FIRST, SECOND, DEGREE, CHECK_LAYER = "FIRST", "SECOND", "DEGREE", "CHECK_LAYER"

    def name(self):
        return "fitpolynomiallayer"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Konform polinom illesztése rétegből / Fit a conformal polynomial from a layer"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return ("koefax illesztése egy réteg közös pontjaiból / koefax's fit from a layer of common points: "
                "EOV Y, X and the second system's Y, X (EOV–WGS: latitude, longitude in decimal degrees) "
                "from its fields, the degree, check points from a layer with the same fields or a file; "
                "the outputs of the fit from a common-point file.")

    def add_point_parameters(self):
        self.addParameter(QgsProcessingParameterFeatureSource(
            self.INPUT, "Közös pontok rétege / Layer of common points", [QgsProcessing.TypeVector]))
        self.addParameter(QgsProcessingParameterField(
            self.NAME_FIELD, "Pontszám mezője / Name field", parentLayerParameterName=self.INPUT, optional=True))
        for key, label in ((self.EOV_Y, "EOV Y"), (self.EOV_X, "EOV X"),
                           (self.FIRST, "második rendszer Y (WGS: szélesség) / second system Y (WGS: latitude)"),
                           (self.SECOND, "második rendszer X (WGS: hosszúság) / second system X (WGS: longitude)")):
            self.addParameter(QgsProcessingParameterField(
                key, label, parentLayerParameterName=self.INPUT, type=QgsProcessingParameterField.Numeric))
        self.addParameter(QgsProcessingParameterEnum(self.PAIR, "Rendszerpár / Pair", options=PAIRS, defaultValue=2))
        self.addParameter(QgsProcessingParameterNumber(
            self.DEGREE, "Fokszám / Degree", QgsProcessingParameterNumber.Integer, DEFAULT_DEGREE, minValue=0))
        self.addParameter(QgsProcessingParameterBoolean(
            self.COMPARE, "Fokszámok összehasonlítása / Compare degrees", defaultValue=False))

    def initAlgorithm(self, config=None):  # noqa: N802 (QGIS's name)
        self.add_point_parameters()
        self.addParameter(QgsProcessingParameterFeatureSource(
            self.CHECK_LAYER, "Ellenőrző pontok rétege / Layer of check points (the same fields)",
            [QgsProcessing.TypeVector], optional=True))
        self.addParameter(QgsProcessingParameterFile(
            self.CHECK, "Ellenőrző pontok fájlja / Check-point file", optional=True))
        self.add_fit_parameters()

    def layer_rows(self, parameters, context, key):
        source = self.parameterAsSource(parameters, key, context)
        fields = [self.parameterAsString(parameters, k, context) for k in (self.EOV_Y, self.EOV_X, self.FIRST,
                                                                          self.SECOND)]
        name_field = self.parameterAsString(parameters, self.NAME_FIELD, context)
        missing = [f for f in fields + ([name_field] if name_field else []) if source.fields().indexOf(f) < 0]
        if missing:
            raise QgsProcessingException(f"{', '.join(missing)}: no such field")
        rows = []
        request = QgsFeatureRequest().setFlags(QgsFeatureRequest.NoGeometry)
        for k, feature in enumerate(source.getFeatures(request)):
            values = [feature[f] for f in fields]
            if any(v is None or (hasattr(v, "isNull") and v.isNull()) for v in values):
                raise QgsProcessingException(f"feature {feature.id()}: a coordinate field without a value")
            name = str(feature[name_field]).strip() if name_field else f"P{k + 1}"
            rows.append((name, *(float(v) for v in values)))
        return rows

    def common_point_files(self, parameters, context, pair, scratch):
        degree = self.parameterAsInt(parameters, self.DEGREE, context)
        points = os.path.join(scratch, "common_points.txt")
        write_common_points(points, pair, degree, self.layer_rows(parameters, context, self.INPUT))
        check = self.parameterAsFile(parameters, self.CHECK, context) or None
        if parameters.get(self.CHECK_LAYER) is not None and self.parameterAsSource(parameters, self.CHECK_LAYER,
                                                                                   context) is not None:
            if check:
                raise QgsProcessingException("check points: a layer or a file, not both")
            check = os.path.join(scratch, "check_points.txt")
            write_common_points(check, pair, degree, self.layer_rows(parameters, context, self.CHECK_LAYER))
        return points, check
