"""EOV -> ETRS89 of a numpy array in one call: meridax against pyproj's
Transformer running the pipeline of the grid data's README with the same
grid files, side by side in one run, in paired rounds (each round times
every contender once, in turn); the seconds are medians, each ratio the
median of the rounds' own ratios with its spread.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_vs_pyproj.py [--points N] [--rounds R]

Also: one converter shared by four Python threads, each call on one
thread, against the same calls made one after another on one thread.
"""

import argparse
import os
import statistics
import threading
import time
from pathlib import Path

import numpy as np
import pyproj

import meridax

GRIDS = Path(meridax.data_directory())
PIPELINE = f"""+proj=pipeline
  +step +inv +proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778
        +k_0=0.99993 +x_0=650000 +y_0=200000 +ellps=GRS67
  +step +proj=hgridshift +grids={GRIDS}/etrs2eov_notowgs.gsb
  +step +proj=vgridshift +grids={GRIDS}/geoid_eht2014.gtx +multiplier=1
  +step +proj=unitconvert +xy_in=rad +xy_out=deg"""
PYTHON_THREADS = 4


def country_points(n, seed=25):
    """EOV Y X and heights inside the country's grid: 460..900 km, 60..330 km."""
    rng = np.random.default_rng(seed)
    return np.column_stack([rng.uniform(460_000, 900_000, n), rng.uniform(60_000, 330_000, n), rng.uniform(80, 1000, n)])


def timed(work):
    started = time.perf_counter()
    work()
    return time.perf_counter() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--points", type=int, default=10_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    points = country_points(args.points)
    y, x, h = (np.ascontiguousarray(points[:, k]) for k in range(3))
    transformer = pyproj.Transformer.from_pipeline(PIPELINE)
    converter = meridax.Converter("EOV", "ETRS89")
    quarters = np.array_split(points, PYTHON_THREADS)

    def shared_by_threads():
        workers = [threading.Thread(target=converter.convert, args=(q,), kwargs={"threads": 1}) for q in quarters]
        for w in workers:
            w.start()
        for w in workers:
            w.join()

    contenders = {
        "pyproj Transformer": lambda: transformer.transform(y, x, h),
        "meridax, one thread": lambda: converter.convert(points, threads=1),
        f"meridax, threads={os.cpu_count()}": lambda: converter.convert(points),
        "meridax, 4 calls one after another": lambda: [converter.convert(q, threads=1) for q in quarters],
        "meridax, 4 Python threads at once": shared_by_threads,
    }
    times = {name: [] for name in contenders}
    for _ in range(args.rounds):
        for name, work in contenders.items():
            times[name].append(timed(work))

    lon, lat, height = transformer.transform(y, x, h)
    ours, faults = converter.convert(points)
    valid = (faults == meridax.Fault.NONE) & np.isfinite(lat) & (np.abs(lat) < 90)
    metres = 111_000 * max(np.abs(ours[valid, 0] - lat[valid]).max(), np.abs(ours[valid, 1] - lon[valid]).max())
    print(f"{args.points} points EOV -> ETRS89, {args.rounds} paired rounds, {os.cpu_count()} cores; "
          f"converted by both: {valid.sum()}, largest difference about {metres * 1000:.2f} mm in position, "
          f"{np.abs(ours[valid, 2] - height[valid]).max() * 1000:.4f} mm in height")
    def paired(over, under):
        """The median of the rounds' own ratios over / under, with their spread."""
        ratios = [a / b for a, b in zip(times[over], times[under])]
        return f"{statistics.median(ratios):5.2f} ({min(ratios):.2f}-{max(ratios):.2f})"

    base = "pyproj Transformer"
    print(f"  load {' '.join(f'{v:.2f}' for v in os.getloadavg())} after the rounds")
    for name, t in times.items():
        median = statistics.median(t)
        spread = f"{min(t):.3f}..{max(t):.3f}"
        print(f"  {name:36} {median:8.3f} s  ({spread})  {median / args.points * 1e9:7.1f} ns a point  "
              f"pyproj / this {paired(base, name)}")
    print(f"  4 Python threads against one: "
          f"{paired('meridax, 4 calls one after another', 'meridax, 4 Python threads at once')} times")


if __name__ == "__main__":
    main()
