# Debian's librecast-dev ships headers under <recastnavigation/...> and plain
# shared libraries, but no CMake config file.
find_path(RecastNavigation_INCLUDE_DIR recastnavigation/Recast.h)
find_library(RecastNavigation_Recast_LIBRARY Recast)
find_library(RecastNavigation_Detour_LIBRARY Detour)
find_library(RecastNavigation_DetourCrowd_LIBRARY DetourCrowd)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY
                RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY)

if(RecastNavigation_FOUND)
  foreach(_lib Recast Detour DetourCrowd)
    if(NOT TARGET RecastNavigation::${_lib})
      add_library(RecastNavigation::${_lib} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${_lib} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${_lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
endif()
mark_as_advanced(RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY
                 RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY)
