# The web app: propbox.js (loader and runtime), propbox.wasm, propbox.worker.js (the threads)
# and propbox.data (the assets and the fonts, unpacked into the browser's memory at start).
# scripts/web-build puts them beside the page (engine/web/page) into build/web/site.
add_executable(propbox WebMain.cpp)
target_include_directories(propbox PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(propbox PRIVATE propbox_app_options propbox_app_run propbox_scenes propbox_web propbox_sdl
                                      propbox_headless propbox_engine)
set(PROPBOX_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are")
# Workers for every thread the app may run at once: the synthesiser's (up to 8), the
# compositor's bands (up to 4), the analytics writer, the remote fetch and a spare.
set(pool "Math.min(navigator.hardwareConcurrency||4,8)+Math.min((navigator.hardwareConcurrency||4)>>1,4)+3")
target_link_options(propbox PRIVATE
  -sENVIRONMENT=web,worker
  -sINITIAL_MEMORY=256MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1GB
  "-sPTHREAD_POOL_SIZE=${pool}"
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PROPBOX_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${PROPBOX_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_target_properties(propbox PROPERTIES SUFFIX ".js")
# The link reads the assets: a changed asset file packs them again.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET propbox APPEND PROPERTY LINK_DEPENDS ${web_assets})
