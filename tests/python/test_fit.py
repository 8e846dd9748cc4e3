"""meridax.fit against koefax --pair: the coefficient file byte for byte,
the summary line, and the residuals' table of the adjustment report."""

import csv
import re

import numpy as np
import pytest

import meridax
from conftest import EXAMPLES, run_program

PAIRS = [(1, "szt", "EOV_SZT.POL"), (2, "gak", "EOV_GAK.POL"), (3, "wgs", "EOV_WGS.POL")]


def koefax(pair, common, tmp_path, *more):
    run = run_program("koefax", "--pair", str(pair), str(common), "--doc", str(tmp_path / "fit.doc"),
                      "--coefficients", str(tmp_path), *more, cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    return dict(re.findall(r"(\w+)=(\S+)", run.stdout.decode().splitlines()[0]))


@pytest.mark.parametrize("pair,name,pol", PAIRS)
def test_the_coefficient_file_is_koefaxs_byte_for_byte(pair, name, pol, tmp_path):
    common = EXAMPLES / f"common_eov_{name}.txt"
    summary = koefax(pair, common, tmp_path)
    fitted = meridax.fit(pair, common)
    written = fitted.write(tmp_path / f"py_{pol}")
    assert open(written, "rb").read() == (tmp_path / pol).read_bytes()
    assert fitted.coefficient_file == pol
    assert [f"{m:.3f}" for m in fitted.mean_errors] == [summary["M1"], summary["M2"]]
    assert fitted.gross_error_points == int(summary["durva"])
    assert fitted.degree == int(summary["fokszam"]) and len(fitted.names) == int(summary["pontok"])


@pytest.mark.parametrize("pair,name,pol", PAIRS)
def test_an_array_of_the_points_fits_as_the_file(pair, name, pol, tmp_path):
    degree, names, points = meridax.read_common_points(pair, EXAMPLES / f"common_eov_{name}.txt")
    fitted = meridax.fit(pair, points, degree, names=names)
    fitted.write(tmp_path)
    assert (tmp_path / pol).read_bytes() == (EXAMPLES / pol).read_bytes()


def test_an_array_written_as_a_common_point_file_fits_as_koefax(tmp_path):
    rng = np.random.default_rng(3)
    eov = np.column_stack([rng.uniform(450000, 900000, 40), rng.uniform(60000, 340000, 40)]).round(3)
    szt = meridax.Converter("EOV", "SZT").convert(eov)[0].round(3)
    points = np.column_stack([eov, szt])
    lines = [" 3", " 40"] + [f" P{i:<9d}" + "".join(f"{v:14.3f}" for v in row) for i, row in enumerate(points)]
    (tmp_path / "common.txt").write_text("\r\n".join(lines) + "\r\n")
    koefax(1, tmp_path / "common.txt", tmp_path)
    meridax.fit("EOV-SZT", points, 3).write(tmp_path / "array.POL")
    assert (tmp_path / "array.POL").read_bytes() == (tmp_path / "EOV_SZT.POL").read_bytes()


def test_the_statistics_are_those_of_the_report(tmp_path):
    common = EXAMPLES / "common_eov_wgs.txt"
    koefax(3, common, tmp_path, "--residuals", str(tmp_path / "res.csv"))
    rows = list(csv.DictReader(open(tmp_path / "res.csv")))
    fitted = meridax.fit(3, common)
    for direction in fitted.directions:
        mine = [r for r in rows if r["direction"] == direction.label]
        assert [r["point"] for r in mine] == fitted.names
        columns = {
            "vY": direction.residuals[:, 0], "vX": direction.residuals[:, 1],
            "redundancyY": direction.redundancy[:, 0], "standardizedX": direction.standardized[:, 1],
            "leftOutY": direction.left_out[:, 0], "T": direction.test_value, "p": direction.probability,
        }
        for column, values in columns.items():
            # Each value within the rounding of its printed last digit.
            for r, v in zip(mine, values):
                last_digit = 10.0 ** -len(r[column].partition(".")[2])
                assert abs(float(r[column]) - v) <= 0.5 * last_digit * (1 + 1e-9), (column, r["point"])
        assert [r["flagged"] for r in mine] == [str(int(f)) for f in direction.flagged]
        assert direction.unknowns == 2 * fitted.degree + 2 and direction.observations == 2 * len(fitted.names)


@pytest.mark.parametrize(
    "points,degree,message",
    [(np.zeros((3, 4)) + [650000, 240000, 0, 0], 1, "cannot be trusted"),
     (np.zeros((3, 4)), 3, "degree must lie between 0 and 2"),
     (np.zeros((501, 4)), 1, "more than 500"),
     (np.zeros((0, 4)), 0, "no common points"),
     (np.zeros((3, 3)), 1, "(n, 4)")],
)
def test_refused_fits(points, degree, message):
    with pytest.raises(ValueError, match=re.escape(message)):
        meridax.fit(1, points, degree)


def test_a_file_that_does_not_read_is_named_with_its_line(tmp_path):
    bad = tmp_path / "bad.txt"
    bad.write_text(" 1\r\n 3\r\n P1            650000.000    240000.000      1000.000      2000.000\r\n P2            65x000.000    240000.000      1000.000      2000.000\r\n")
    with pytest.raises(ValueError, match="line 4"):
        meridax.fit(1, bad)


def test_a_failed_write_keeps_the_older_file(tmp_path):
    fitted = meridax.fit(1, EXAMPLES / "common_eov_szt.txt")
    with pytest.raises(ValueError):
        fitted.write(tmp_path / "no such folder" / "EOV_SZT.POL")
    older = tmp_path / "EOV_SZT.POL"
    older.write_bytes(b"older")
    fitted.write(older)
    assert older.read_bytes() == (EXAMPLES / "EOV_SZT.POL").read_bytes()
