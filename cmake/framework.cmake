# The app framework: singletons, event bus and boot routine (core/), data store and records
# (data/), screens, popups and the UI kit (ui/), audio and pools (audio/). One library: its four
# folders call each other.
file(GLOB framework_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/core/*.cpp ${PROJECT_SOURCE_DIR}/data/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.cpp
     ${PROJECT_SOURCE_DIR}/audio/*.cpp)
propbox_library(propbox_framework SOURCES ${framework_sources} DEPS propbox_engine)
target_compile_definitions(propbox_framework PRIVATE PROPBOX_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
