# The libraries of the browser build, for an emscripten configure (./web). SDL and its
# codecs come from the prefix that tools/web/build-deps made; the header-only libraries
# come from the machine's own packages, seen through a folder of their own so that no
# other host header reaches the wasm compiler; GoogleTest is built from Debian's source.

set(QUILLON_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2 and its libraries built for wasm")
if(NOT EXISTS "${QUILLON_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QUILLON_WEB_PREFIX (${QUILLON_WEB_PREFIX}) holds no wasm SDL2: run ./web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUILLON_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${QUILLON_WEB_PREFIX}")

# Exceptions are on for CLI11, which parses the page's (empty) command line like any other.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(QUILLON_WEB_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${QUILLON_WEB_HOST_HEADERS}")
foreach(header IN ITEMS nlohmann CLI pcg_random.hpp pcg_extras.hpp pcg_uint128.hpp)
  if(NOT EXISTS "/usr/include/${header}")
    message(FATAL_ERROR "/usr/include/${header} is missing: run ./setup")
  endif()
  file(CREATE_LINK "/usr/include/${header}" "${QUILLON_WEB_HOST_HEADERS}/${header}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${QUILLON_WEB_HOST_HEADERS}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${QUILLON_WEB_HOST_HEADERS}")
add_library(pcg_cpp INTERFACE)
target_include_directories(pcg_cpp SYSTEM INTERFACE "${QUILLON_WEB_HOST_HEADERS}")
# The web build has no libcurl: its HTTP client is the browser's.
add_library(CURL::libcurl INTERFACE IMPORTED)

set(QUILLON_WEB_LIB "${QUILLON_WEB_PREFIX}/lib")
# By full path: -lSDL2_mixer and friends would switch on emscripten's downloading ports.
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${QUILLON_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${QUILLON_WEB_LIB}/libSDL2.a")
add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE
  "${QUILLON_WEB_LIB}/libSDL2_ttf.a" "${QUILLON_WEB_LIB}/libharfbuzz.a" "${QUILLON_WEB_LIB}/libfreetype.a"
  "${QUILLON_WEB_LIB}/libz.a")
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
target_link_libraries(SDL2_image::SDL2_image INTERFACE
  "${QUILLON_WEB_LIB}/libSDL2_image.a" "${QUILLON_WEB_LIB}/libpng16.a" "${QUILLON_WEB_LIB}/libwebp.a"
  "${QUILLON_WEB_LIB}/libz.a")
add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE
  "${QUILLON_WEB_LIB}/libSDL2_mixer.a" "${QUILLON_WEB_LIB}/libvorbisfile.a" "${QUILLON_WEB_LIB}/libvorbis.a"
  "${QUILLON_WEB_LIB}/libogg.a")
# SDL's audio calls these JavaScript helpers, which the linker does not bring in by itself.
# Named in a file: the build's shell would take their dollar signs for its own.
target_link_options(SDL2::SDL2 INTERFACE
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_functions.json")

# GoogleTest from Debian's source package, built with the same compiler as the tests.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# One thread in a page, and in the tests under node.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
# googletest names its targets GTest::gtest, GTest::gtest_main and GTest::gmock itself.
