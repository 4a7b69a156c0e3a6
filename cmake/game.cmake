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
# English ships compiled in as the last fallback of every text (a damaged or missing en.json
# then shows English, not keys). The table is made from assets/locales/en.json at configure
# time and again whenever that file changes.
set(english_json ${PROJECT_SOURCE_DIR}/assets/locales/en.json)
file(READ ${english_json} PROPBOX_ENGLISH_JSON)
if(PROPBOX_ENGLISH_JSON MATCHES "\\)PROPBOXLOCALE\"")
  message(FATAL_ERROR "${english_json} holds the text that ends the compiled-in copy: )PROPBOXLOCALE\"")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuiltInEnglish.inc.in
               ${PROJECT_BINARY_DIR}/generated/shell/BuiltInEnglish.inc @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${english_json})
target_include_directories(propbox_game PRIVATE ${PROJECT_BINARY_DIR}/generated)
