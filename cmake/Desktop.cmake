# The game's data staged in the build folder as it is installed, the icon, and the install rules.
set(TAVO_APP_ID "org.tavo.Tavo")
set(TAVO_HOMEPAGE "https://tavo.example.org" CACHE STRING "The game's home page, named in its AppStream entry")
set(TAVO_SCREENSHOT_URL "${TAVO_HOMEPAGE}/screenshots" CACHE STRING "Where the AppStream screenshots are published")

# Every build refreshes the staged copy, so the game run from the build folder (or the folder moved
# elsewhere) reads the data beside it.
add_custom_target(tavo_stage_data
                  COMMAND ${CMAKE_COMMAND} -DSRC=${TAVO_DATA_DIR} -DDST=${TAVO_STAGE_DIR}
                          -P ${CMAKE_SOURCE_DIR}/cmake/StageData.cmake
                  COMMENT "Staging the game's data in ${TAVO_STAGE_DIR}" VERBATIM)
foreach(target tavo tavo-levels tavo-save tavo_tests tavo_bench)
  if(TARGET ${target})
    add_dependencies(${target} tavo_stage_data)
  endif()
endforeach()

set(TAVO_DESKTOP_DIR "${CMAKE_BINARY_DIR}/desktop")
set(TAVO_ICON "${TAVO_DESKTOP_DIR}/${TAVO_APP_ID}.svg")
add_custom_command(OUTPUT "${TAVO_ICON}"
                   COMMAND tavo-icon "${TAVO_ICON}" "${TAVO_DATA_DIR}/palettes.txt"
                   DEPENDS tavo-icon "${TAVO_DATA_DIR}/palettes.txt"
                   COMMENT "Drawing the icon" VERBATIM)
add_custom_target(tavo_icon ALL DEPENDS "${TAVO_ICON}")
configure_file("${TAVO_DATA_DIR}/desktop/tavo.metainfo.xml.in" "${TAVO_DESKTOP_DIR}/${TAVO_APP_ID}.metainfo.xml" @ONLY)
configure_file("${TAVO_DATA_DIR}/desktop/tavo.desktop" "${TAVO_DESKTOP_DIR}/${TAVO_APP_ID}.desktop" COPYONLY)

install(TARGETS tavo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${TAVO_DATA_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavo" PATTERN desktop EXCLUDE)
install(DIRECTORY "${TAVO_STAGE_DIR}/audio" DESTINATION "${CMAKE_INSTALL_DATADIR}/tavo")
install(FILES "${TAVO_DESKTOP_DIR}/${TAVO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${TAVO_DESKTOP_DIR}/${TAVO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${TAVO_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
