# gzip -9n, as Debian wants manual pages and changelogs (no name, no time stamp):
#   cmake -DGZIP=gzip -DIN=file -DOUT=file.gz -P Gzip.cmake
execute_process(COMMAND "${GZIP}" -9n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip failed on ${IN}")
endif()
