# The include check itself: a small source tree written here, checked as the build checks the real one.
#   cmake -DCHECK=<cmake/CheckLibraryIncludes.cmake> -DWORK=<scratch folder> -P CheckLibraryIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")

function(run_check root out_rc out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

# What may stay: library headers inside the engine layer and its tests, engine headers anywhere,
# includes in comments, and the local HTTP server that stands in for the game server in tests.
set(clean "${WORK}/clean")
file(WRITE "${clean}/src/platform/render/Window.cpp" "#include <SDL.h>\n#include <epoxy/gl.h>\n")
file(WRITE "${clean}/tests/platform/storage/StoreTest.cpp" "#include <sqlite3.h>\n")
file(WRITE "${clean}/src/ai/Nun.cpp" "#include \"platform/physics/Physics.h\"\n// #include <btBulletDynamicsCommon.h>\n#include <vector>\n")
file(WRITE "${clean}/tests/support/LocalHttpServer.cpp" "#include <httplib.h>\n")
run_check("${clean}" rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a clean tree was refused:\n${text}")
endif()

# What must be refused, each named by file and line.
set(dirty "${WORK}/dirty")
file(WRITE "${dirty}/src/ai/Nun.cpp" "#include \"platform/core/Log.h\"\n\n  #  include <SDL2/SDL.h>\n")
file(WRITE "${dirty}/src/level/Props.h" "#pragma once\n#include <btBulletDynamicsCommon.h>\n")
file(WRITE "${dirty}/src/player/Walk.cpp" "#include <DetourNavMeshQuery.h>\n")
file(WRITE "${dirty}/src/progress/Sync.cpp" "#include <vector>\n#include \"nlohmann/json.hpp\"\n#include <curl/curl.h>\n")
file(WRITE "${dirty}/src/app/Main.cpp" "#include <SDL_mixer.h>\n")
file(WRITE "${dirty}/tests/progress/SyncTest.cpp" "#include <sqlite3.h>\n")
file(WRITE "${dirty}/tests/support/World.h" "#include <glm/glm.hpp>\n#include <openssl/evp.h>\n")
run_check("${dirty}" rc text)
if(rc EQUAL 0)
  message(FATAL_ERROR "a tree with library includes in game code passed")
endif()
foreach(expected
    "src/ai/Nun.cpp:3: includes <SDL2/SDL.h>"
    "src/level/Props.h:2: includes <btBulletDynamicsCommon.h>"
    "src/player/Walk.cpp:1: includes <DetourNavMeshQuery.h>"
    "src/progress/Sync.cpp:2: includes <nlohmann/json.hpp>"
    "src/progress/Sync.cpp:3: includes <curl/curl.h>"
    "src/app/Main.cpp:1: includes <SDL_mixer.h>"
    "tests/progress/SyncTest.cpp:1: includes <sqlite3.h>"
    "tests/support/World.h:1: includes <glm/glm.hpp>"
    "tests/support/World.h:2: includes <openssl/evp.h>")
  string(FIND "${text}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the refusal does not name \"${expected}\":\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
