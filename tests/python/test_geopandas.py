"""GeoDataFrames of every geometry kind through meridax.geopandas, each
vertex against the C++ library."""

import warnings

import geopandas
import numpy as np
import pytest
import shapely.geometry as sg

import meridax
import meridax.geopandas as mg
from conftest import library_convert

A, B, C, D = (650000.0, 240000.0), (651000.0, 240500.0), (652000.0, 239000.0), (650500.0, 239500.0)
HOLE = [(650900.0, 239900.0), (651100.0, 239900.0), (651000.0, 240100.0)]
OUTSIDE = (10.0, 10.0)


def z(points, height=100.0):
    return [(x, y, height + k) for k, (x, y) in enumerate(points)]


GEOMETRIES = {
    "point": sg.Point(A),
    "point z": sg.Point(*A, 152.3),
    "line": sg.LineString([A, B, C]),
    "line z": sg.LineString(z([A, B, C])),
    "polygon with a hole": sg.Polygon([A, B, C, D], [HOLE]),
    "polygon z": sg.Polygon(z([A, B, C])),
    "multipoint": sg.MultiPoint([A, C]),
    "multiline": sg.MultiLineString([[A, B], [C, D]]),
    "multipolygon": sg.MultiPolygon([sg.Polygon([A, B, C]), sg.Polygon([C, D, A], [HOLE])]),
    "collection": sg.GeometryCollection([sg.Point(D), sg.LineString([A, C])]),
}


def frame(geometries, crs=23700):
    return geopandas.GeoDataFrame({"name": list(geometries)}, geometry=list(geometries.values()), crs=crs)


def vertices(geometry):
    return np.array([c for seq in mg._sequences(geometry) for c in seq])


@pytest.mark.parametrize("target,epsg", [("WGS", 4326), ("ETRS89", 4258), ("IUG", 4237)])
def test_every_vertex_of_every_kind_is_the_librarys(target, epsg):
    converted = mg.to_system(frame(GEOMETRIES), target)
    assert converted.crs.to_epsg() == epsg
    assert list(converted["name"]) == list(GEOMETRIES)
    for (name, before), after in zip(GEOMETRIES.items(), converted.geometry):
        assert after.geom_type == before.geom_type and after.has_z == before.has_z, name
        given = vertices(before)
        heights = given[:, 2] if given.shape[1] == 3 else np.zeros(len(given))
        expected, faults = library_convert("EOV", target, np.column_stack([given[:, :2], heights]))
        assert not faults.any()
        lon_lat = expected[:, [1, 0, 2]][:, : given.shape[1]]
        assert vertices(after).tobytes() == np.ascontiguousarray(lon_lat).tobytes(), name


def test_back_from_the_crs_of_the_frame():
    wgs = mg.to_system(frame(GEOMETRIES), "WGS")
    back = mg.to_system(wgs, "EOV")
    assert back.crs.to_epsg() == 23700
    for before, after in zip(GEOMETRIES.values(), back.geometry):
        assert np.abs(vertices(after)[:, :2] - vertices(before)[:, :2]).max() < 1e-3


def test_a_system_without_an_epsg_code_or_definition_says_so_in_its_crs():
    converted = mg.to_system(frame({"point": sg.Point(A)}), "BES")
    assert converted.crs.to_epsg() is None
    assert "BES:" in converted.crs.name and "no EPSG code" in converted.crs.name


# The definitions on HD1909 against the systems' own formulas on the Bessel
# ellipsoid, metres.
DEFINITION_TOLERANCE = 0.2


@pytest.mark.parametrize("target,name", [
    ("SZT", "SZT Budapest stereographic (HD1909)"),
    ("HER", "HER northern oblique cylindrical (HD1909)"),
    ("HKR", "HKR middle oblique cylindrical (HD1909)"),
    ("HDR", "HDR southern oblique cylindrical (HD1909)"),
    ("KST", "KST military stereographic (HD1909)"),
])
def test_the_old_systems_take_the_layer_front_ends_definition(target, name):
    import pyproj

    converted = mg.to_system(frame({"point": sg.Point(A)}), target)
    assert converted.crs.name == name
    assert converted.crs == pyproj.CRS.from_wkt(meridax.crs_definition(target).wkt)
    # PROJ puts the library's Bessel latitude and longitude where the library puts the vertex.
    plane = vertices(converted.geometry[0])[0]
    bessel, faults = library_convert("EOV", "BES", np.array([[*A, 0.0]]))
    assert not faults.any()
    to_plane = pyproj.Transformer.from_crs(pyproj.CRS.from_epsg(3819), converted.crs, always_xy=True)
    y, x = to_plane.transform(bessel[0, 1], bessel[0, 0])
    assert np.hypot(y - plane[0], x - plane[1]) < DEFINITION_TOLERANCE
    # and the frame's CRS tells its system on the way back
    back = mg.to_system(converted, "EOV")
    assert np.abs(vertices(back.geometry[0])[0] - A).max() < 1e-3


@pytest.mark.parametrize("system,epsg,own", [
    ("EOV", 23700, False), ("WGS", 4326, False), ("ETRS89", 4258, False), ("BES", None, False),
    ("SZT", None, True), ("HER", None, True), ("KST", None, True), ("XYZ", None, False),
])
def test_crs_definition_gives_the_epsg_code_or_the_definition(system, epsg, own):
    definition = meridax.crs_definition(system)
    assert definition.epsg == epsg
    assert (definition.wkt is not None) == own
    assert definition.text == (f"EPSG:{epsg}" if epsg else definition.wkt)


def test_crs_definition_of_a_gauss_krueger_zone():
    assert meridax.crs_definition("GAK", 21).epsg == 28404
    assert meridax.crs_definition(28403).epsg == 28403


def test_gauss_krueger_takes_the_zones_code_with_a_meridian():
    assert mg.to_system(frame({"point": sg.Point(A)}), "GAK", meridian=21).crs.to_epsg() == 28404


REFUSED = {"good": sg.Point(A), "line out": sg.LineString([A, OUTSIDE]), "good too": sg.Point(C)}


def test_a_refused_vertex_raises_with_the_feature_and_reason():
    with pytest.raises(mg.RefusedFeatures) as raised:
        mg.to_system(frame(REFUSED).set_index("name", drop=False), "WGS")
    row = raised.value.refused.iloc[0]
    assert (row.feature, row.vertex, row.fault) == ("line out", 1, "OUTSIDE")


def test_a_refused_feature_dropped_and_reported():
    with warnings.catch_warnings(record=True) as told:
        warnings.simplefilter("always")
        converted = mg.to_system(frame(REFUSED), "WGS", errors="drop")
    assert list(converted.index) == [0, 2] and list(converted["name"]) == ["good", "good too"]
    refused = converted.attrs["meridax_refused"]
    assert refused.to_dict("records") == [
        {"feature": 1, "vertex": 1, "fault": "OUTSIDE", "reason": meridax.Fault.OUTSIDE.description}]
    assert len(told) == 1


def test_the_frame_given_is_not_changed():
    given = frame(GEOMETRIES)
    before = given.to_wkb()
    mg.to_system(given, "WGS")
    assert given.to_wkb().equals(before) and given.crs.to_epsg() == 23700
