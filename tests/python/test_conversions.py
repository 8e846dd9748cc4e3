"""Arrays through the module against the C++ library and the meridax filter."""

import itertools
import pydoc
import threading

import numpy as np
import pytest

import meridax
from conftest import library_convert, run_program, to_member_order, towns

TOWNS = towns()
NAMES = [s.name for s in meridax.systems()]
KIND = {s.name: s.kind for s in meridax.systems()}


def town_points(system):
    """The eight towns in a system: from the examples' table, the
    cylindrical systems by the library from EOV, ETRS89 as the WGS rows."""
    if system in TOWNS:
        return TOWNS[system][1]
    if system == "ETRS89":
        return TOWNS["WGS"][1]
    converted, faults = library_convert("EOV", system, TOWNS["EOV"][1])
    assert not faults.any()
    return converted


@pytest.mark.parametrize("source,target", list(itertools.permutations(NAMES, 2)))
def test_every_pair_is_the_librarys_bit_for_bit(source, target):
    points = town_points(source)
    results, faults = meridax.Converter(source, target).convert(points)
    expected, expected_faults = library_convert(source, target, to_member_order(KIND[source], points))
    np.testing.assert_array_equal(faults, expected_faults)
    assert not faults.any()
    assert results.tobytes() == to_member_order(KIND[target], expected).tobytes()


def filter_lines(system, points):
    return "".join(f"P{i} " + " ".join(repr(v) for v in row) + "\n" for i, row in enumerate(points))


@pytest.mark.parametrize("source,target", [p for p in itertools.permutations(NAMES, 2) if "GAK" not in p])
def test_every_pair_is_the_filters_as_it_prints_them(source, target):
    decimals, angle_decimals = 4, 10
    points = town_points(source)
    run = run_program("meridax", "--from", source, "--to", target, "-d", str(decimals),
                      "--angle-decimals", str(angle_decimals), input=filter_lines(source, points).encode())
    assert run.returncode == 0, run.stderr
    results, _ = meridax.Converter(source, target).convert(points)
    for line, row in zip(run.stdout.decode().splitlines(), results):
        fields = line.split()[1:]
        places = [angle_decimals if KIND[target] == "ellipsoidal" and k < 2 else decimals for k in range(3)]
        printed = [f"{v:.{d}f}" for v, d in zip(row, places)]
        # A height the route leaves as it is, the filter passes through as written.
        if "ETRS89" not in (source, target) and "XYZ" not in (source, target):
            assert float(fields[2]) == row[2]
            fields, printed = fields[:2], printed[:2]
        assert fields == printed


@pytest.mark.parametrize(
    "named,expected",
    [("eov", "EOV"), ("EOV", "EOV"), (5, "EOV"), ("5", "EOV"), (23700, "EOV"), ("EPSG:23700", "EOV"),
     (13, "ETRS89"), ("etrs89", "ETRS89"), (4258, "ETRS89"), (4326, "WGS"), (4237, "IUG"), (4284, "KRA"),
     (28404, "GAK"), ("epsg:28403", "GAK"), (1, "SZT"), (12, "XYZ")],
)
def test_systems_by_name_number_and_epsg_code(named, expected):
    assert meridax.Converter(named, "SZT" if expected != "SZT" else "EOV").source.name == expected


@pytest.mark.parametrize("named", ["XXX", 0, 14, 4327, "EPSG:1", ""])
def test_names_of_no_system_are_refused(named):
    with pytest.raises(ValueError):
        meridax.Converter(named, "EOV")


def test_the_registry_listed():
    listed = meridax.systems()
    assert [s.number for s in listed] == list(range(1, 14))
    assert [s.name for s in listed] == "SZT HER HKR HDR EOV KST BES IUG GAK KRA WGS XYZ ETRS89".split()
    epsg = {s.name: s.epsg for s in listed if s.epsg}
    assert epsg == {"EOV": 23700, "IUG": 4237, "KRA": 4284, "WGS": 4326, "ETRS89": 4258}
    assert listed[8].epsg_by_meridian == {15: 28403, 21: 28404}
    assert listed[11].axes == ("X", "Y", "Z") and listed[0].axes == ("Y", "X")
    assert [s.in_menu for s in listed] == [True] * 12 + [False]


def test_a_zone_code_sets_the_meridian():
    assert meridax.Converter("EOV", 28403).meridian == 15
    with pytest.raises(ValueError):
        meridax.Converter("EOV", 28403, meridian=21)


def test_columns_and_a_single_point_as_the_array():
    points = town_points("EOV")
    conv = meridax.Converter("EOV", "WGS")
    whole, faults = conv.convert(points)
    (lat, lon, h), column_faults = conv.convert(points[:, 0], points[:, 1], points[:, 2])
    assert np.column_stack([lat, lon, h]).tobytes() == whole.tobytes()
    np.testing.assert_array_equal(faults, column_faults)
    one, fault = conv.convert(points[3])
    assert one.tobytes() == whole[3].tobytes() and fault is meridax.Fault.NONE


@pytest.mark.parametrize(
    "source,target,heights,given,columns",
    [("EOV", "WGS", None, 2, 2), ("EOV", "WGS", None, 3, 3), ("EOV", "WGS", True, 2, 3), ("EOV", "WGS", False, 3, 2),
     ("EOV", "XYZ", None, 2, 3), ("EOV", "ETRS89", None, 2, 2), ("XYZ", "EOV", None, 3, 3)],
)
def test_height_columns(source, target, heights, given, columns):
    points = town_points(source)[:, :given]
    results, faults = meridax.Converter(source, target, heights=heights).convert(points)
    assert results.shape == (len(points), columns) and not faults.any()
    padded = np.column_stack([points, np.zeros(len(points))]) if given == 2 else points
    expected, _ = library_convert(source, target, to_member_order(KIND[source], padded))
    assert results.tobytes() == np.ascontiguousarray(to_member_order(KIND[target], expected)[:, :columns]).tobytes()


