# The browser version: the game logic, the web backend and the page, built into the build folder's site/:
# every file a visitor downloads, and nothing else.
set(TAVO_WEB_DIR "${CMAKE_SOURCE_DIR}/src/platform/web")
set(TAVO_SITE_DIR "${CMAKE_BINARY_DIR}/site")
file(GLOB TAVO_WEB_SOURCES CONFIGURE_DEPENDS "${TAVO_WEB_DIR}/*.cpp")
add_executable(tavo "${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp" "${CMAKE_SOURCE_DIR}/src/app/ScriptedPlay.cpp"
                    ${TAVO_WEB_SOURCES})
target_link_libraries(tavo PRIVATE tavo_logic)
set_target_properties(tavo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TAVO_SITE_DIR}")
# The shipped data at /data in the page's file system (the desktop files are not the browser's).
set(TAVO_WEB_DATA campaign.txt palettes.txt trytes.txt locale)
set(TAVO_WEB_PRELOAD)
foreach(item ${TAVO_WEB_DATA})
  list(APPEND TAVO_WEB_PRELOAD "SHELL:--preload-file ${TAVO_DATA_DIR}/${item}@/data/${item}")
endforeach()
target_link_options(tavo PRIVATE
  -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,allocateUTF8,FS
  "--js-library=${TAVO_WEB_DIR}/library_tavo.js" "--pre-js=${TAVO_WEB_DIR}/pre.js"
  ${TAVO_WEB_PRELOAD})
set_property(TARGET tavo APPEND PROPERTY LINK_DEPENDS "${TAVO_WEB_DIR}/library_tavo.js" "${TAVO_WEB_DIR}/pre.js")
# The page itself, beside what the link writes.
file(GLOB TAVO_SITE_FILES CONFIGURE_DEPENDS "${TAVO_WEB_DIR}/site/*")
add_custom_command(TARGET tavo POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVO_SITE_FILES} "${TAVO_SITE_DIR}"
                   COMMENT "Copying the page into ${TAVO_SITE_DIR}")
# Debian's emscripten finds its JavaScript parser (acorn) among the system's node modules only when told.
if(EXISTS "/usr/share/nodejs/acorn")
  set_target_properties(tavo PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()

# The icon, drawn by tavo-icon as on the desktop; built for node here, with the machine's own files.
add_executable(tavo-icon "${CMAKE_SOURCE_DIR}/tools/icon/main.cpp")
target_link_libraries(tavo-icon PRIVATE tavo_logic)
# One file: this emscripten would fetch a separate .wasm through the newer node's fetch, which takes no path.
target_link_options(tavo-icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
if(EXISTS "/usr/share/nodejs/acorn")
  set_target_properties(tavo-icon PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
find_program(TAVO_NODE node REQUIRED)
add_custom_command(OUTPUT "${TAVO_SITE_DIR}/icon.svg"
                   COMMAND "${TAVO_NODE}" "$<TARGET_FILE:tavo-icon>" "${TAVO_SITE_DIR}/icon.svg"
                           "${TAVO_DATA_DIR}/palettes.txt"
                   DEPENDS tavo-icon "${TAVO_DATA_DIR}/palettes.txt"
                   COMMENT "Drawing the icon" VERBATIM)
add_custom_target(tavo_web_icon ALL DEPENDS "${TAVO_SITE_DIR}/icon.svg")

# The desktop's face for Latin and Cyrillic, cut down to the characters the game shows in them, as WOFF2;
# Chinese, Japanese and Korean come from the system's own fonts.
find_program(TAVO_PYFTSUBSET pyftsubset)
set(TAVO_WEB_FACE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(TAVO_WEB_FONT "${TAVO_SITE_DIR}/tavo-sans.woff2")
if(TAVO_PYFTSUBSET AND EXISTS "${TAVO_WEB_FACE}")
  file(GLOB TAVO_LOCALE_FILES CONFIGURE_DEPENDS "${TAVO_DATA_DIR}/locale/*.po")
  set(TAVO_FONT_CHARACTERS "${CMAKE_BINARY_DIR}/font-characters.txt")
  add_custom_command(OUTPUT "${TAVO_WEB_FONT}"
                     COMMAND ${CMAKE_COMMAND} -DLOCALE=${TAVO_DATA_DIR}/locale -DOUT=${TAVO_FONT_CHARACTERS}
                             -P "${CMAKE_SOURCE_DIR}/cmake/WebFont.cmake"
                     COMMAND "${TAVO_PYFTSUBSET}" "${TAVO_WEB_FACE}" "--text-file=${TAVO_FONT_CHARACTERS}"
                             --flavor=woff2 --layout-features=* --drop-tables+=FFTM "--output-file=${TAVO_WEB_FONT}"
                     DEPENDS ${TAVO_LOCALE_FILES} "${CMAKE_SOURCE_DIR}/cmake/WebFont.cmake" "${TAVO_WEB_FACE}"
                     COMMENT "Cutting the Latin and Cyrillic face down to the game's characters" VERBATIM)
  add_custom_target(tavo_web_font ALL DEPENDS "${TAVO_WEB_FONT}")
else()
  message(WARNING "No pyftsubset or no DejaVu Sans: the page draws Latin and Cyrillic in the browser's own "
                  "face (scripts/setup.sh installs both)")
endif()

# The service worker names its cache after what the site holds, so a new build replaces the old cache
# whole: written once the game, the page and the icon are in place.
add_custom_target(tavo_web_worker ALL
                  COMMAND ${CMAKE_COMMAND} -DSITE=${TAVO_SITE_DIR} -DTEMPLATE=${TAVO_WEB_DIR}/sw.js.in
                          -P "${CMAKE_SOURCE_DIR}/cmake/WebWorker.cmake"
                  DEPENDS "${TAVO_WEB_DIR}/sw.js.in" "${CMAKE_SOURCE_DIR}/cmake/WebWorker.cmake"
                  COMMENT "Writing the service worker" VERBATIM)
add_dependencies(tavo_web_worker tavo tavo_web_icon)
if(TARGET tavo_web_font)
  add_dependencies(tavo_web_worker tavo_web_font)
endif()
