# The modes: every folder modes/NAME with a CMakeLists.txt is a module. Its CMakeLists.txt calls
# propbox_mode(NAME), which builds every .cpp of the folder and of its rules/ (the engine-free
# rules classes) into propbox_mode_NAME, links the modes listed in the folder's DEPS file (one
# "modes/OTHER" a line), registers the module for the generated mode list of the scenes, and
# adds the folder's tests/ and bench/.
# The mode's registration function is `void RegisterMode_NAME(propbox::ModeRegistry&)`.
function(propbox_mode name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/rules/*.cpp)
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

# The folders are added in the order of their DEPS (a mode after the modes it builds on); the
# glob makes a new or removed mode folder, or DEPS file, configure the build again.
include(${CMAKE_CURRENT_LIST_DIR}/ModeOrder.cmake)
file(GLOB mode_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/modes/*/CMakeLists.txt ${PROJECT_SOURCE_DIR}/modes/*/DEPS)
propbox_mode_order(${PROJECT_SOURCE_DIR} mode_order)
foreach(name ${mode_order})
  add_subdirectory(${PROJECT_SOURCE_DIR}/modes/${name})
endforeach()
