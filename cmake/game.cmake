# The app's own code (framework, modes, services, shell) as one library: the managers of the
# framework reach the mode controllers they register, so the folders are linked together.
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/data/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.cpp
     ${PROJECT_SOURCE_DIR}/audio/*.cpp ${PROJECT_SOURCE_DIR}/modes/*.cpp
     ${PROJECT_SOURCE_DIR}/services/*.cpp ${PROJECT_SOURCE_DIR}/shell/*.cpp)
propbox_library(propbox_game SOURCES ${game_sources} DEPS propbox_engine)
target_compile_definitions(propbox_game PRIVATE PROPBOX_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
# Remote configuration is fetched over HTTP through libcurl.
find_package(CURL REQUIRED)
target_link_libraries(propbox_game PUBLIC CURL::libcurl ${CMAKE_DL_LIBS})
