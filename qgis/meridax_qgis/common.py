"""What the algorithms share: the registry's systems as dialog choices,
the CRS of a system, and every vertex of a block of features converted
in one call of the Python module meridax."""

import numpy as np
from qgis.core import (
    QgsCoordinateReferenceSystem,
    QgsGeometry,
    QgsPoint,
    QgsProcessingException,
    QgsVertexId,
    QgsWkbTypes,
)

import meridax

# Features a call of the module converts: the progress bar and the
# cancel button are looked at between two blocks.
FEATURES_PER_BLOCK = 512

SYSTEMS = meridax.systems()
SYSTEM_LABELS = [f"{s.number} {s.name}: {s.description}" for s in SYSTEMS]
FROM_LAYER_CRS = "a réteg CRS-éből / from the layer's CRS"
MERIDIANS = [None, 15, 21, 3, 9, 27]
MERIDIAN_LABELS = ["a zónaszámból / from the zone prefix", "15", "21", "3", "9", "27"]

# EPSG codes the layer front end gives the systems the registry has none for.
EXTRA_EPSG = {"BES": 3819, "XYZ": 4978}
# ETRS89 with heights.
ETRS89_WITH_HEIGHTS = 4937
# The mark of the module's engineering CRS naming a system without a definition.
OWN_CRS_MARK = "meridax system "
# SZT, HER, HKR, HDR and KST: the layer front end's definition, by system.
OWN_CRS_WKT = {s.name: d.wkt for s in SYSTEMS if (d := meridax.crs_definition(s)).wkt is not None}
# The systems of those definitions by the name each gives its CRS.
OWN_CRS_NAMES = {QgsCoordinateReferenceSystem.fromWkt(wkt).description(): s.number
                 for s in SYSTEMS if (wkt := OWN_CRS_WKT.get(s.name))}


def system_of_crs(crs):
    """The registry's system of a layer's CRS, or None where none maps."""
    authid = crs.authid()
    if authid.startswith("EPSG:"):
        code = int(authid[len("EPSG:"):])
        for name, extra in EXTRA_EPSG.items():
            if code == extra:
                return name
        if code == ETRS89_WITH_HEIGHTS:
            return "ETRS89"
        for s in SYSTEMS:
            if s.epsg == code or code in s.epsg_by_meridian.values():
                return code
        return None
    description = crs.description() or ""
    if description in OWN_CRS_NAMES:
        return OWN_CRS_NAMES[description]
    if OWN_CRS_MARK in description:
        return int(description.split(OWN_CRS_MARK)[1].split(",")[0].split()[0])
    return None


def crs_of(system, meridian, with_heights):
    """The CRS of converted features: the EPSG code where one exists, the
    layer front end's definition for SZT, HER, HKR, HDR and KST, else the
    module's engineering CRS that names the system."""
    info = next(s for s in SYSTEMS if s.name == system.name)
    code = info.epsg or EXTRA_EPSG.get(info.name) or info.epsg_by_meridian.get(meridian)
    if info.name == "ETRS89" and with_heights:
        code = ETRS89_WITH_HEIGHTS
    if code:
        return QgsCoordinateReferenceSystem(f"EPSG:{code}")
    if info.name in OWN_CRS_WKT:
        return QgsCoordinateReferenceSystem.fromWkt(OWN_CRS_WKT[info.name])
    from meridax.geopandas import crs_of as module_crs

    return QgsCoordinateReferenceSystem.fromWkt(module_crs(info.name, meridian).to_wkt())


def to_module_axes(kind, x, y, z):
    """A vertex's x, y, z in the module's axis order: plane Y X, latitude
    longitude, geocentric X Y Z (x the plane Y or the longitude)."""
    if kind == "ellipsoidal":
        return y, x, z
    return x, y, z


def from_module_axes(kind, row):
    if kind == "ellipsoidal":
        return row[1], row[0]
    return row[0], row[1]


def geometry_vertices(geometry):
    """The vertices of a geometry as (x, y, z) and their vertex ids, in
    the order of the geometry's parts and rings."""
    ids, points = [], []
    abstract = geometry.constGet()
    if abstract is None:
        return ids, points
    vid = QgsVertexId()
    while True:
        found, point = abstract.nextVertex(vid)
        if not found:
            break
        ids.append(QgsVertexId(vid.part, vid.ring, vid.vertex))
        points.append((point.x(), point.y(), point.z()))
    return ids, points


def describe_fault(number):
    return meridax.Fault(int(number)).description


def convert_features(converter, features, has_z, out_z):
    """Converts the vertices of a block of features in one call; returns,
    for each feature, its converted geometry or (vertex, fault) of its
    first refused vertex."""
    source_kind = converter.source.kind
    target_kind = converter.target.kind
    per_feature = []
    rows = []
    for feature in features:
        geometry = feature.geometry()
        ids, points = geometry_vertices(geometry)
        per_feature.append((geometry, ids, len(rows)))
        for x, y, z in points:
            rows.append(to_module_axes(source_kind, x, y, z if has_z else 0.0))
    columns = 3 if has_z or source_kind == "geocentric" else 2
    if source_kind == "geocentric" and not has_z:
        raise QgsProcessingException("XYZ: a layer with Z values / geocentric points need their Z")
    array = np.array(rows, dtype=np.float64).reshape(-1, 3)[:, :columns]
    results, faults = converter.convert(array) if len(array) else (np.empty((0, 3)), np.empty(0, np.uint8))
    converted = []
    for geometry, ids, first in per_feature:
        block = slice(first, first + len(ids))
        refused = [k for k, f in enumerate(faults[block]) if f != meridax.Fault.NONE
                   and (f != meridax.Fault.NO_GEOID_HEIGHT or out_z)]
        if refused:
            k = refused[0]
            converted.append((k + 1, int(faults[first + k])))
            continue
        new = QgsGeometry(geometry)
        if out_z and not QgsWkbTypes.hasZ(new.wkbType()):
            new.get().addZValue(0.0)
        abstract = new.get()
        for k, vid in enumerate(ids):
            row = results[first + k]
            x, y = from_module_axes(target_kind, row)
            old = abstract.vertexAt(vid)
            point = QgsPoint(x, y)
            if out_z:
                point.addZValue(row[2])
            if QgsWkbTypes.hasM(new.wkbType()):
                point.addMValue(old.m())
            abstract.moveVertex(vid, point)
        converted.append(new)
    return converted
