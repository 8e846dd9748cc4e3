"""Coordinates of Hungary's maps in Python: the meridax library's
conversions of numpy arrays between the twelve systems of the meridax
menu and ETRS89 (through the national correction grid), and koefax's fit
of the conformal polynomials from common points.

    >>> import numpy as np, meridax
    >>> to_eov = meridax.Converter("WGS", "EOV")
    >>> eov, faults = to_eov.convert(np.array([[47.4977, 19.0402, 152.3]]))

Systems are named by their short names (any case), menu numbers 1..13 or
EPSG codes (see ``meridax.systems()``); arrays hold the points in the
system's axis order, one point a row.  Every number comes from the C++
library, bit for bit the numbers of the meridax filter.  The coefficient
and grid files are looked for in the current directory, then
$MERIDAX_COEFFICIENTS, then the package's own data folder.

``meridax.geopandas`` converts GeoDataFrames, ``meridax.dask`` dask arrays.
"""

from __future__ import annotations

import enum
import os
from typing import NamedTuple, Optional, Sequence, Union

import numpy as np

from . import _meridax
from ._systems import SystemInfo, SystemLike, resolve, systems

__all__ = [
    "Converter",
    "Fault",
    "Fit",
    "FitDirection",
    "CrsDefinition",
    "SetupError",
    "SystemInfo",
    "crs_definition",
    "data_directory",
    "degrees_from_dms",
    "fit",
    "koefax",
    "outside_fit_area",
    "read_common_points",
    "systems",
    "version",
]

__version__ = _meridax._version().split()[-1]

Fault = enum.IntEnum("Fault", [(name, number) for name, number, _ in _meridax._faults()], module=__name__)
Fault.__doc__ = """What became of one point of a conversion (the faults array holds these numbers).

NONE converted; OUTSIDE outside Hungary in the source system and
SWAPPED_AXES inside only with its first two coordinates exchanged (both
not converted, as the filter refuses them); NO_ZONE, OTHER_ZONE the
Gauss-Krüger zone; NOT_FINITE a result that is no finite number;
OUTSIDE_GRID, NO_GRID_DATA, NO_CONVERGENCE refused by the correction grid;
NO_GEOID_HEIGHT the position converted, the height NaN (outside the geoid);
OUTSIDE_ZONE a Gauss-Krüger target easting outside its zone of the given
meridian.  Every refused point holds NaN."""
_FAULT_TEXT = {number: text for _, number, text in _meridax._faults()}
Fault.description = property(lambda self: _FAULT_TEXT[int(self)])
FitDirection = _meridax.FitDirection


def version() -> str:
    """The library's version, 'meridax 4.03'."""
    return _meridax._version()


def data_directory() -> str:
    """The package's data folder, the last place the coefficient and grid
    files are looked for."""
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")


class CrsDefinition(NamedTuple):
    """The CRS of a system: its EPSG code where it has one, else for SZT,
    HER, HKR, HDR and KST the WKT text of the definition the layer front end
    writes (on HD1909, named after the system)."""

    epsg: Optional[int]
    wkt: Optional[str]

    @property
    def text(self) -> Optional[str]:
        """'EPSG:23700' or the WKT; None for a system with neither."""
        return f"EPSG:{self.epsg}" if self.epsg is not None else self.wkt


def crs_definition(system: SystemLike, meridian: Optional[int] = None) -> CrsDefinition:
    """The CRS of a system (Gauss-Krüger: of the zone of ``meridian``):
    ``crs_definition("EOV")`` is ``CrsDefinition(epsg=23700, wkt=None)``,
    ``crs_definition("HER").wkt`` a projected CRS of Hotine's oblique
    Mercator that GDAL, PROJ, pyproj and QGIS read."""
    info, implied = resolve(system)
    meridian = meridian or implied
    code = info.epsg if info.epsg is not None else info.epsg_by_meridian.get(meridian)
    wkt = _meridax._own_crs_wkt(info.number) or None
    return CrsDefinition(code, None if code is not None else wkt)


