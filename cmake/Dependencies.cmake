# Outside libraries, all from Debian's packages (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Bullet: Debian's CMake config is broken, pkg-config works (float build).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Recast/Detour ship neither a .pc file nor a CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourTileCache DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${${lib}_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
target_link_libraries(recast::DetourTileCache INTERFACE recast::Detour)
target_link_libraries(recast::DetourCrowd INTERFACE recast::Detour)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# ALSA, which SDL plays through: only to keep its error lines off the terminal without a sound card.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The 3D renderer: GL 3.3 core through libepoxy (GLX or EGL alike), matrices by GLM.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm CONFIG REQUIRED)
# FreeType lays out and rasterises the interface's text (fonts from Debian font packages, by path).
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
