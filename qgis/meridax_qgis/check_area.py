"""Check a layer against a fit area: marks the features with a vertex
outside the area the route's coefficient file was fitted for."""

import numpy as np
from qgis.core import (
    QgsFeature,
    QgsFeatureSink,
    QgsField,
    QgsProcessingException,
    QgsProcessingParameterFeatureSink,
)
from qgis.PyQt.QtCore import QVariant

import meridax

from . import common
from .convert_layer import ConvertLayer


class CheckFitArea(ConvertLayer):
    def name(self):
        return "checkfitarea"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Illesztési terület ellenőrzése / Check a layer against a fit area"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return ("Megjelöli az illesztési területen kívüli elemeket / Marks the features with a vertex "
                "outside the area (EOV_WGS.POL.area, left by koefax) of the coefficient file that the "
                "route from the source to the target system reads: the field outside_fit, the distance "
                "in metres (EOV) and the coefficient file.")

    def initAlgorithm(self, config=None):  # noqa: N802 (QGIS's name)
        super().initAlgorithm(config)
        self.removeParameter(self.ON_REFUSED)
        self.removeParameter(self.REFUSED)
        self.removeParameter(self.OUTPUT)
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.OUTPUT, "Ellenőrzött réteg / Checked layer"))

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802 (QGIS's name)
        source = self.parameterAsSource(parameters, self.INPUT, context)
        if source is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        converter = self.converter(parameters, context, source.sourceCrs(), True)
        coefficients = self.parameterAsFile(parameters, self.COEFFICIENTS, context) or None
        kind = converter.source.kind
        features, rows, owners = [], [], []
        total = max(source.featureCount(), 1)
        for n, feature in enumerate(source.getFeatures()):
            if feedback.isCanceled():
                return {}
            _, points = common.geometry_vertices(feature.geometry())
            rows.extend(common.to_module_axes(kind, x, y, z)[:2] for x, y, z in points)
            owners.extend([len(features)] * len(points))
            features.append(QgsFeature(feature))
            feedback.setProgress(50.0 * (n + 1) / total)
        found = meridax.outside_fit_area(converter.source.name, converter.target.name,
                                         np.array(rows, dtype=np.float64).reshape(-1, 2),
                                         coefficients=coefficients, meridian=converter.meridian)
        if found is None:
            raise QgsProcessingException(
                "Nincs illesztési terület / no coefficient file of this route has an area file beside it")
        outside, unusable = found
        for path, why in unusable:
            feedback.reportError(f"{path}: {why}")
        marks = {}
        for index, coefficient_file, distance in outside:
            owner = owners[index]
            previous = marks.get(owner, (0.0, coefficient_file))
            marks[owner] = max(previous, (distance, coefficient_file))
        if feedback.isCanceled():
            return {}
        fields = source.fields()
        for name, kind_of in (("outside_fit", QVariant.Bool), ("fit_distance", QVariant.Double),
                              ("fit_file", QVariant.String)):
            fields.append(QgsField(name, kind_of))
        sink, destination = self.parameterAsSink(parameters, self.OUTPUT, context, fields,
                                                 source.wkbType(), source.sourceCrs())
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, self.OUTPUT))
        for n, feature in enumerate(features):
            distance, coefficient_file = marks.get(n, (0.0, ""))
            out = QgsFeature(fields)
            out.setGeometry(feature.geometry())
            out.setAttributes(feature.attributes() + [n in marks, distance, coefficient_file])
            sink.addFeature(out, QgsFeatureSink.FastInsert)
            if n in marks:
                feedback.pushInfo(f"elem / feature {feature.id()}: {distance:.1f} m "
                                  f"kívül / outside the fit area of {coefficient_file}")
        feedback.pushInfo(f"{len(marks)} elem a területen kívül / features outside the fit area")
        return {self.OUTPUT: destination, "OUTSIDE_COUNT": len(marks)}