def degrees_from_dms(degrees: int, minutes: int, seconds: float) -> float:
    """An angle 47-30-23.7654 in decimal degrees as meridax reads the point
    files: the seconds in single precision."""
    return _meridax._degrees_from_dms(degrees, minutes, seconds)


class SetupError(Exception):
    """A converter could not be made.  ``kind`` names the fault
    (same_system, bad_meridian, missing_coefficient_file,
    damaged_coefficient_file, missing_grid_file, damaged_grid_file ...),
    ``file`` the data file concerned, ``searched`` the directories a missing
    file was looked for in."""

    def __init__(self, kind: str, file: str, searched: Sequence[str], message: str):
        super().__init__(message)
        self.kind = kind
        self.file = file
        self.searched = list(searched)


def _as_path(path: Optional[Union[str, os.PathLike]]) -> Optional[str]:
    return None if path is None else os.fspath(path)


class Converter:
    """Converts points from one system to another through the meridax library.

    Converter(source, target, *, coefficients=None, grids=None, data=None,
              meridian=None, heights=None, check_area=True)

    source, target: a short name (any case), a menu number 1..13 or an EPSG
        code (23700, 'EPSG:23700'; 28403 and 28404 are the Gauss-Krüger
        zones and set the meridian).
    coefficients: the directory the .POL coefficient files are read from,
        alone; grids: the same for the correction grid and geoid; data: the
        directory searched last (default: the package's data folder).
    meridian: the Gauss-Krüger central meridian (15 or 21; also 3, 9, 27);
        None takes a source point's zone from its Y prefix and puts a
        target point into the zone it falls in.
    heights: whether the results have a height column: None as the points
        given, True always (points without a height take 0), False never.
        An XYZ target always has its Z.
    check_area: refuse points outside Hungary in the source system, as the
        filter does (Fault.OUTSIDE, Fault.SWAPPED_AXES).

    A converter never changes once made: many threads may convert with one
    converter at once.  Raises SetupError when a data file is missing or
    damaged, or the systems are one.
    """

    def __init__(
        self,
        source: SystemLike,
        target: SystemLike,
        *,
        coefficients: Optional[Union[str, os.PathLike]] = None,
        grids: Optional[Union[str, os.PathLike]] = None,
        data: Optional[Union[str, os.PathLike]] = None,
        meridian: Optional[int] = None,
        heights: Optional[bool] = None,
        check_area: bool = True,
    ):
        self.source, from_meridian = resolve(source)
        self.target, to_meridian = resolve(target)
        implied = from_meridian or to_meridian
        if meridian is not None and implied is not None and meridian != implied:
            raise ValueError(f"meridian {meridian} is not that of the EPSG code's zone ({implied})")
        self.meridian: Optional[int] = meridian if meridian is not None else implied
        self.heights = heights
        self.check_area = bool(check_area)
        made = _meridax._create(
            self.source.number,
            self.target.number,
            self.meridian or 0,
            _as_path(coefficients),
            _as_path(grids),
            _as_path(data) if data is not None else data_directory(),
        )
        if isinstance(made, tuple):
            raise SetupError(*made)
        self._converter = made

    @property
    def polynomial_used(self) -> bool:
        """The route evaluates a coefficient file's polynomial."""
        return self._converter.polynomial_used

    @property
    def grid_used(self) -> bool:
        """The route goes through the national correction grid and geoid."""
        return self._converter.grid_used

    @property
    def target_epsg(self) -> Optional[int]:
        """The EPSG code of the results, None where the target has none (a
        Gauss-Krüger target without a meridian has one a zone)."""
        if self.target.epsg is not None:
            return self.target.epsg
        return self.target.epsg_by_meridian.get(self.meridian) if self.meridian else None

    def __repr__(self) -> str:
        return f"meridax.Converter({self.source.name!r}, {self.target.name!r})"

    def _output_columns(self, given: int) -> int:
        if self.target.kind == "geocentric" or self.heights is True:
            return 3
        if self.heights is False:
            return 2
        return given

    def convert(self, points, second=None, third=None, *, threads: Optional[int] = None):
        """Converts points; returns (results, faults).

        points: an (N, 2) or (N, 3) array in the source's axis order (plane
        Y X, latitude longitude in degrees, geocentric X Y Z), with the
        height or Z third; or three (two) 1-D arrays, one a coordinate,
        which give back a tuple of 1-D arrays.  A new float64 array comes
        back in the target's axis order, and a uint8 array of Fault numbers;
        refused points hold NaN.  One call into the library for the whole
        array, the interpreter's lock released; threads: how many threads
        share a long array (default: every core; each point is converted on
        one of them, the numbers the same whatever the count).
        """
        if threads is not None and threads < 1:
            raise ValueError("threads: at least 1")
        single = False
        if second is None:
            array = np.asarray(points, dtype=np.float64)
            if array.ndim == 1:
                single, array = True, array.reshape(1, -1)
            if array.ndim != 2 or array.shape[1] not in (2, 3):
                raise ValueError(f"points: an (N, 2) or (N, 3) array, not of shape {np.shape(points)}")
            inputs = [array[:, c] for c in range(array.shape[1])]
        else:
            inputs = [np.asarray(c, dtype=np.float64) for c in (points, second, third) if c is not None]
            if any(c.ndim != 1 or c.shape != inputs[0].shape for c in inputs):
                raise ValueError("coordinate arrays: 1-D, all of one length")
        if self.source.kind == "geocentric" and len(inputs) != 3:
            raise ValueError("geocentric points have three coordinates, X Y Z")
        count = inputs[0].shape[0]
        columns = self._output_columns(len(inputs))
        faults = np.empty(count, dtype=np.uint8)
        if second is None:
            result = np.empty((count, columns), dtype=np.float64)
            outputs = [result[:, c] for c in range(columns)]
        else:
            outputs = [np.empty(count, dtype=np.float64) for _ in range(columns)]
            result = tuple(outputs)
        self._converter.convert(inputs, outputs, faults, self.check_area, threads or 0)
        if single:
            return result[0], Fault(int(faults[0]))
        return result, faults


