"""What the module's tests share: the built programs, the library's own
conversions (mx_library_convert) and the towns of the examples in every
system."""

import os
import struct
import subprocess
from pathlib import Path

import numpy as np
import pytest

SOURCE = Path(os.environ.get("MX_SOURCE_DIR", Path(__file__).resolve().parents[2]))
BIN = Path(os.environ.get("MX_BIN_DIR", SOURCE / "build" / "bin"))
EXAMPLES = SOURCE / "examples"

POINT_BYTES = struct.calcsize("<3d")


def library_convert(source: str, target: str, points: np.ndarray, meridian: int = 0):
    """Points (N, 3) in meridax::Point's member order y x h through the C++
    library: (converted points, PointFault bytes)."""
    points = np.ascontiguousarray(points, dtype="<f8").reshape(-1, 3)
    run = subprocess.run(
        [str(BIN / "mx_library_convert"), source, target, str(meridian)],
        input=points.tobytes(),
        capture_output=True,
        check=True,
    )
    n = len(points)
    converted = np.frombuffer(run.stdout[: n * POINT_BYTES], dtype="<f8").reshape(n, 3)
    faults = np.frombuffer(run.stdout[n * POINT_BYTES :], dtype=np.uint8)
    return converted, faults


def to_member_order(system_kind: str, columns: np.ndarray) -> np.ndarray:
    """Columns in a system's axis order as meridax::Point's y x h: a
    geocentric X Y Z is held y=Y, x=X, h=Z."""
    out = np.array(columns, dtype=np.float64)
    if system_kind == "geocentric":
        out[:, [0, 1]] = out[:, [1, 0]]
    return out


def towns():
    """{system: (names, (8, 3) array)} from towns_in_every_system.txt."""
    table = {}
    for line in (EXAMPLES / "towns_in_every_system.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        system, name, *numbers = line.split()
        names, rows = table.setdefault(system, ([], []))
        names.append(name)
        rows.append([float(v) for v in numbers])
    return {s: (names, np.array(rows)) for s, (names, rows) in table.items()}


def run_program(*args, input=None, cwd=None):
    return subprocess.run([str(BIN / args[0]), *args[1:]], input=input, capture_output=True, cwd=cwd)


@pytest.fixture(autouse=True)
def _in_scratch_directory(tmp_path, monkeypatch):
    """Every test in a directory of its own, without coefficient files."""
    monkeypatch.chdir(tmp_path)
