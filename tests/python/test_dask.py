"""meridax.dask over a dask array, on a local cluster of two worker
processes, against the in-memory conversion."""

import dask
import dask.array as da
import numpy as np
import pytest
from distributed import Client, LocalCluster

import meridax
import meridax.dask as mdask


def eov_points(n):
    rng = np.random.default_rng(11)
    return np.column_stack([rng.uniform(430000, 930000, n), rng.uniform(50000, 350000, n), rng.uniform(80, 1000, n)])


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster:
        with Client(cluster) as c:
            yield c


@pytest.mark.parametrize("source,target,columns", [("EOV", "ETRS89", 3), ("EOV", "WGS", 2), ("EOV", "XYZ", 3)])
def test_chunks_on_two_workers_are_the_whole_array(client, source, target, columns):
    points = eov_points(20_000)[:, : 3 if columns == 3 else 2]
    results, faults = mdask.convert(da.from_array(points, chunks=(3_000, points.shape[1])), source, target)
    got, got_faults = dask.compute(results, faults)
    expected, expected_faults = meridax.Converter(source, target).convert(points)
    assert got.tobytes() == expected.tobytes()
    assert got_faults.dtype == np.uint8 and got_faults.tobytes() == expected_faults.tobytes()
    assert results.chunks[0] == (3_000,) * 6 + (2_000,)


def test_a_missing_data_file_is_told_before_anything_runs(tmp_path):
    with pytest.raises(meridax.SetupError):
        mdask.convert(da.zeros((10, 3)), "EOV", "ETRS89", grids=str(tmp_path))


def test_an_array_of_the_wrong_shape_is_refused():
    with pytest.raises(ValueError):
        mdask.convert(da.zeros((10, 4)), "EOV", "WGS")
