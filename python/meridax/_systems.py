"""The systems of the registry and how a caller may name them."""

from __future__ import annotations

import numbers
from typing import NamedTuple, Optional, Union

from . import _meridax


class SystemInfo(NamedTuple):
    """One coordinate system of the registry."""

    number: int
    """The menu number 1..12, and 13 for ETRS89."""
    name: str
    """The short name: SZT HER HKR HDR EOV KST BES IUG GAK KRA WGS XYZ ETRS89."""
    kind: str
    """'plane', 'ellipsoidal' or 'geocentric'."""
    description: str
    axes: tuple
    """The coordinates in the order of an array's columns, e.g. ('Y', 'X')."""
    units: str
    epsg: Optional[int]
    """The EPSG code of the system, None where it has none."""
    epsg_by_meridian: dict
    """Gauss-Krüger: the EPSG code of each zone by its central meridian."""
    in_menu: bool
    """One of the dialogue's twelve systems."""


_SYSTEMS = tuple(
    SystemInfo(**dict(row, axes=tuple(row["axes"].split())))
    for row in _meridax._systems()
)
_BY_NAME = {s.name: s for s in _SYSTEMS}
_BY_EPSG = {s.epsg: (s, None) for s in _SYSTEMS if s.epsg is not None}
for _s in _SYSTEMS:
    for _meridian, _code in _s.epsg_by_meridian.items():
        _BY_EPSG[_code] = (_s, _meridian)

SystemLike = Union[str, int]


def systems() -> list[SystemInfo]:
    """All thirteen systems of the registry, in the order of their numbers."""
    return list(_SYSTEMS)


def _epsg_number(text: str) -> Optional[int]:
    head, sep, code = text.partition(":")
    if sep and head.strip().upper() == "EPSG" and code.strip().isdigit():
        return int(code)
    return None


def resolve(system: SystemLike) -> tuple[SystemInfo, Optional[int]]:
    """The system a short name (any case), a menu number 1..13, an EPSG
    code (23700, 'EPSG:23700') names, with the central meridian an EPSG code
    of a Gauss-Krüger zone implies."""
    if isinstance(system, SystemInfo):
        return system, None
    if isinstance(system, numbers.Integral) and not isinstance(system, bool):
        number = int(system)
        if 1 <= number <= len(_SYSTEMS):
            return _SYSTEMS[number - 1], None
        if number in _BY_EPSG:
            return _BY_EPSG[number]
        raise ValueError(f"{number} is no system's menu number (1..13) or EPSG code")
    if isinstance(system, str):
        text = system.strip()
        if text.upper() in _BY_NAME:
            return _BY_NAME[text.upper()], None
        if text.isdigit():
            return resolve(int(text))
        code = _epsg_number(text)
        if code is not None and code in _BY_EPSG:
            return _BY_EPSG[code]
        names = " ".join(_BY_NAME)
        raise ValueError(f"{system!r} is no system: a short name ({names}), a number 1..13 or an EPSG code")
    raise TypeError(f"a system is named by a string or an integer, not {type(system).__name__}")
