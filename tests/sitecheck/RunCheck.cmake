# Runs the program with ARGS ("|" between arguments) in the fixture site and
# expects its exit status to be STATUS and its standard output to match OUTPUT.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${arguments}
  WORKING_DIRECTORY ${SITE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "tessalyn ${arguments}: status ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "tessalyn ${arguments}: output does not match ${OUTPUT}:\n${out}")
endif()
