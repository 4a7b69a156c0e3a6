# propbox_test(NAME SOURCES ... DEPS ...): one GoogleTest executable whose cases CTest lists one
# by one. propbox_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable
# propbox_bench_NAME, run by bench/run. Both do nothing when their option is off.
function(propbox_test name)
  if(NOT PROPBOX_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

function(propbox_bench name)
  if(NOT PROPBOX_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(propbox_bench_${name} ${ARG_SOURCES})
  target_include_directories(propbox_bench_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(propbox_bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
