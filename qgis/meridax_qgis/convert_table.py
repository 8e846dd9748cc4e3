"""Convert a point table: coordinates from fields chosen in the dialog
(as the filter's columns), a point layer of the target system out."""

from qgis.core import (
    QgsFeature,
    QgsGeometry,
    QgsPoint,
    QgsProcessing,
    QgsProcessingException,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterEnum,
    QgsProcessingParameterField,
    QgsWkbTypes,
)

from . import common
from .convert_layer import ON_REFUSED, SKIP, STOP, ConvertLayer


class ConvertTable(ConvertLayer):
    FIRST, SECOND, THIRD = "FIRST", "SECOND", "THIRD"

    def name(self):
        return "converttable"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Ponttábla átszámítása / Convert a point table"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return ("Koordináta-mezők a forrásrendszer sorrendjében / The coordinate fields in the source "
                "system's order (plane Y X, latitude longitude in decimal degrees, geocentric X Y Z; the "
                "third the height), converted into a point layer of the target system.")

    def initAlgorithm(self, config=None):  # noqa: N802 (QGIS's name)
        self.addParameter(QgsProcessingParameterFeatureSource(
            self.INPUT, "Ponttábla / Point table", [QgsProcessing.TypeVector]))
        for key, label, optional in ((self.FIRST, "Első koordináta / First coordinate (Y, latitude, X)", False),
                                     (self.SECOND, "Második koordináta / Second coordinate (X, longitude, Y)", False),
                                     (self.THIRD, "Magasság vagy Z / Height or Z", True)):
            self.addParameter(QgsProcessingParameterField(
                key, label, parentLayerParameterName=self.INPUT,
                type=QgsProcessingParameterField.Numeric, optional=optional))
        self.add_system_parameters(False)
        self.addParameter(QgsProcessingParameterEnum(
            self.ON_REFUSED, "Át nem számítható pont / A point that cannot be converted",
            options=ON_REFUSED, defaultValue=SKIP))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.OUTPUT, "Átszámított pontok / Converted points", QgsProcessing.TypeVectorPoint))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.REFUSED, "Kihagyott pontok / Refused points", QgsProcessing.TypeVector,
            optional=True, createByDefault=False))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802 (QGIS's name)
        source = self.parameterAsSource(parameters, self.INPUT, context)
        if source is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        converter = self.converter(parameters, context, source.sourceCrs(), False)
        stop = self.parameterAsEnum(parameters, self.ON_REFUSED, context) == STOP
        names = [self.parameterAsString(parameters, key, context) for key in (self.FIRST, self.SECOND, self.THIRD)]
        has_z = bool(names[2])
        out_z = has_z or converter.target.kind == "geocentric"
        kind = converter.source.kind
        points = (self.as_point(feature, names, kind, has_z) for feature in source.getFeatures())
        converted, refused = self.convert(points, source.featureCount(), converter, has_z, out_z, stop, feedback)
        wkb = QgsWkbTypes.PointZ if out_z else QgsWkbTypes.Point
        return self.write(parameters, context, feedback, source.fields(), wkb,
                          common.crs_of(converter.target, converter.meridian, out_z), converted, refused)

    @staticmethod
    def as_point(feature, names, kind, has_z):
        """The table's row as a point feature of the source system (x the
        plane Y or the longitude)."""
        values = [float(feature[name]) if name else 0.0 for name in names]
        first, second = (values[1], values[0]) if kind == "ellipsoidal" else (values[0], values[1])
        point = QgsPoint(first, second, values[2]) if has_z else QgsPoint(first, second)
        out = QgsFeature(feature)
        out.setGeometry(QgsGeometry(point))
        return out
