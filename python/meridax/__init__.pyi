import enum
import os
from typing import NamedTuple, Optional, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

SystemLike = Union[str, int, "SystemInfo"]
PathLike = Union[str, os.PathLike[str]]

__version__: str

class SystemInfo(NamedTuple):
    number: int
    name: str
    kind: str
    description: str
    axes: tuple[str, ...]
    units: str
    epsg: Optional[int]
    epsg_by_meridian: dict[int, int]
    in_menu: bool

class Fault(enum.IntEnum):
    NONE = 0
    OUTSIDE = 1
    SWAPPED_AXES = 2
    NO_ZONE = 3
    OTHER_ZONE = 4
    NOT_FINITE = 5
    OUTSIDE_GRID = 6
    NO_GRID_DATA = 7
    NO_CONVERGENCE = 8
    NO_GEOID_HEIGHT = 9
    OUTSIDE_ZONE = 10
    @property
    def description(self) -> str: ...

class SetupError(Exception):
    kind: str
    file: str
    searched: list[str]
    def __init__(self, kind: str, file: str, searched: Sequence[str], message: str) -> None: ...

class CrsDefinition(NamedTuple):
    epsg: Optional[int]
    wkt: Optional[str]
    @property
    def text(self) -> Optional[str]: ...

def crs_definition(system: SystemLike, meridian: Optional[int] = ...) -> CrsDefinition: ...
def systems() -> list[SystemInfo]: ...
def version() -> str: ...
def data_directory() -> str: ...
def degrees_from_dms(degrees: int, minutes: int, seconds: float) -> float: ...

class Converter:
    source: SystemInfo
    target: SystemInfo
    meridian: Optional[int]
    heights: Optional[bool]
    check_area: bool
    def __init__(
        self,
        source: SystemLike,
        target: SystemLike,
        *,
        coefficients: Optional[PathLike] = ...,
        grids: Optional[PathLike] = ...,
        data: Optional[PathLike] = ...,
        meridian: Optional[int] = ...,
        heights: Optional[bool] = ...,
        check_area: bool = ...,
    ) -> None: ...
    @property
    def polynomial_used(self) -> bool: ...
    @property
    def grid_used(self) -> bool: ...
    @property
    def target_epsg(self) -> Optional[int]: ...
    @overload
    def convert(
        self, points: npt.ArrayLike, *, threads: Optional[int] = ...
    ) -> tuple[npt.NDArray[np.float64], npt.NDArray[np.uint8]]: ...
    @overload
    def convert(
        self,
        points: npt.ArrayLike,
        second: npt.ArrayLike,
        third: Optional[npt.ArrayLike] = ...,
        *,
        threads: Optional[int] = ...,
    ) -> tuple[tuple[npt.NDArray[np.float64], ...], npt.NDArray[np.uint8]]: ...

class FitDirection:
    @property
    def label(self) -> str: ...
    @property
    def terms(self) -> int: ...
    @property
    def centroid(self) -> tuple[float, float]: ...
    @property
    def a(self) -> npt.NDArray[np.float64]: ...
    @property
    def b(self) -> npt.NDArray[np.float64]: ...
    @property
    def mean_error(self) -> Optional[float]: ...
    @property
    def observations(self) -> int: ...
    @property
    def unknowns(self) -> int: ...
    @property
    def degrees_of_freedom(self) -> int: ...
    @property
    def residuals(self) -> npt.NDArray[np.float64]: ...
    @property
    def redundancy(self) -> npt.NDArray[np.float64]: ...
    @property
    def standardized(self) -> npt.NDArray[np.float64]: ...
    @property
    def left_out(self) -> npt.NDArray[np.float64]: ...
    @property
    def test_value(self) -> npt.NDArray[np.float64]: ...
    @property
    def probability(self) -> npt.NDArray[np.float64]: ...
    @property
    def flagged(self) -> npt.NDArray[np.bool_]: ...
    @property
    def gross_errors(self) -> npt.NDArray[np.bool_]: ...
    @property
    def test_bound(self) -> Optional[float]: ...
    @property
    def left_out_rms(self) -> Optional[float]: ...
    @property
    def worst_residual(self) -> tuple[float, int]: ...
    @property
    def worst_left_out(self) -> tuple[float, int]: ...
    @property
    def flagged_points(self) -> int: ...

class Fit:
    names: list[str]
    @property
    def pair(self) -> int: ...
    @property
    def degree(self) -> int: ...
    @property
    def directions(self) -> tuple[FitDirection, FitDirection]: ...
    @property
    def gross_error_points(self) -> int: ...
    @property
    def coefficient_file(self) -> str: ...
    @property
    def mean_errors(self) -> tuple[Optional[float], Optional[float]]: ...
    def write(self, path: PathLike) -> str: ...

def read_common_points(
    pair: Union[int, str], path: PathLike
) -> tuple[int, list[str], npt.NDArray[np.float64]]: ...
def fit(
    pair: Union[int, str],
    common_points: Union[PathLike, npt.ArrayLike],
    degree: Optional[int] = ...,
    *,
    names: Optional[Sequence[str]] = ...,
) -> Fit: ...
def outside_fit_area(
    source: SystemLike,
    target: SystemLike,
    points: npt.ArrayLike,
    *,
    coefficients: Optional[PathLike] = ...,
    data: Optional[PathLike] = ...,
    meridian: Optional[int] = ...,
) -> Optional[tuple[list[tuple[int, str, float]], list[tuple[str, str]]]]: ...
def koefax(arguments: Sequence[PathLike]) -> int: ...
