from typing import Any

from . import SystemLike

def convert(array: Any, source: SystemLike, target: SystemLike, *, threads: int = ..., **options: Any) -> tuple[Any, Any]: ...
