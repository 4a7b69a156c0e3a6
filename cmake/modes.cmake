# The modes: every folder modes/NAME with a CMakeLists.txt is a module. Its CMakeLists.txt calls
# propbox_mode(NAME), which builds every .cpp of the folder into propbox_mode_NAME, links the
# modes listed in the folder's DEPS file (one "modes/OTHER" a line), registers the module for
# the generated mode list of the scenes, and adds the folder's tests/ and bench/.
# The mode's registration function is `void RegisterMode_NAME(propbox::ModeRegistry&)`.
function(propbox_mode name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(deps propbox_services)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/DEPS)
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/DEPS lines REGEX "^modes/")
    foreach(line ${lines})
      string(REGEX REPLACE "^modes/([A-Za-z0-9_]+).*" "propbox_mode_\\1" other "${line}")
      list(APPEND deps ${other})
    endforeach()
  endif()
  propbox_library(propbox_mode_${name} SOURCES ${sources} DEPS ${deps})
  set_property(GLOBAL APPEND PROPERTY PROPBOX_MODES ${name})
  if(PROPBOX_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
  if(PROPBOX_BENCH AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/CMakeLists.txt)
    add_subdirectory(bench)
  endif()
endfunction()

file(GLOB mode_lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/modes/*/CMakeLists.txt)
list(SORT mode_lists)
foreach(list_file ${mode_lists})
  get_filename_component(dir ${list_file} DIRECTORY)
  add_subdirectory(${dir})
endforeach()
