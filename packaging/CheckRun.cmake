# expect_run(WHAT text STATUS n [OUTPUT regex] [ERROR regex] COMMAND [NAME=VALUE...] program args...)
# Runs an installed program as a user would start it: none of the variables that point it
# at a home, a set of defaults or a display, unless the command sets them again.
function(expect_run)
  cmake_parse_arguments(RUN "" "WHAT;STATUS;OUTPUT;ERROR" "COMMAND" ${ARGN})
  execute_process(
    COMMAND env -u JDX_DEFAULTS -u JDX_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u DISPLAY
            -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${RUN_COMMAND}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(wrong "")
  if(NOT rc STREQUAL RUN_STATUS)
    set(wrong "exit status ${rc}, not ${RUN_STATUS}")
  elseif(DEFINED RUN_OUTPUT AND NOT out MATCHES "${RUN_OUTPUT}")
    set(wrong "no \"${RUN_OUTPUT}\" on stdout")
  elseif(DEFINED RUN_ERROR AND NOT err MATCHES "${RUN_ERROR}")
    set(wrong "no \"${RUN_ERROR}\" on stderr")
  endif()
  if(wrong)
    string(REPLACE ";" " " command "${RUN_COMMAND}")
    message(FATAL_ERROR "${RUN_WHAT}: ${wrong}\n  ${command}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()
