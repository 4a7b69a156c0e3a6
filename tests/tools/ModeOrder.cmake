# The build's order of the modes: a mode after the modes its DEPS names; a DEPS line naming no
# mode, and DEPS files that make a cycle, stop the configuration with one message naming both.
# Run as cmake -DSOURCE=... -DWORK=... [-DCASE=...] -P ModeOrder.cmake: without CASE it plants
# each case and runs itself on it.
function(plant deps_of_a deps_of_b)
  file(REMOVE_RECURSE ${WORK})
  foreach(m alpha beta gamma)
    file(WRITE ${WORK}/modes/${m}/CMakeLists.txt "propbox_mode(${m})\n")
  endforeach()
  file(WRITE ${WORK}/modes/alpha/DEPS "${deps_of_a}")
  file(WRITE ${WORK}/modes/beta/DEPS "${deps_of_b}")
endfunction()

if(DEFINED CASE)
  include(${SOURCE}/cmake/ModeOrder.cmake)
  propbox_mode_order(${WORK} order)
  message(STATUS "order: ${order}")
  return()
endif()

function(expect name deps_of_a deps_of_b fails pattern)
  plant("${deps_of_a}" "${deps_of_b}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DWORK=${WORK} -DCASE=1 -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n\t]+" " " said "${out}${err}")
  if((fails AND status EQUAL 0) OR (NOT fails AND NOT status EQUAL 0) OR NOT said MATCHES "${pattern}")
    message(SEND_ERROR "${name}: status ${status}, expected \"${pattern}\" in: ${said}")
  endif()
endfunction()

expect("a mode after the ones it builds on" "modes/gamma\n" "# none\nmodes/alpha\n" FALSE "order: gamma;alpha;beta")
expect("a DEPS naming no mode" "modes/delta\n" "" TRUE "modes/alpha/DEPS names modes/delta, which is no mode")
expect("a DEPS cycle" "modes/beta\n" "modes/alpha\n" TRUE
       "modes/alpha/DEPS and modes/beta/DEPS make a cycle: modes/alpha -> modes/beta -> modes/alpha")
file(REMOVE_RECURSE ${WORK})