def test_the_array_given_is_not_changed():
    points = town_points("EOV").copy()
    before = points.tobytes()
    meridax.Converter("EOV", "ETRS89").convert(points)
    assert points.tobytes() == before


# (name, source, target, options, point, fault): the points of the
# filter's fault tests and of its area test.
FAULT_CASES = [
    ("outside", "EOV", "WGS", {}, [100.0, 100.0, 0.0], "OUTSIDE"),
    ("swapped", "EOV", "WGS", {}, [240000.0, 650000.0, 0.0], "SWAPPED_AXES"),
    ("swapped latitude", "WGS", "EOV", {}, [19.05, 47.5, 0.0], "SWAPPED_AXES"),
    ("no-data cell", "EOV", "ETRS89", {}, [924090.4, 268577.2, 100.0], "NO_GRID_DATA"),
    ("outside grid", "ETRS89", "EOV", {}, [44.5, 15.6, 100.0], "OUTSIDE_GRID"),
    ("outside geoid", "EOV", "ETRS89", {}, [426000.0, 156000.0, 100.0], "NO_GEOID_HEIGHT"),
    ("other zone", "GAK", "EOV", {"meridian": 21}, [3609062.680, 5186039.547, 0.0], "OTHER_ZONE"),
    ("not finite", "EOV", "WGS", {"check_area": False}, [np.nan, 240000.0, 0.0], "NOT_FINITE"),
    ("outside zone", "WGS", "GAK", {"meridian": 15}, [47.835, 22.68, 0.0], "OUTSIDE_ZONE"),
]


@pytest.mark.parametrize("name,source,target,options,point,fault", FAULT_CASES, ids=[c[0] for c in FAULT_CASES])
def test_faults(name, source, target, options, point, fault):
    good = town_points(source)[0]
    points = np.array([good, point, good])
    results, faults = meridax.Converter(source, target, **options).convert(points)
    assert [meridax.Fault(f).name for f in faults] == ["NONE", fault, "NONE"]
    assert results[0].tobytes() == results[2].tobytes()
    if fault == "NO_GEOID_HEIGHT":
        assert np.isfinite(results[1, :2]).all() and np.isnan(results[1, 2])
        expected, _ = library_convert(source, target, np.array([point]))
        assert results[1, :2].tobytes() == expected[0, :2].tobytes()
    else:
        assert np.isnan(results[1]).all()
    if fault not in ("OUTSIDE", "SWAPPED_AXES"):
        _, library_faults = library_convert(source, target, to_member_order(KIND[source], np.array([point])),
                                            options.get("meridian", 0))
        assert library_faults[0] == faults[1] - 2


def test_a_point_outside_the_geoid_without_a_height_is_converted():
    results, faults = meridax.Converter("EOV", "ETRS89").convert(np.array([[426000.0, 156000.0]]))
    assert faults.tolist() == [0] and np.isfinite(results).all()


def test_the_area_test_can_be_left_out():
    point = np.array([[240000.0, 650000.0]])
    _, faults = meridax.Converter("EOV", "SZT", check_area=False).convert(point)
    assert faults.tolist() == [meridax.Fault.NONE]


def large_eov_array(n, seed=25):
    rng = np.random.default_rng(seed)
    return np.column_stack([rng.uniform(430000, 930000, n), rng.uniform(50000, 350000, n), rng.uniform(80, 1000, n)])


def test_threads_split_the_array_bit_for_bit():
    points = large_eov_array(300_000)
    conv = meridax.Converter("EOV", "ETRS89")
    one, one_faults = conv.convert(points, threads=1)
    many, many_faults = conv.convert(points, threads=8)
    assert one.tobytes() == many.tobytes() and one_faults.tobytes() == many_faults.tobytes()
    assert (one_faults == meridax.Fault.NONE).any() and (one_faults != meridax.Fault.NONE).any()


def test_python_threads_share_one_converter():
    points = large_eov_array(50_000, seed=7)
    conv = meridax.Converter("EOV", "ETRS89")
    expected, expected_faults = conv.convert(points, threads=1)
    results = [None] * 4

    def work(k):
        results[k] = conv.convert(points, threads=1)

    workers = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    for got, got_faults in results:
        assert got.tobytes() == expected.tobytes() and got_faults.tobytes() == expected_faults.tobytes()


def test_a_missing_grid_names_every_place(tmp_path):
    empty = tmp_path / "nothing"
    empty.mkdir()
    with pytest.raises(meridax.SetupError) as raised:
        meridax.Converter("EOV", "ETRS89", grids=empty)
    assert raised.value.kind == "missing_grid_file" and raised.value.searched == [str(empty)]


def test_a_missing_coefficient_file_names_every_place(tmp_path):
    with pytest.raises(meridax.SetupError) as raised:
        meridax.Converter("EOV", "WGS", data=tmp_path)
    assert raised.value.kind == "missing_coefficient_file"
    assert raised.value.file == "EOV_WGS.POL" and raised.value.searched[-1] == str(tmp_path)


def test_one_system_twice_is_refused():
    with pytest.raises(meridax.SetupError) as raised:
        meridax.Converter("EOV", 23700)
    assert raised.value.kind == "same_system"


def test_help_tells_the_axis_order_and_the_faults():
    text = pydoc.render_doc(meridax.Converter)
    assert "axis order" in text and "threads" in text and "SetupError" in text
    assert "NO_GRID_DATA" in pydoc.render_doc(meridax.Fault)
