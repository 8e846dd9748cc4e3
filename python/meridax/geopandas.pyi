from typing import Any, Optional

import pandas as pd
import pyproj

from . import SystemLike

class RefusedFeatures(ValueError):
    refused: pd.DataFrame
    def __init__(self, refused: pd.DataFrame) -> None: ...

def crs_of(system: SystemLike, meridian: Optional[int] = ...) -> pyproj.CRS: ...
def to_system(gdf: Any, target: SystemLike, source: Optional[SystemLike] = ..., *, errors: str = ..., **options: Any) -> Any: ...
