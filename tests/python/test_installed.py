"""cmake --install into a scratch prefix: the package imports from there
and finds its coefficient and grid files in its own folder."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

import meridax
from conftest import EXAMPLES

SCRIPT = """
import numpy as np, meridax
etrs, faults = meridax.Converter("EOV", "ETRS89").convert(np.array([[650000.0, 240000.0, 150.0]]))
wgs, _ = meridax.Converter("EOV", "WGS").convert(np.array([[650000.0, 240000.0]]))
print(meridax.__file__, meridax.data_directory())
print(etrs.tobytes().hex(), wgs.tobytes().hex(), int(faults[0]))
"""


def test_the_installed_package_finds_its_data(tmp_path):
    prefix = tmp_path / "prefix"
    build = os.environ["MX_BUILD_DIR"]
    subprocess.run([os.environ["MX_CMAKE_COMMAND"], "--install", build, "--prefix", str(prefix)],
                   check=True, capture_output=True)
    site = prefix / os.environ["MX_PYTHON_INSTALL_DIR"]
    for name in ("EOV_SZT.POL", "EOV_GAK.POL", "EOV_WGS.POL"):
        assert (site / "meridax" / "data" / name).read_bytes() == (EXAMPLES / name).read_bytes()
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    environment = dict(os.environ, PYTHONPATH=str(site))
    environment.pop("MERIDAX_COEFFICIENTS", None)
    run = subprocess.run([sys.executable, "-c", SCRIPT], cwd=elsewhere, env=environment,
                         capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    where, numbers = run.stdout.splitlines()
    module, data = where.split()
    assert Path(module).is_relative_to(site) and Path(data) == site / "meridax" / "data"
    etrs, wgs = meridax.Converter("EOV", "ETRS89").convert([[650000.0, 240000.0, 150.0]])[0], \
        meridax.Converter("EOV", "WGS").convert([[650000.0, 240000.0]])[0]
    assert numbers == f"{etrs.tobytes().hex()} {wgs.tobytes().hex()} 0"
