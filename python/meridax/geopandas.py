"""GeoDataFrames through meridax: every vertex of every geometry (points,
lines, polygons with their holes, multi-parts, collections, Z values)
converted in one call into the library, and a new frame returned with the
target's CRS.

Geometries hold x, y the GIS way round: the plane systems' x is their Y
(the first coordinate of the point files), y their X; for latitude and
longitude x is the longitude.  A Z value is the height (geocentric: Z).
"""

from __future__ import annotations

import warnings
from typing import Optional

import numpy as np
import pandas as pd
import pyproj
import shapely.geometry as sg

from . import Converter, Fault, _FAULT_TEXT, crs_definition
from ._systems import SystemInfo, SystemLike, resolve, systems

__all__ = ["RefusedFeatures", "crs_of", "to_system"]

# The engineering CRS of a system without an EPSG code: its name tells it.
_NO_EPSG_WKT = (
    'ENGCRS["{name}: {description} (meridax system {number}, no EPSG code)",'
    'EDATUM["meridax {name}"],CS[Cartesian,{dimension}],{axes}]'
)
_AXIS_WKT = 'AXIS["{label}",{direction},ORDER[{order}],LENGTHUNIT["{unit}",{factor}]]'
_UNITS = {"metres": ("metre", 1), "degrees": ("degree", 0.0174532925199433)}
_DIRECTIONS = {"Y": "east", "X": "north", "latitude": "north", "longitude": "east", "Z": "up"}


class RefusedFeatures(ValueError):
    """Features with a vertex the conversion refused; ``refused`` is a
    DataFrame of them: feature (the frame's index), vertex, fault, reason."""

    def __init__(self, refused: pd.DataFrame):
        first = refused.iloc[0]
        super().__init__(
            f"{len(refused)} features with a refused vertex; the first, {first.feature!r}: {first.reason}"
        )
        self.refused = refused


def crs_of(system: SystemLike, meridian: Optional[int] = None) -> pyproj.CRS:
    """The CRS of a system: its EPSG code, the zone's for Gauss-Krüger with
    a meridian, for SZT, HER, HKR, HDR and KST the layer front end's
    definition (``meridax.crs_definition``), else an engineering CRS whose
    name says that the system has no EPSG code."""
    info, implied = resolve(system)
    meridian = meridian or implied
    if info.epsg is not None:
        return pyproj.CRS.from_epsg(info.epsg)
    if meridian in info.epsg_by_meridian:
        return pyproj.CRS.from_epsg(info.epsg_by_meridian[meridian])
    own = crs_definition(info).wkt
    if own is not None:
        return pyproj.CRS.from_wkt(own)
    unit, factor = _UNITS.get(info.units, ("metre", 1))
    axes = _gis_axes(info)
    wkt = _NO_EPSG_WKT.format(
        name=info.name,
        description=info.description,
        number=info.number,
        dimension=len(axes),
        axes=",".join(
            _AXIS_WKT.format(label=a, direction=_DIRECTIONS.get(a, "unknown"), order=k + 1, unit=unit, factor=factor)
            for k, a in enumerate(axes)
        ),
    )
    return pyproj.CRS.from_wkt(wkt)


def _gis_axes(info: SystemInfo) -> tuple:
    return tuple(reversed(info.axes)) if info.kind == "ellipsoidal" else info.axes


def _source_of(gdf, source: Optional[SystemLike]) -> SystemLike:
    if source is not None:
        return source
    code = gdf.crs.to_epsg() if gdf.crs is not None else None
    if code is None and gdf.crs is not None:
        code = _own_crs_names().get(gdf.crs.name)
    if code is None:
        raise ValueError("source: the frame's CRS has no EPSG code of a meridax system; name the source")
    return code


# The systems with a definition of their own, by the name it gives the CRS.
def _own_crs_names() -> dict:
    return {pyproj.CRS.from_wkt(d.wkt).name: s.number for s in systems() if (d := crs_definition(s)).wkt is not None}


# Every coordinate sequence of a geometry in order: exterior before the
# holes, the parts of a multi-part and of a collection in theirs.
def _sequences(geometry):
    if geometry is None or geometry.is_empty:
        return
    if isinstance(geometry, sg.Polygon):
        yield geometry.exterior.coords
        for ring in geometry.interiors:
            yield ring.coords
    elif hasattr(geometry, "geoms"):
        for part in geometry.geoms:
            yield from _sequences(part)
    else:
        yield geometry.coords


