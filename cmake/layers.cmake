# The layers of the sources, lowest first, and the folders each may
# include from.  Configuring stops when a source includes a header of a
# folder its layer does not stand on: a lower layer never reaches up, and
# no two front ends reach into each other.  A header is looked for in the
# including file's own folder first, as the compiler does.
#
#   geodesy      formulas and constants, no I/O
#   records      file formats, fields and fault values on the geodesy
#   platform     where the running program and its data are
#   console      console, devices, text streams and screens
#   engine       systems, route tree, steps, data files, conversion
#   api          the public library, include/meridax
#   front ends   the dialogue, the filter, the layers (GIS data through
#                GDAL), koefax
#   python       the Python module, on the library and koefax's fit
set(MX_LAYER_FOLDERS
  geodesy common/geodesy
  records common/records
  platform common/platform
  console common/console
  engine engine
  api api
  dialogue meridax
  filter meridax/filter
  layers meridax/layers
  koefax koefax
  python python)
set(MX_LAYER_MAY_USE_geodesy "")
set(MX_LAYER_MAY_USE_records geodesy)
set(MX_LAYER_MAY_USE_platform "")
set(MX_LAYER_MAY_USE_console records geodesy)
set(MX_LAYER_MAY_USE_engine records geodesy)
set(MX_LAYER_MAY_USE_api public engine records geodesy platform)
set(MX_LAYER_MAY_USE_dialogue engine console records geodesy platform)
set(MX_LAYER_MAY_USE_filter public dialogue console records geodesy platform)
set(MX_LAYER_MAY_USE_layers public engine records geodesy platform)
set(MX_LAYER_MAY_USE_koefax console records geodesy)
set(MX_LAYER_MAY_USE_python public engine koefax console records geodesy platform)
# The public headers, include/meridax/*.hpp, stand with the api.
set(MX_LAYER_MAY_USE_public public)

function(mx_check_layers)
  list(LENGTH MX_LAYER_FOLDERS count)
  math(EXPR last "${count} - 1")
  set(all_folders "")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET MX_LAYER_FOLDERS ${i} layer)
    list(GET MX_LAYER_FOLDERS ${j} folder)
    set(folder_of_${layer} ${PROJECT_SOURCE_DIR}/${folder})
    list(APPEND all_folders ${PROJECT_SOURCE_DIR}/${folder})
  endforeach()
  set(folder_of_public ${PROJECT_SOURCE_DIR}/include)
  list(APPEND MX_LAYERS_CHECKED public)
  foreach(i RANGE 0 ${last} 2)
    list(GET MX_LAYER_FOLDERS ${i} layer)
    list(APPEND MX_LAYERS_CHECKED ${layer})
  endforeach()
  foreach(layer ${MX_LAYERS_CHECKED})
    set(home ${folder_of_${layer}})
    if(layer STREQUAL "public")
      file(GLOB sources ${home}/meridax/*.hpp)
    else()
      file(GLOB sources ${home}/*.cpp ${home}/*.hpp)
    endif()
    foreach(source ${sources})
      get_filename_component(own ${source} DIRECTORY)
      file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
        if(EXISTS ${own}/${header})
          continue()
        endif()
        set(found FALSE)
        foreach(used ${MX_LAYER_MAY_USE_${layer}})
          if(EXISTS ${folder_of_${used}}/${header})
            set(found TRUE)
          endif()
        endforeach()
        if(found)
          continue()
        endif()
        foreach(other ${all_folders} ${PROJECT_SOURCE_DIR}/include)
          if(EXISTS ${other}/${header})
            file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
            message(FATAL_ERROR "${shown} includes ${header}: the ${layer} layer does not stand on that folder")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The layers that do no I/O of their own: no stream or standard I/O header.
set(MX_LAYERS_WITHOUT_IO geodesy engine)
set(MX_IO_HEADERS iostream cstdio fstream stdio.h ostream istream sstream)

function(mx_check_no_io)
  foreach(layer ${MX_LAYERS_WITHOUT_IO})
    list(FIND MX_LAYER_FOLDERS ${layer} at)
    math(EXPR at "${at} + 1")
    list(GET MX_LAYER_FOLDERS ${at} folder)
    file(GLOB sources ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
    foreach(source ${sources})
      file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
        if(header IN_LIST MX_IO_HEADERS)
          file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
          message(FATAL_ERROR "${shown} includes <${header}>: the ${layer} layer does no I/O")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
