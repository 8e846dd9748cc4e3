"""Dask arrays through meridax: more points than one machine holds,
converted chunk by chunk on the workers of a cluster.

    >>> import dask.array as da, meridax.dask
    >>> points = da.from_zarr(...)                      # (N, 3) EOV Y X height
    >>> etrs, faults = meridax.dask.convert(points, "EOV", "ETRS89")
    >>> etrs.to_zarr(...)

Each worker process makes its converter once (the grid files read from
its own data folder) and converts every chunk it is given in one call
into the library.  A chunk's points stay together and in order.
"""

from __future__ import annotations

import functools
from typing import Optional

import numpy as np

from . import Converter
from ._systems import SystemLike, resolve

__all__ = ["convert"]


@functools.lru_cache(maxsize=None)
def _converter(source: int, target: int, options: tuple) -> Converter:
    return Converter(source, target, **dict(options))


def _convert_block(block: np.ndarray, source: int, target: int, options: tuple, columns: int, threads: int):
    results, faults = _converter(source, target, options).convert(block, threads=threads)
    out = np.empty((block.shape[0], columns + 1), dtype=np.float64)
    out[:, :columns] = results
    out[:, columns] = faults
    return out


def convert(array, source: SystemLike, target: SystemLike, *, threads: int = 1, **options):
    """Converts a dask array of shape (N, 2) or (N, 3) in the source's axis
    order; returns (results, faults), two lazy dask arrays chunked along the
    points as the input is: the target's coordinates (float64, NaN where
    refused) and the Fault numbers (uint8).

    options: those of meridax.Converter (meridian, heights, check_area,
    coefficients, grids, data: directories as the workers see them).
    threads: threads a worker gives one chunk (1: the cluster's workers
    share the cores).  Compute both with dask.compute(results, faults) to
    convert each chunk once.
    """
    import dask.array as da

    if array.ndim != 2 or array.shape[1] not in (2, 3):
        raise ValueError(f"array: of shape (N, 2) or (N, 3), not {array.shape}")
    source_info, _ = resolve(source)
    target_info, _ = resolve(target)
    frozen = tuple(sorted(options.items()))
    # Made once here too, so that a missing data file is told at once.
    probe = _converter(source_info.number, target_info.number, frozen)
    columns = probe._output_columns(array.shape[1])
    whole_rows = array.astype(np.float64).rechunk({1: -1})
    combined = da.map_blocks(
        _convert_block,
        whole_rows,
        source_info.number,
        target_info.number,
        frozen,
        columns,
        threads,
        dtype=np.float64,
        chunks=(whole_rows.chunks[0], (columns + 1,)),
    )
    return combined[:, :columns], combined[:, columns].astype(np.uint8)
