"""A hundred million EOV points to ETRS89 on a dask.distributed cluster:
the points made chunk by chunk on the workers, converted there through
the national grid, and only the counts and bounds brought back.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/dask_cluster.py
    ... --points 1000000 --workers 2          a smaller run
    ... --scheduler tcp://scheduler:8786      a real cluster: the only change

On a real cluster every worker needs the meridax package (cmake --install
into its Python), which brings its own grid files.
"""

import argparse
import time

import dask
import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import meridax
import meridax.dask


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--points", type=int, default=100_000_000)
    parser.add_argument("--chunk", type=int, default=2_000_000)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--scheduler", help="address of a running scheduler instead of a local cluster")
    args = parser.parse_args()

    if args.scheduler:
        client = Client(args.scheduler)
    else:
        client = Client(LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True, dashboard_address=None))

    # Points over the country's EOV box: Y 430..930 km, X 50..350 km, heights.
    state = da.random.RandomState(25)
    chunks = (args.chunk,)
    eov = da.stack([state.uniform(430_000, 930_000, args.points, chunks=chunks),
                    state.uniform(50_000, 350_000, args.points, chunks=chunks),
                    state.uniform(80, 1000, args.points, chunks=chunks)], axis=1)

    etrs, faults = meridax.dask.convert(eov, "EOV", "ETRS89")
    started = time.perf_counter()
    counts, south, north, west, east = dask.compute(
        da.bincount(faults, minlength=len(meridax.Fault)),
        da.nanmin(etrs[:, 0]), da.nanmax(etrs[:, 0]), da.nanmin(etrs[:, 1]), da.nanmax(etrs[:, 1]))
    seconds = time.perf_counter() - started
    print(f"{args.points} points in {seconds:.1f} s on {len(client.scheduler_info()['workers'])} workers")
    for fault, count in zip(meridax.Fault, counts):
        if count:
            print(f"  {fault.name:16} {count}")
    print(f"  ETRS89 latitude {south:.6f} .. {north:.6f}, longitude {west:.6f} .. {east:.6f}")
    assert counts.sum() == args.points
    client.close()


# Worker processes start by importing this file anew: the run only from here.
if __name__ == "__main__":
    main()
