# Runs one session script headless on a new, empty data folder; fails with the app's message
# when the script fails, the app crashes or a sanitizer reports anything.
get_filename_component(name ${SCRIPT} NAME_WE)
set(work ${WORK}/${name})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/data)
execute_process(COMMAND ${APP} --headless --seed 1 --data-dir ${work}/data --script ${SCRIPT}
                WORKING_DIRECTORY ${work} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the session ${name} failed (status ${status}):\n${err}")
endif()
if(err MATCHES "Sanitizer|runtime error:")
  message(FATAL_ERROR "the session ${name} ran, with a sanitizer report:\n${err}")
endif()
