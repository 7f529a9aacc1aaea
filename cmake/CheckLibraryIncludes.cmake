# Refuses a game source or game test that includes an outside library's header: only the engine layer
# (src/platform, and its tests in tests/platform) speaks to SDL, Bullet, Detour, curl and the rest.
# Debian puts most of those headers in /usr/include, so linking them PRIVATE alone does not stop an include.
#
#   cmake -DROOT=<source folder> -P cmake/CheckLibraryIncludes.cmake
#
# Scans ROOT/src outside src/platform and ROOT/tests outside tests/platform; fails naming each file and line.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "CheckLibraryIncludes: ROOT is not set")
endif()

# Header names (as written between <> or "") that belong to an outside package.
set(library_headers
  "^SDL2?/" "^SDL[._]" "^alsa/"                                         # SDL2, SDL2_mixer, ALSA
  "^bt[A-Z]" "^Bullet" "^LinearMath/" "^bullet/"                        # Bullet
  "^Recast" "^Detour" "^recastnavigation/"                              # Recast/Detour
  "^curl/" "^sqlite3" "^nlohmann/" "^httplib"                           # curl, SQLite, nlohmann-json, httplib
  "^stb/" "^stb_" "^epoxy/" "^GL/" "^EGL/" "^GLES" "^KHR/" "^glm/"      # stb, libepoxy, OpenGL, GLM
  "^ft2build" "^freetype2?/" "^librsvg/" "^openssl/")                   # FreeType, librsvg, OpenSSL
# Test support that stands in for an outside peer and so must use its library.
set(allowed tests/support/LocalHttpServer.cpp)

file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/src/*.h" "${ROOT}/src/*.hpp" "${ROOT}/src/*.cpp" "${ROOT}/src/*.cc" "${ROOT}/src/*.inl"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.hpp" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.cc" "${ROOT}/tests/*.inl")
set(found "")
foreach(f ${files})
  if(f MATCHES "^(src|tests)/platform/" OR f IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    foreach(pattern ${library_headers})
      if(header MATCHES "${pattern}")
        # The line number: newlines before the include's first occurrence.
        file(READ "${ROOT}/${f}" text)
        string(FIND "${text}" "${line}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" newlines "${before}")
        list(LENGTH newlines n)
        math(EXPR n "${n} + 1")
        string(APPEND found "\n  ${f}:${n}: includes <${header}>")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Game code may include only platform/ headers, never an outside library's:${found}\n"
                      "Put what it needs behind an engine-layer class in src/platform/.")
endif()