def _rebuild(geometry, take):
    if geometry is None or geometry.is_empty:
        return geometry
    if isinstance(geometry, sg.Polygon):
        shell = take()
        return sg.Polygon(shell, [take() for _ in geometry.interiors])
    if isinstance(geometry, sg.MultiPolygon):
        return sg.MultiPolygon([_rebuild(p, take) for p in geometry.geoms])
    if isinstance(geometry, sg.GeometryCollection) and not isinstance(
        geometry, (sg.MultiPoint, sg.MultiLineString)
    ):
        return sg.GeometryCollection([_rebuild(p, take) for p in geometry.geoms])
    if isinstance(geometry, sg.MultiPoint):
        return sg.MultiPoint([tuple(take()[0]) for _ in geometry.geoms])
    if isinstance(geometry, sg.MultiLineString):
        return sg.MultiLineString([take() for _ in geometry.geoms])
    return type(geometry)(take())


def to_system(
    gdf,
    target: SystemLike,
    source: Optional[SystemLike] = None,
    *,
    errors: str = "raise",
    **options,
):
    """A new GeoDataFrame with every vertex converted to `target`.

    source: the frame's system; by default the one its CRS's EPSG code
    names (EOV 23700, WGS 4326, ETRS89 4258, IUG 4237, KRA 4284, GAK 28403
    and 28404).  options: those of meridax.Converter (meridian,
    coefficients, grids, data, check_area).  A feature with a vertex that
    is refused (outside the country, outside the grid ...) is reported:
    errors='raise' raises RefusedFeatures; errors='drop' leaves it out,
    warns, and lists it in the result's attrs['meridax_refused'] (feature,
    vertex, fault, reason).  Z values are kept as heights (converted where
    the route changes them); 2-D geometries stay 2-D.
    """
    if errors not in ("raise", "drop"):
        raise ValueError("errors: 'raise' or 'drop'")
    import geopandas

    geometries = list(gdf.geometry)
    sequences = [np.asarray(seq, dtype=np.float64).reshape(len(seq), -1) for g in geometries for seq in _sequences(g)]
    sequences = [s if s.size else np.empty((0, 2)) for s in sequences]
    three_d = any(s.shape[1] == 3 for s in sequences)
    width = 3 if three_d else 2
    padded = [s if s.shape[1] == width else np.column_stack([s, np.zeros(len(s))]) for s in sequences]
    vertices = np.concatenate(padded) if padded else np.empty((0, width))
    options.setdefault("heights", three_d)
    converter = Converter(_source_of(gdf, source), target, **options)

    # meridax's axis order: latitude before longitude.
    if converter.source.kind == "ellipsoidal":
        vertices[:, [0, 1]] = vertices[:, [1, 0]]
    converted, faults = converter.convert(vertices)
    if converter.target.kind == "ellipsoidal":
        converted[:, [0, 1]] = converted[:, [1, 0]]

    counts = [sum(len(s) for s in _sequences(g)) for g in geometries]
    owners = np.repeat(np.arange(len(geometries)), counts)
    first = np.concatenate([[0], np.cumsum(counts)[:-1]]).astype(int) if counts else np.empty(0, dtype=int)
    refused_rows = []
    seen = set()
    for at in np.flatnonzero(faults != Fault.NONE):
        owner = int(owners[at])
        if owner in seen:
            continue
        seen.add(owner)
        fault = Fault(int(faults[at]))
        refused_rows.append(
            {"feature": gdf.index[owner], "vertex": int(at - first[owner]), "fault": fault.name, "reason": _FAULT_TEXT[fault]}
        )
    refused = pd.DataFrame(refused_rows, columns=["feature", "vertex", "fault", "reason"])
    if len(refused) and errors == "raise":
        raise RefusedFeatures(refused)

    # The converted vertices back into geometries of the same shapes, in
    # the order they were taken out; a 2-D geometry stays 2-D.
    ends = np.cumsum([len(s) for s in sequences]).astype(int)
    slices = iter(zip(np.concatenate([[0], ends[:-1]]).astype(int) if len(ends) else [], ends))
    geocentric = converter.target.kind == "geocentric"
    rebuilt = []
    for owner, g in enumerate(geometries):
        columns = 3 if geocentric or (g is not None and g.has_z) else 2

        def take(columns=columns):
            begin, end = next(slices)
            return [tuple(row) for row in converted[begin:end, :columns]]

        if owner in seen:
            for _ in _sequences(g):
                next(slices)
            rebuilt.append(None)
        else:
            rebuilt.append(_rebuild(g, take))
    keep = np.ones(len(geometries), dtype=bool)
    keep[sorted(seen)] = False
    result = geopandas.GeoDataFrame(
        gdf.drop(columns=gdf.geometry.name).iloc[keep].copy(),
        geometry=geopandas.GeoSeries([r for r, k in zip(rebuilt, keep) if k], index=gdf.index[keep]),
        crs=crs_of(converter.target, converter.meridian),
    )
    result = result.rename_geometry(gdf.geometry.name) if gdf.geometry.name != "geometry" else result
    if len(refused):
        warnings.warn(f"{len(refused)} features with a refused vertex left out", stacklevel=2)
    result.attrs["meridax_refused"] = refused
    return result
