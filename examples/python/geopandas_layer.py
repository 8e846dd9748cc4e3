"""A GeoDataFrame in EOV (EPSG:23700) to ETRS89 (EPSG:4258): a point, a
road with heights, a parcel with a courtyard, and a feature partly abroad,
which is left out and reported.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/geopandas_layer.py
"""

import geopandas
import shapely.geometry as sg

import meridax.geopandas

layer = geopandas.GeoDataFrame(
    {"what": ["town hall", "road", "parcel", "abroad"]},
    geometry=[
        sg.Point(649511.862, 239304.133),
        sg.LineString([(649500.0, 239300.0, 110.0), (650500.0, 240100.0, 115.5)]),
        sg.Polygon([(650000, 240000), (650100, 240000), (650100, 240080), (650000, 240080)],
                   [[(650040, 240030), (650060, 240030), (650060, 240050)]]),
        sg.LineString([(650000.0, 240000.0), (1200000.0, 240000.0)]),
    ],
    crs="EPSG:23700",
)
etrs = meridax.geopandas.to_system(layer, "ETRS89", errors="drop")
print(etrs.crs.name)
print(etrs.to_string())
print(etrs.attrs["meridax_refused"].to_string(index=False))
