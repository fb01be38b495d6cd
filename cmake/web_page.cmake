# The page of the browser build and the wasm test run, after every target exists.
# The page: quillon.html, .js, .wasm and .data (data/ and assets/) at the top of the build
# folder, served as they are.

set_target_properties(quillon PROPERTIES
  OUTPUT_NAME quillon SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
set(QUILLON_WEB_SHELL "${CMAKE_SOURCE_DIR}/tools/web/shell.html")
target_link_options(quillon PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -lidbfs.js
  # The page's tests find controls through quillon_web_inspect.
  "-sEXPORTED_RUNTIME_METHODS=['ccall']" -sEXPORTED_FUNCTIONS=_main,_quillon_web_inspect
  # Debian's emscripten cannot minify the page itself.
  -sMINIFY_HTML=0
  "--shell-file=${QUILLON_WEB_SHELL}"
  "--preload-file=${QUILLON_DATA_ROOT}/data@/data"
  "--preload-file=${QUILLON_DATA_ROOT}/assets@/assets")
set_property(TARGET quillon APPEND PROPERTY LINK_DEPENDS
  "${QUILLON_WEB_SHELL}" "${CMAKE_SOURCE_DIR}/tools/web/library_functions.json")
file(WRITE "${CMAKE_BINARY_DIR}/index.html"
  "<!doctype html><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0; url=quillon.html\">\n")

# The tests run under node on the real file system, with the environment of the run.
target_link_options(quillon_tests PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  "--pre-js=${CMAKE_SOURCE_DIR}/tools/web/node_environment.js")
set_property(TARGET quillon_tests APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/node_environment.js")
