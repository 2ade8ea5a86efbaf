# The browser version: the game logic, the web backend and the page, built into the build folder's site/:
# every file a visitor downloads, and nothing else.
set(TAVO_WEB_DIR "${CMAKE_SOURCE_DIR}/src/platform/web")
set(TAVO_SITE_DIR "${CMAKE_BINARY_DIR}/site")
# The same site for the browser tests, whose game also answers their questions (app/WebProbes).
set(TAVO_TEST_SITE_DIR "${CMAKE_BINARY_DIR}/test-site")
# What both sites get beside the game: the icons and the shipped face, made once here.
set(TAVO_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
file(GLOB TAVO_WEB_SOURCES CONFIGURE_DEPENDS "${TAVO_WEB_DIR}/*.cpp")
# The shipped data at /data in the page's file system (the desktop files are not the browser's).
set(TAVO_WEB_DATA campaign.txt palettes.txt trytes.txt locale)
set(TAVO_WEB_PRELOAD)
foreach(item ${TAVO_WEB_DATA})
  list(APPEND TAVO_WEB_PRELOAD "SHELL:--preload-file ${TAVO_DATA_DIR}/${item}@/data/${item}")
endforeach()
file(GLOB TAVO_SITE_FILES CONFIGURE_DEPENDS "${TAVO_WEB_DIR}/site/*")

# The game (tavo.js, tavo.wasm, tavo.data) and the page in the folder `site`.
function(tavo_web_game target site)
  add_executable(${target} "${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp" ${TAVO_WEB_SOURCES} ${ARGN})
  target_link_libraries(${target} PRIVATE tavo_logic)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME tavo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,allocateUTF8,FS
    "--js-library=${TAVO_WEB_DIR}/library_tavo.js" "--pre-js=${TAVO_WEB_DIR}/pre.js"
    ${TAVO_WEB_PRELOAD})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TAVO_WEB_DIR}/library_tavo.js"
                                                              "${TAVO_WEB_DIR}/pre.js")
  # Debian's emscripten finds its JavaScript parser (acorn) among the system's node modules only when told.
  if(EXISTS "/usr/share/nodejs/acorn")
    set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER
                                               "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  endif()
  # The page itself, beside what the link writes.
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVO_SITE_FILES} "${site}"
                     COMMENT "Copying the page into ${site}")
endfunction()
tavo_web_game(tavo "${TAVO_SITE_DIR}")
tavo_web_game(tavo_web_test "${TAVO_TEST_SITE_DIR}" "${CMAKE_SOURCE_DIR}/src/app/WebProbes.cpp"
              "${CMAKE_SOURCE_DIR}/src/app/ScriptedPlay.cpp")
target_compile_definitions(tavo_web_test PRIVATE TAVO_WEB_PROBES=1)

# The icon, drawn by tavo-icon as on the desktop; built for node here, with the machine's own files.
add_executable(tavo-icon "${CMAKE_SOURCE_DIR}/tools/icon/main.cpp")
target_link_libraries(tavo-icon PRIVATE tavo_logic)
# One file: this emscripten would fetch a separate .wasm through the newer node's fetch, which takes no path.
target_link_options(tavo-icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
if(EXISTS "/usr/share/nodejs/acorn")
  set_target_properties(tavo-icon PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
find_program(TAVO_NODE node REQUIRED)
# Phones install the game with the PNG icons of the manifest: the same picture, drawn at their sizes.
find_program(TAVO_RSVG_CONVERT rsvg-convert REQUIRED)
set(TAVO_ICON_SIZES 192 512)
set(TAVO_ICON_COMMANDS)
set(TAVO_PAGE_FILES "${TAVO_PAGE_DIR}/icon.svg")
foreach(size ${TAVO_ICON_SIZES})
  list(APPEND TAVO_ICON_COMMANDS COMMAND "${TAVO_RSVG_CONVERT}" --width ${size} --height ${size}
       --output "${TAVO_PAGE_DIR}/icon-${size}.png" "${TAVO_PAGE_DIR}/icon.svg")
  list(APPEND TAVO_PAGE_FILES "${TAVO_PAGE_DIR}/icon-${size}.png")
endforeach()
add_custom_command(OUTPUT ${TAVO_PAGE_FILES}
                   COMMAND ${CMAKE_COMMAND} -E make_directory "${TAVO_PAGE_DIR}"
                   COMMAND "${TAVO_NODE}" "$<TARGET_FILE:tavo-icon>" "${TAVO_PAGE_DIR}/icon.svg"
                           "${TAVO_DATA_DIR}/palettes.txt"
                   ${TAVO_ICON_COMMANDS}
                   DEPENDS tavo-icon "${TAVO_DATA_DIR}/palettes.txt"
                   COMMENT "Drawing the icons" VERBATIM)

# The desktop's face for Latin and Cyrillic, cut down to the characters the game shows in them, as WOFF2;
# Chinese, Japanese and Korean come from the system's own fonts.
find_program(TAVO_PYFTSUBSET pyftsubset)
set(TAVO_WEB_FACE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(TAVO_WEB_FONT "${TAVO_PAGE_DIR}/tavo-sans.woff2")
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
  list(APPEND TAVO_PAGE_FILES "${TAVO_WEB_FONT}")
else()
  message(WARNING "No pyftsubset or no DejaVu Sans: the page draws Latin and Cyrillic in the browser's own "
                  "face (scripts/setup.sh installs both)")
endif()

add_custom_target(tavo_web_page ALL DEPENDS ${TAVO_PAGE_FILES})

# Each site gets the icons and the face, then its service worker, which names its cache after what the
# site holds, so a new build replaces the old cache whole: written once the game and the page are in place.
foreach(game tavo tavo_web_test)
  get_target_property(site ${game} RUNTIME_OUTPUT_DIRECTORY)
  set(stamp "${CMAKE_BINARY_DIR}/${game}-page.stamp")
  add_custom_command(OUTPUT "${stamp}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVO_PAGE_FILES} "${site}"
                     COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
                     DEPENDS ${TAVO_PAGE_FILES} VERBATIM)
  add_custom_target(${game}_worker ALL
                    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${TAVO_WEB_DIR}/sw.js.in
                            -P "${CMAKE_SOURCE_DIR}/cmake/WebWorker.cmake"
                    DEPENDS "${stamp}" "${TAVO_WEB_DIR}/sw.js.in" "${CMAKE_SOURCE_DIR}/cmake/WebWorker.cmake"
                    COMMENT "Writing the service worker of ${site}" VERBATIM)
  add_dependencies(${game}_worker ${game} tavo_web_page)
endforeach()
