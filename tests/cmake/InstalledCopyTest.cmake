# An installed copy of the game, moved away from the build and source trees, runs.
#   cmake -DBUILD=<build tree> -DWORK=<scratch folder> -P InstalledCopyTest.cmake
# The copy is installed into WORK/prefix and started from another folder, with a data folder of its
# own. A level file that only the installed assets hold proves that the copy reads the assets beside
# itself, not the source tree's.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()
foreach(installed bin/cloister share/cloister/levels/school.json share/cloister/shop/catalogue.json
                  share/cloister/localization/en.json share/cloister/audio/sounds.json)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "the installation has no ${installed}")
  endif()
endforeach()
file(COPY_FILE "${prefix}/share/cloister/levels/player_test.json"
               "${prefix}/share/cloister/levels/installed_only.json")

set(elsewhere "${WORK}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
function(run_copy)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${WORK}/home" "XDG_DATA_HOME=${WORK}/data"
                          "XDG_CONFIG_HOME=${WORK}/config" --unset=CLOISTER_SERVER_URL
                          "${prefix}/bin/cloister" --headless --quit-after 1 ${ARGN}
                  WORKING_DIRECTORY "${elsewhere}" TIMEOUT 120
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed copy (${ARGN}) exited with ${rc}:\n${out}${err}")
  endif()
endfunction()
run_copy()
run_copy(--level installed_only)
message(STATUS "the installed copy ran from ${elsewhere}")
