"""The meridax QGIS plugin: a Processing provider for the Hungarian
coordinate systems, calling the Python module meridax for every number."""


def classFactory(iface):  # noqa: N802 (QGIS's name)
    from .plugin import MeridaxPlugin

    return MeridaxPlugin(iface)
