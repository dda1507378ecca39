# cmake -DPAGEDUMP=... -DMODE=... -DPAGE=dir/x.htm -DACTUAL=... -P CompareDump.cmake
#
# Runs `pagedump MODE PAGE [arguments of dir/x.args]` and compares what it
# prints with dir/x.expected: standard output, then "--- stderr" and the
# error output if there is any, then "--- exit N" if it did not exit 0.
get_filename_component(folder ${PAGE} DIRECTORY)
get_filename_component(stem ${PAGE} NAME_WE)
set(expected_file ${folder}/${stem}.expected)
set(args_file ${folder}/${stem}.args)

set(args)
if(EXISTS ${args_file})
  file(READ ${args_file} args_text)
  string(STRIP "${args_text}" args_text)
  separate_arguments(args UNIX_COMMAND "${args_text}")
endif()

execute_process(COMMAND ${PAGEDUMP} ${MODE} ${PAGE} ${args}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)

set(actual "${output}")
if(NOT errors STREQUAL "")
  string(APPEND actual "--- stderr\n${errors}")
endif()
if(NOT status STREQUAL "0")
  string(APPEND actual "--- exit ${status}\n")
endif()

if("$ENV{TESS_REBASELINE}" STREQUAL "1")
  file(WRITE ${expected_file} "${actual}")
  message(STATUS "rewrote ${expected_file}")
  return()
endif()

if(NOT EXISTS ${expected_file})
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "no ${expected_file}; what pagedump printed is in ${ACTUAL}")
endif()
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "pagedump ${MODE} ${PAGE} differs from ${expected_file}\n"
    "see: diff ${expected_file} ${ACTUAL}")
endif()
file(REMOVE ${ACTUAL})
