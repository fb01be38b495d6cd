# The page of the browser build and the wasm test run, after every target exists.
# The page: quillon.html, .js, .wasm and .data (what the first frame needs of data/ and
# assets/) at the top of the build folder, the rest of the art and the music under
# assets/ beside them, the service worker, the web app manifest and its icons, and a
# compressed copy of every file that compresses; served as they are.

# The packaged files made fit for a phone (tools/web/stage.mjs), again when any changes.
file(GLOB_RECURSE QUILLON_WEB_INPUTS CONFIGURE_DEPENDS "${QUILLON_DATA_ROOT}/data/*" "${QUILLON_DATA_ROOT}/assets/*")
set(QUILLON_WEB_STAGED "${CMAKE_BINARY_DIR}/stage/core/web/late.json")
find_program(QUILLON_NODE node REQUIRED)
add_custom_command(
  OUTPUT "${QUILLON_WEB_STAGED}"
  COMMAND "${QUILLON_NODE}" "${CMAKE_SOURCE_DIR}/tools/web/stage.mjs" "${QUILLON_DATA_ROOT}" "${CMAKE_BINARY_DIR}"
  DEPENDS ${QUILLON_WEB_INPUTS} "${CMAKE_SOURCE_DIR}/tools/web/stage.mjs"
  COMMENT "Preparing the packaged files for the page"
  VERBATIM)
add_custom_target(quillon_web_stage DEPENDS "${QUILLON_WEB_STAGED}")
add_dependencies(quillon quillon_web_stage)

set_target_properties(quillon PROPERTIES
  OUTPUT_NAME quillon SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
set(QUILLON_WEB_SHELL "${CMAKE_SOURCE_DIR}/tools/web/shell.html")
target_link_options(quillon PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -lidbfs.js
  # The page's tests find controls through quillon_web_inspect.
  "-sEXPORTED_RUNTIME_METHODS=['ccall']" -sEXPORTED_FUNCTIONS=_main,_quillon_web_inspect,_quillon_web_frame_stats
  # Debian's emscripten cannot minify the page itself.
  -sMINIFY_HTML=0
  "--shell-file=${QUILLON_WEB_SHELL}"
  "--preload-file=${CMAKE_BINARY_DIR}/stage/core@/")
set_property(TARGET quillon APPEND PROPERTY LINK_DEPENDS
  "${QUILLON_WEB_SHELL}" "${CMAKE_SOURCE_DIR}/tools/web/library_functions.json" "${QUILLON_WEB_STAGED}")
# The service worker, the manifest and the compressed copies follow every link: the
# finished page is the target to build (quillon_page).
file(GLOB QUILLON_WEB_ICONS CONFIGURE_DEPENDS "${QUILLON_DATA_ROOT}/assets/branding/app_icon_*.png")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/service-worker.js"
  COMMAND "${QUILLON_NODE}" "${CMAKE_SOURCE_DIR}/tools/web/finish-page.mjs" "${CMAKE_BINARY_DIR}"
          "${QUILLON_DATA_ROOT}"
  DEPENDS quillon "${CMAKE_SOURCE_DIR}/tools/web/finish-page.mjs" "${CMAKE_SOURCE_DIR}/tools/web/service-worker.js"
          ${QUILLON_WEB_ICONS}
  COMMENT "Finishing the page: service worker, manifest, compressed copies"
  VERBATIM)
add_custom_target(quillon_page ALL DEPENDS "${CMAKE_BINARY_DIR}/service-worker.js")
file(WRITE "${CMAKE_BINARY_DIR}/index.html"
  "<!doctype html><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0; url=quillon.html\">\n")

# The tests run under node on the real file system, with the environment of the run.
target_link_options(quillon_tests PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  "--pre-js=${CMAKE_SOURCE_DIR}/tools/web/node_environment.js")
set_property(TARGET quillon_tests APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/node_environment.js")
