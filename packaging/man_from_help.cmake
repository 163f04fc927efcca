# Writes korvi-tool's manual page from its own --help, so that the two never disagree.
#   cmake -DTOOL=path/to/korvi-tool -DVERSION=x.y.z -DOUT=korvi-tool.1 -P man_from_help.cmake
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "korvi-tool --help failed (${status})")
endif()

# roff: a backslash is written \e, a leading dot or quote would start a request, a dash is \-.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Lines become a list: their own semicolons are kept aside as a character the help never uses.
string(ASCII 31 unit_separator)
string(REPLACE ";" "${unit_separator}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(commands "")
set(in_commands OFF)
foreach(line IN LISTS lines)
  string(REPLACE "${unit_separator}" ";" line "${line}")
  if(line STREQUAL "commands:")
    set(in_commands ON)
  elseif(NOT in_commands)
    continue()
  elseif(line MATCHES "^  korvi-tool (.*)$")
    set(entry "${CMAKE_MATCH_1}")
    # A description on the same line follows the synopsis after a run of blanks.
    set(description "")
    if(entry MATCHES "^(.*[^ ])   +([^ ].*)$")
      set(entry "${CMAKE_MATCH_1}")
      set(description "${CMAKE_MATCH_2}")
    endif()
    roff_text("${entry}" entry)
    string(APPEND commands ".TP\n.B korvi-tool ${entry}\n")
    if(description)
      roff_text("${description}" description)
      string(APPEND commands "${description}\n")
    endif()
  elseif(line MATCHES "^      +([^ ].*)$")
    roff_text("${CMAKE_MATCH_1}" description)
    string(APPEND commands "${description}\n")
  endif()
endforeach()
if(commands STREQUAL "")
  message(FATAL_ERROR "korvi-tool --help listed no command")
endif()

file(WRITE ${OUT} ".TH KORVI-TOOL 1 \"\" \"korvi-tool ${VERSION}\" \"User Commands\"
.SH NAME
korvi\\-tool \\- the command-line companion of KORVI Player: dashboard camera cards, recordings, tracks and settings files
.SH SYNOPSIS
.B korvi\\-tool
.I COMMAND
.RI [ ARGS ...]
.br
.B korvi\\-tool
.BR \\-\\-help \" | \" \\-\\-version
.SH DESCRIPTION
.B korvi\\-tool
works on what a KORVI Vigilarento KX1 or KX2 camera writes to its memory card: it lists a card's
recordings, probes and plays them, grabs frames, exports the GPS tracks and the G-sensor data of their
sidecar files, and reads, writes and compares the camera's settings files. It needs no display.
.SH COMMANDS
${commands}.SH EXIT STATUS
0 on success, 1 when the command failed, 2 on a usage error.
.SH SEE ALSO
.BR korvi\\-player (1)
")
