# Each subsystem folder is one static library made of the sources it holds, so that a
# subsystem builds and tests on its own; the umbrella targets jdx_core and jdx_ui link them all.
function(jdx_glob_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

function(jdx_core_library name dir)
  jdx_glob_sources(_src "${dir}")
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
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
