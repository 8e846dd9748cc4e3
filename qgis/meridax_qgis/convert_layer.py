"""Convert a vector layer: every vertex of every feature through the
Python module meridax, the attributes kept, refused features told by id."""

from qgis.core import (
    QgsFeature,
    QgsFeatureSink,
    QgsField,
    QgsFields,
    QgsProcessing,
    QgsProcessingAlgorithm,
    QgsProcessingException,
    QgsProcessingParameterEnum,
    QgsProcessingParameterFeatureSink,
    QgsProcessingParameterFeatureSource,
    QgsProcessingParameterFile,
    QgsWkbTypes,
)
from qgis.PyQt.QtCore import QVariant

import meridax

from . import common

ON_REFUSED = ["kihagyja / skip the feature", "megáll / stop"]
SKIP, STOP = 0, 1


class ConvertLayer(QgsProcessingAlgorithm):
    INPUT, SOURCE, TARGET, MERIDIAN = "INPUT", "SOURCE", "TARGET", "MERIDIAN"
    COEFFICIENTS, ON_REFUSED, OUTPUT, REFUSED = "COEFFICIENTS", "ON_REFUSED", "OUTPUT", "REFUSED"

    def name(self):
        return "convertlayer"

    def displayName(self):  # noqa: N802 (QGIS's name)
        return "Vektoros réteg átszámítása / Convert a vector layer"

    def shortHelpString(self):  # noqa: N802 (QGIS's name)
        return ("Minden pont átszámítása a meridax könyvtárral. / Converts every vertex of every feature "
                "between the Hungarian systems through the meridax library; the attributes are kept, a "
                "feature with a vertex that cannot be converted is skipped (or stops the run) and listed "
                "by its id and reason.")

    def createInstance(self):  # noqa: N802 (QGIS's name)
        return type(self)()

    def add_system_parameters(self, layer_crs_choice):
        sources = ([common.FROM_LAYER_CRS] if layer_crs_choice else []) + common.SYSTEM_LABELS
        self.addParameter(QgsProcessingParameterEnum(
            self.SOURCE, "Forrásrendszer / Source system", options=sources, defaultValue=0))
        self.addParameter(QgsProcessingParameterEnum(
            self.TARGET, "Célrendszer / Target system", options=common.SYSTEM_LABELS, defaultValue=4))
        self.addParameter(QgsProcessingParameterEnum(
            self.MERIDIAN, "Gauss-Krüger középmeridián / Gauss-Krüger central meridian",
            options=common.MERIDIAN_LABELS, defaultValue=0))
        self.addParameter(QgsProcessingParameterFile(
            self.COEFFICIENTS, "Együttható-fájlok könyvtára / Coefficient file directory",
            behavior=QgsProcessingParameterFile.Folder, optional=True))

    def initAlgorithm(self, config=None):  # noqa: N802 (QGIS's name)
        self.addParameter(QgsProcessingParameterFeatureSource(
            self.INPUT, "Bemenő réteg / Input layer", [QgsProcessing.TypeVectorAnyGeometry]))
        self.add_system_parameters(True)
        self.addParameter(QgsProcessingParameterEnum(
            self.ON_REFUSED, "Át nem számítható elem / A feature that cannot be converted",
            options=ON_REFUSED, defaultValue=SKIP))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.OUTPUT, "Átszámított réteg / Converted layer"))
        self.addParameter(QgsProcessingParameterFeatureSink(
            self.REFUSED, "Kihagyott elemek / Refused features", QgsProcessing.TypeVector,
            optional=True, createByDefault=False))

    def converter(self, parameters, context, source_crs, layer_crs_choice):
        choice = self.parameterAsEnum(parameters, self.SOURCE, context)
        if layer_crs_choice and choice == 0:
            source = common.system_of_crs(source_crs)
            if source is None:
                shown = source_crs.authid() or source_crs.description()
                raise QgsProcessingException(
                    f"A réteg CRS-e nem magyar rendszer / the layer's CRS ({shown}) "
                    "names no system of the registry: choose the source system")
        else:
            source = common.SYSTEMS[choice - (1 if layer_crs_choice else 0)].name
        target = common.SYSTEMS[self.parameterAsEnum(parameters, self.TARGET, context)].name
        meridian = common.MERIDIANS[self.parameterAsEnum(parameters, self.MERIDIAN, context)]
        coefficients = self.parameterAsFile(parameters, self.COEFFICIENTS, context) or None
        try:
            return meridax.Converter(source, target, coefficients=coefficients, meridian=meridian)
        except (meridax.SetupError, ValueError) as fault:
            raise QgsProcessingException(str(fault)) from fault

    def processAlgorithm(self, parameters, context, feedback):  # noqa: N802 (QGIS's name)
        source = self.parameterAsSource(parameters, self.INPUT, context)
        if source is None:
            raise QgsProcessingException(self.invalidSourceError(parameters, self.INPUT))
        converter = self.converter(parameters, context, source.sourceCrs(), True)
        stop = self.parameterAsEnum(parameters, self.ON_REFUSED, context) == STOP
        has_z = QgsWkbTypes.hasZ(source.wkbType())
        out_z = has_z or converter.target.kind == "geocentric"
        wkb = QgsWkbTypes.addZ(source.wkbType()) if out_z else source.wkbType()
        converted, refused = self.convert(source.getFeatures(), source.featureCount(), converter,
                                          has_z, out_z, stop, feedback)
        return self.write(parameters, context, feedback, source.fields(), wkb,
                          common.crs_of(converter.target, converter.meridian, out_z), converted, refused)

    def convert(self, features, count, converter, has_z, out_z, stop, feedback):
        """The converted features and the refused ones (id, vertex, reason),
        nothing written yet: a cancelled run leaves no output."""
        converted, refused, block, done = [], [], [], 0
        total = max(count, 1)

        def flush():
            for feature, result in zip(block, common.convert_features(converter, block, has_z, out_z)):
                if isinstance(result, tuple):
                    vertex, fault = result
                    reason = common.describe_fault(fault)
                    refused.append((feature.id(), vertex, reason))
                    feedback.reportError(f"elem / feature {feature.id()}: vertex {vertex}: {reason}", fatalError=stop)
                    if stop:
                        raise QgsProcessingException(
                            f"feature {feature.id()}: vertex {vertex}: {reason}")
                    continue
                out = QgsFeature(feature)
                out.setGeometry(result)
                converted.append(out)
            block.clear()

        for feature in features:
            if feedback.isCanceled():
                return None, None
            block.append(QgsFeature(feature))
            if len(block) == common.FEATURES_PER_BLOCK:
                done += len(block)
                flush()
                feedback.setProgress(100.0 * done / total)
        flush()
        return converted, refused

    def write(self, parameters, context, feedback, fields, wkb, crs, converted, refused):
        if converted is None or feedback.isCanceled():
            return {}
        sink, destination = self.parameterAsSink(parameters, self.OUTPUT, context, fields, wkb, crs)
        if sink is None:
            raise QgsProcessingException(self.invalidSinkError(parameters, self.OUTPUT))
        for feature in converted:
            sink.addFeature(feature, QgsFeatureSink.FastInsert)
        results = {self.OUTPUT: destination, "REFUSED_COUNT": len(refused)}
        refused_fields = QgsFields()
        refused_fields.append(QgsField("feature", QVariant.LongLong))
        refused_fields.append(QgsField("vertex", QVariant.Int))
        refused_fields.append(QgsField("reason", QVariant.String))
        table, table_destination = self.parameterAsSink(
            parameters, self.REFUSED, context, refused_fields, QgsWkbTypes.NoGeometry, crs)
        if table is not None:
            for fid, vertex, reason in refused:
                row = QgsFeature(refused_fields)
                row.setAttributes([fid, vertex, reason])
                table.addFeature(row, QgsFeatureSink.FastInsert)
            results[self.REFUSED] = table_destination
        feedback.pushInfo(f"{len(converted)} elem átszámítva / features converted, "
                          f"{len(refused)} kihagyva / refused")
        return results