class Fit:
    """koefax's fit of one pair: both directions, as ``koefax --pair`` fits
    them, bit for bit.

    pair: 1 EOV-SZT, 2 EOV-GAK, 3 EOV-WGS.  directions: (EOV -> second,
    second -> EOV), each a FitDirection with its coefficients (centroid, a,
    b), mean error, residuals, redundancies, standardized and left-out
    residuals and point test.  write(path) writes the coefficient file.
    """

    def __init__(self, fitted, names: list[str]):
        self._fit = fitted
        self.names = names

    pair = property(lambda self: self._fit.pair, doc="1 EOV-SZT, 2 EOV-GAK, 3 EOV-WGS.")
    degree = property(lambda self: self._fit.degree, doc="The polynomial's degree N.")
    directions = property(lambda self: self._fit.directions, doc="(EOV -> second system, second system -> EOV).")
    gross_error_points = property(
        lambda self: self._fit.gross_error_points,
        doc="Common points failing the documentation's gross-error test in either direction.",
    )
    coefficient_file = property(
        lambda self: self._fit.coefficient_file, doc="The name meridax reads: EOV_SZT.POL, EOV_GAK.POL or EOV_WGS.POL."
    )

    @property
    def mean_errors(self) -> tuple:
        """(M1, M2): the mean errors of both directions in metres (None when unknown)."""
        return tuple(d.mean_error for d in self.directions)

    def write(self, path: Union[str, os.PathLike]) -> str:
        """Writes the coefficient file, replaced whole or not at all; a
        directory gets the pair's file name.  Returns the file's path."""
        path = os.fspath(path)
        if os.path.isdir(path):
            path = os.path.join(path, self.coefficient_file)
        self._fit.write(path)
        return path

    def __repr__(self) -> str:
        return f"<meridax.Fit pair {self.pair} degree {self.degree} points {len(self.names)} M={self.mean_errors}>"


_PAIRS = {"SZT": 1, "EOV-SZT": 1, "GAK": 2, "EOV-GAK": 2, "WGS": 3, "EOV-WGS": 3}


