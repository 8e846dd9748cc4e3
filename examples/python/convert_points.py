"""The towns of eov_points.txt from EOV to ETRS89 through the national
correction grid, and to WGS-84 through the example EOV_WGS.POL, as numpy
arrays: one call a conversion.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/convert_points.py
"""

from pathlib import Path

import numpy as np

import meridax

HERE = Path(__file__).resolve().parent
rows = [line.split() for line in (HERE.parent / "eov_points.txt").read_text().splitlines() if line.strip()]
names = [r[0] for r in rows]
eov = np.array([[float(v) for v in r[1:4]] for r in rows])  # Y X height

etrs, faults = meridax.Converter("EOV", "ETRS89").convert(eov)
wgs, _ = meridax.Converter("EOV", "WGS").convert(eov)
print(f"{'point':10} {'latitude':>13} {'longitude':>13} {'height':>9}   WGS-84 by EOV_WGS.POL")
for name, p, w, fault in zip(names, etrs, wgs, faults):
    note = "" if fault == meridax.Fault.NONE else meridax.Fault(fault).description
    print(f"{name:10} {p[0]:13.9f} {p[1]:13.9f} {p[2]:9.3f}   {w[0]:.9f} {w[1]:.9f} {note}")
