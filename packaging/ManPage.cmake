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
# The prose is Chinese like the help; groff cannot break lines between Chinese characters,
# so it is set line by line.
file(WRITE "${OUT}" ".TH JDX-CLI 1 \"${today}\" \"jdx ${VERSION}\" \"用户命令\"
.SH NAME
jdx-cli \\- 金鼎星（jdx）的命令行
.SH SYNOPSIS
.B jdx-cli
[\\fB--home\\fR \\fIDIR\\fR] [\\fB--yes\\fR|\\fB--no\\fR] [\\fB--quiet\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]
.SH DESCRIPTION
.nf
jdx-cli 与窗口程序 jdx 用同一个核心，处理数据目录中的同一些文件。
数据目录为 \\fB--home\\fR 给出的目录，没有时为 \\fB$JDX_HOME\\fR，再没有时为 \\fI~/.local/share/jdx\\fR。
信息输出到标准输出，警告和拒绝执行的原因输出到标准错误。
.fi
.SH EXIT STATUS
0 完成；1 拒绝执行或失败；2 用法错误。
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
