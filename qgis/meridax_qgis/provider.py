"""The Processing provider "Hungarian coordinate systems"."""

from qgis.core import QgsProcessingProvider

from .check_area import CheckFitArea
from .convert_layer import ConvertLayer
from .convert_table import ConvertTable
from .fit import FitPolynomial
from .fit_layer import FitPolynomialFromLayer


class MeridaxProvider(QgsProcessingProvider):
    def id(self):
        return "meridax"

    def name(self):
        return "Magyar koordináta-rendszerek / Hungarian coordinate systems"

    def longName(self):  # noqa: N802 (QGIS's name)
        return self.name()

    def loadAlgorithms(self):  # noqa: N802 (QGIS's name)
        for algorithm in (ConvertLayer(), ConvertTable(), FitPolynomial(), FitPolynomialFromLayer(), CheckFitArea()):
            self.addAlgorithm(algorithm)
