# Writes a man page from its template:
#   cmake -DTEMPLATE=x.1.in -DFILES=man-files.roff -DOUT=x.1 -DVERSION=... [-DCLI=jdx-cli]
#         -P ManPage.cmake
# @FILES@ stands for the FILES and ENVIRONMENT sections both programs share. With CLI, the
# options and the commands come from jdx-cli's own help texts (@OPTIONS@: the global
# options of --help, @COMMANDS@: every command of --help-all).
cmake_minimum_required(VERSION 3.25) # @NAME@ in quotes stays text
file(READ "${TEMPLATE}" page)
file(READ "${FILES}" files)
string(REPLACE "@FILES@\n" "${files}" page "${page}")
if(CLI)
  execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE summary RESULT_VARIABLE rc1)
  execute_process(COMMAND "${CLI}" --help-all OUTPUT_VARIABLE all RESULT_VARIABLE rc2)
  if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "jdx-cli did not print its help")
  endif()
  # Both texts start with the same head; "选项:" opens the options, "命令:" the commands.
  set(options_head "选项:\n")
  set(commands_head "\n命令:\n")
  string(FIND "${summary}" "${options_head}" from)
  string(FIND "${summary}" "${commands_head}" to)
  string(FIND "${all}" "${commands_head}" commands)
  if(from LESS 0 OR to LESS 0 OR commands LESS 0)
    message(FATAL_ERROR "the help of jdx-cli lost its option or command heading")
  endif()
  # Positions and lengths count bytes.
  string(LENGTH "${options_head}" skip)
  math(EXPR from "${from} + ${skip}")
  math(EXPR length "${to} - ${from}")
  string(SUBSTRING "${summary}" ${from} ${length} options)
  string(LENGTH "${commands_head}" skip)
  math(EXPR commands "${commands} + ${skip}")
  string(SUBSTRING "${all}" ${commands} -1 commands)
  string(STRIP "${commands}" commands)
  # roff: a backslash is written \e, a minus \-, and a line may not start with "." or "'".
  foreach(var options commands)
    string(REPLACE "\\" "\\e" ${var} "${${var}}")
    string(REPLACE "-" "\\-" ${var} "${${var}}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" ${var} "${${var}}")
  endforeach()
  string(REPLACE "@OPTIONS@" "${options}" page "${page}")
  string(REPLACE "@COMMANDS@" "${commands}" page "${page}")
endif()
# The date of the build, or of SOURCE_DATE_EPOCH for a reproducible one.
string(TIMESTAMP today "%Y-%m-%d" UTC)
string(REPLACE "@DATE@" "${today}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
if(page MATCHES "@[A-Z]+@")
  message(FATAL_ERROR "${TEMPLATE}: ${CMAKE_MATCH_0} left unfilled")
endif()
file(WRITE "${OUT}" "${page}")