def _pair_number(pair: Union[int, str]) -> int:
    if isinstance(pair, str):
        if pair.strip().upper() not in _PAIRS:
            raise ValueError(f"{pair!r}: the pair is 1 (EOV-SZT), 2 (EOV-GAK) or 3 (EOV-WGS)")
        return _PAIRS[pair.strip().upper()]
    return int(pair)


def read_common_points(pair: Union[int, str], path: Union[str, os.PathLike]):
    """A common-point file read as koefax reads it: (degree, names, points),
    points (n, 4): EOV Y, X and the second system's pair (pair 3: WGS-84
    latitude and longitude in decimal degrees).  Names keep each byte as
    one character (latin-1)."""
    degree, names, points, further = _meridax._read_common_points(_pair_number(pair), os.fspath(path))
    if further:
        import warnings

        warnings.warn(f"{os.fspath(path)}: {further} further lines beyond the header's count are not read", stacklevel=2)
    return degree, names, points


def fit(pair: Union[int, str], common_points, degree: Optional[int] = None, *, names: Optional[Sequence[str]] = None) -> Fit:
    """Fits the conformal polynomials of a pair in both directions, as
    ``koefax --pair`` does, bit for bit.

    pair: 1 or 'SZT' (EOV-SZT), 2 or 'GAK' (EOV-Gauss-Krüger), 3 or 'WGS'.
    common_points: a common-point file (its header gives the degree), or an
        (n, 4) array: EOV Y, X, then the second system's Y, X (GAK with its
        zone number), or for WGS-84 latitude, longitude in decimal degrees;
        degree then given.
    Raises ValueError when the points or the degree are refused, or the
    fit cannot be trusted (singular).
    """
    number = _pair_number(pair)
    if isinstance(common_points, (str, os.PathLike)):
        header_degree, read_names, points = read_common_points(number, common_points)
        if degree is not None and degree != header_degree:
            raise ValueError(f"the file's header gives degree {header_degree}")
        degree = header_degree
        names = read_names if names is None else names
    else:
        points = np.ascontiguousarray(common_points, dtype=np.float64)
        if degree is None:
            raise ValueError("degree: needed with an array of common points")
    names = [str(n) for n in names] if names is not None else [f"P{i + 1}" for i in range(len(points))]
    encoded = [n.encode("latin-1", "replace") for n in names]
    return Fit(_meridax._fit(number, points, encoded, int(degree)), list(names))


def outside_fit_area(source: SystemLike, target: SystemLike, points, *,
                     coefficients: Optional[Union[str, os.PathLike]] = None,
                     data: Optional[Union[str, os.PathLike]] = None,
                     meridian: Optional[int] = None):
    """The points outside the area a coefficient file of the route from
    source to target was fitted for (the area file koefax leaves beside
    it, EOV_WGS.POL.area).

    points: an (N, 2) or (N, 3) array in the source's axis order.  Returns
    None when no coefficient file of the route has an area file, else
    (outside, unusable): outside a list of (index, coefficient file,
    metres from the area in EOV), a point once for each area it leaves;
    unusable a list of (area file, why it is not used).  The coefficient
    files are found as the Converter finds them.
    """
    source_info, from_meridian = resolve(source)
    target_info, to_meridian = resolve(target)
    array = np.asarray(points, dtype=np.float64)
    if array.ndim != 2 or array.shape[1] not in (2, 3):
        raise ValueError(f"points: an (N, 2) or (N, 3) array, not of shape {np.shape(points)}")
    return _meridax._outside_fit_area(
        source_info.number,
        target_info.number,
        meridian or from_meridian or to_meridian or 0,
        _as_path(coefficients),
        _as_path(data) if data is not None else data_directory(),
        array,
    )


def koefax(arguments: Sequence[Union[str, os.PathLike]]) -> int:
    """koefax's command line run in this process, ``koefax --pair 3
    points.txt --doc fit.doc --coefficients DIR --report report.txt``: the
    same files byte for byte as the program writes, its summary line on
    the standard output and its faults on the error output.  Returns
    koefax's exit status (0 written, 3 nothing written, 1 a fault, 2 a
    command line that cannot be run)."""
    if not arguments:
        raise ValueError("koefax: at least one argument")
    return _meridax._koefax([os.fspath(a) for a in arguments])
