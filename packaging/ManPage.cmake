# Writes the man page of jdx-cli from its own help texts: cmake -DCLI=... -DOUT=... -P ManPage.cmake
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE summary RESULT_VARIABLE rc1)
execute_process(COMMAND "${CLI}" --help-all OUTPUT_VARIABLE all RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "jdx-cli did not print its help")
endif()
# roff: a backslash is written \e, a line may not start with "." or "'".
foreach(var summary all)
  string(REPLACE "\\" "\\e" ${var} "${${var}}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" ${var} "${${var}}")
endforeach()
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE "${OUT}" ".TH JDX-CLI 1 \"${today}\" \"jdx ${VERSION}\" \"User Commands\"
.SH NAME
jdx-cli \\- the command-line front end of the lottery ticket program jdx
.SH SYNOPSIS
.B jdx-cli
[\\fB--home\\fR \\fIDIR\\fR] [\\fB--yes\\fR|\\fB--no\\fR] [\\fB--quiet\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]
.SH DESCRIPTION
jdx-cli drives the same core as the window, on the same files of the data home
(\\fB--home\\fR, else \\fB$JDX_HOME\\fR, else \\fI~/.local/share/jdx\\fR).
Information goes to standard output, warnings and refusals to standard error.
.SH EXIT STATUS
0 done; 1 refused or failed; 2 wrong usage.
.SH OPTIONS
.nf
${summary}
.fi
.SH COMMANDS
.nf
${all}
.fi
.SH SEE ALSO
.BR jdx (1)
")
