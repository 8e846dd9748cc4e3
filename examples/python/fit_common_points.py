"""koefax's fit from Python: the EOV-WGS-84 common points of the examples,
the mean errors, the points the test flags, and the coefficient file
written into a folder of your choice (default: a temporary one).

    PYTHONPATH=build/python /usr/bin/python3 examples/python/fit_common_points.py [FOLDER]
"""

import sys
import tempfile
from pathlib import Path

import meridax

HERE = Path(__file__).resolve().parent
fit = meridax.fit("WGS", HERE.parent / "common_eov_wgs.txt")
print(f"pair {fit.pair}, degree {fit.degree}, {len(fit.names)} points, M1 {fit.mean_errors[0]:.4f} m, "
      f"M2 {fit.mean_errors[1]:.4f} m, gross errors {fit.gross_error_points}")
for direction in fit.directions:
    flagged = [fit.names[i] for i in direction.flagged.nonzero()[0]]
    worst, at = direction.worst_left_out
    print(f"{direction.label}: left-out RMS {direction.left_out_rms:.4f} m, worst left out {worst:.4f} m "
          f"({fit.names[at]}), flagged {', '.join(flagged) or 'none'}")
folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(tempfile.mkdtemp())
print("written:", fit.write(folder))
