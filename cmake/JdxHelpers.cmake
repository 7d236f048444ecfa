# Each subsystem folder is one static library made of the sources it holds, so that a
# subsystem builds and tests on its own; the umbrella targets jdx_core and jdx_ui link them all.
function(jdx_glob_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# Records a library's folder and its declared link edges, so that CheckLinkEdges.cmake can
# compare them with what the folder's sources include.
function(jdx_record_edges name dir)
  set_property(GLOBAL APPEND PROPERTY JDX_LIBRARIES "${name}")
  set_property(GLOBAL PROPERTY JDX_DIR_${name} "${dir}")
  set_property(GLOBAL PROPERTY JDX_DEPS_${name} "${ARGN}")
endfunction()

# A folder without sources is no target yet: nothing links what it does not hold.
function(jdx_core_library name dir)
  jdx_glob_sources(_src "${dir}")
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
  jdx_record_edges(${name} "src/core/${dir}" ${ARGN})
endfunction()

# Writes the recorded edges of every library and adds a target, run on every build, that fails
# when a folder includes a subsystem it does not link or links one it does not include.
# The umbrella targets jdx_core and jdx_ui stand for every library of their layer.
function(jdx_check_link_edges)
  get_property(_libs GLOBAL PROPERTY JDX_LIBRARIES)
  set(_text "set(JDX_LIBRARIES \"${_libs}\")\n")
  foreach(_lib IN LISTS _libs)
    get_property(_dir GLOBAL PROPERTY JDX_DIR_${_lib})
    get_property(_deps GLOBAL PROPERTY JDX_DEPS_${_lib})
    list(FILTER _deps INCLUDE REGEX "^jdx_")
    string(APPEND _text "set(JDX_DIR_${_lib} \"${_dir}\")\nset(JDX_DEPS_${_lib} \"${_deps}\")\n")
  endforeach()
  set(_file "${CMAKE_BINARY_DIR}/jdx-link-edges.cmake")
  file(WRITE "${_file}" "${_text}")
  add_custom_target(jdx_link_edges ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DEDGES=${_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLinkEdges.cmake
    COMMENT "Checking that each library links exactly the subsystems it includes")
endfunction()

# One GoogleTest executable per test folder.
function(jdx_test name dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    JDX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    JDX_DEFAULTS_BUILD_DIR="${JDX_DEFAULTS_BUILD_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;JDX_DEFAULTS=${JDX_DEFAULTS_BUILD_DIR}")
  add_dependencies(${name} jdx_defaults)
endfunction()
