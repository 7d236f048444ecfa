# The install the README suggests, "cmake --install build --prefix ~/.local", in a scratch
# HOME: the programs find their defaults under that prefix, the default data home lies
# beside them, neither above nor inside them, and removing the data home leaves every installed file.
#   cmake -DBUILD=... -P CheckInstall.cmake
include("${CMAKE_CURRENT_LIST_DIR}/CheckRun.cmake")
set(user "${BUILD}/install-check")
set(prefix "${user}/.local")
file(REMOVE_RECURSE "${user}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false "${prefix}/*")
list(LENGTH installed count)

expect_run(WHAT "the installed jdx-cli" STATUS 0 OUTPUT "home\t${prefix}/share/jdx\n"
           COMMAND HOME=${user} "${prefix}/bin/jdx-cli" info)
if(NOT EXISTS "${prefix}/share/jdx/Data/jdx.db")
  message(FATAL_ERROR "the default data home was not seeded")
endif()
# A home that holds the defaults is refused.
expect_run(WHAT "a home above the defaults" STATUS 1 ERROR "重叠"
           COMMAND HOME=${user} "${prefix}/bin/jdx-cli" --home "${prefix}/share" info)

file(REMOVE_RECURSE "${prefix}/share/jdx")
foreach(file IN LISTS installed)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "removing the data home removed the installed ${file}")
  endif()
endforeach()
# A fresh start after that is seeded from the installed defaults again.
expect_run(WHAT "jdx-cli after removing the home" STATUS 0 OUTPUT "30选7"
           COMMAND HOME=${user} "${prefix}/bin/jdx-cli" info)
message(STATUS "${count} installed files kept")
file(REMOVE_RECURSE "${user}")
