# Writes the manual page bellhop.6 from the text of `bellhop --help`, so the
# two never disagree. Run as a script:
#   cmake -DEXECUTABLE=... -DOUTPUT=... -DVERSION=... -P BellhopManPage.cmake
#
# The help text is read in three parts: the usage lines (SYNOPSIS), the
# paragraphs before the option list (DESCRIPTION), the option list (lines
# starting with two spaces and a dash, continued by deeper-indented lines:
# OPTIONS), and the paragraphs after it (FILES).
execute_process(COMMAND "${EXECUTABLE}" --help
  OUTPUT_VARIABLE _help RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --help failed (${_result})")
endif()

# roff: backslashes first, then the dashes of options, then lines that would
# read as requests.
function(_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" _help "${_help}")
string(REPLACE "\n" ";" _lines "${_help}")
set(_synopsis "")
set(_description "")
set(_options "")
set(_files "")
set(_part usage)
foreach(_line IN LISTS _lines)
  if(_part STREQUAL "usage")
    if(_line MATCHES "^(usage:)? +(bellhop.*)$")
      _roff("${CMAKE_MATCH_2}" _text)
      string(APPEND _synopsis ".br\n${_text}\n")
      continue()
    endif()
    set(_part description)
  endif()
  if(_line MATCHES "^  -")
    set(_part options)
  endif()
  if(_part STREQUAL "options" AND NOT _line MATCHES "^ " AND NOT _line STREQUAL "")
    set(_part files)
  endif()
  if(_part STREQUAL "description")
    if(_line STREQUAL "")
      string(APPEND _description ".PP\n")
    else()
      _roff("${_line}" _text)
      string(APPEND _description "${_text}\n")
    endif()
  elseif(_part STREQUAL "options")
    if(_line MATCHES "^  (-[^ ,]*( [^ -][^ ]*)?(, -[^ ]*)*)( +(.*))?$")
      _roff("${CMAKE_MATCH_1}" _term)
      _roff("${CMAKE_MATCH_5}" _text)
      string(APPEND _options ".TP\n.B ${_term}\n")
      if(NOT _text STREQUAL "")
        string(APPEND _options "${_text}\n")
      endif()
    elseif(_line MATCHES "^ +(.+)$")
      _roff("${CMAKE_MATCH_1}" _text)
      string(APPEND _options "${_text}\n")
    endif()
  elseif(_part STREQUAL "files" AND NOT _line STREQUAL "")
    _roff("${_line}" _text)
    string(APPEND _files "${_text}\n")
  endif()
endforeach()
string(REGEX REPLACE "^\\.br\n" "" _synopsis "${_synopsis}")
string(REGEX REPLACE "(\\.PP\n)+$" "" _description "${_description}")
string(REGEX REPLACE "^(\\.PP\n)+" "" _description "${_description}")

file(WRITE "${OUTPUT}" ".TH BELLHOP 6 \"\" \"bellhop ${VERSION}\" \"Games\"
.SH NAME
bellhop \\- a hotel\\-management game
.SH SYNOPSIS
${_synopsis}.SH DESCRIPTION
${_description}.SH OPTIONS
${_options}.SH FILES
${_files}")
