# The PROJ pipeline that stands for meridax's EOV -> ETRS89 with heights
# through the national grid and geoid (the pipeline of
# data/hungarian-grids/README.md), for the benchmarks that run PROJ's
# programs beside meridax (sourced, not run):
#
#   source bench/grid_pipeline.sh
#   gridPipeline GRIDS    the pipeline on the grid files of folder GRIDS
gridPipeline() {
  echo "+proj=pipeline
  +step +inv +proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778
        +k_0=0.99993 +x_0=650000 +y_0=200000 +ellps=GRS67
  +step +proj=hgridshift +grids=$1/etrs2eov_notowgs.gsb
  +step +proj=vgridshift +grids=$1/geoid_eht2014.gtx +multiplier=1
  +step +proj=unitconvert +xy_in=rad +xy_out=deg"
}
