# Installation (GNUInstallDirs layout) and the Debian package (`make
# package`). The installed tree is relocatable: the program finds its content
# relative to itself (ContentRoot), so the tree may be moved as a whole.

# Where the program goes below the prefix: bin/ for an installation of one's
# own, games/ for the Debian package (make package), as Debian keeps games.
set(BELLHOP_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Folder of the installed program, below the prefix")

# The manual page, made from `bellhop --help` after each link of the program,
# and installed compressed (gzip -9n: the same bytes every build), as are the
# package's changelog.
find_program(GZIP gzip REQUIRED)
set(_man_page "${PROJECT_BINARY_DIR}/bellhop.6")
add_custom_command(OUTPUT "${_man_page}.gz"
  COMMAND "${CMAKE_COMMAND}" -DEXECUTABLE=$<TARGET_FILE:bellhop> -DOUTPUT=${_man_page}
          -DVERSION=${PROJECT_VERSION} -P "${PROJECT_SOURCE_DIR}/cmake/BellhopManPage.cmake"
  COMMAND "${GZIP}" -9nf "${_man_page}"
  DEPENDS bellhop "${PROJECT_SOURCE_DIR}/cmake/BellhopManPage.cmake"
  COMMENT "Writing the manual page bellhop.6.gz from bellhop --help"
  VERBATIM)

set(_dist "${PROJECT_SOURCE_DIR}/dist/linux")
configure_file("${_dist}/changelog.in" "${PROJECT_BINARY_DIR}/changelog" @ONLY)
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/changelog.gz"
  COMMAND "${GZIP}" -9nc "${PROJECT_BINARY_DIR}/changelog" > "${PROJECT_BINARY_DIR}/changelog.gz"
  DEPENDS "${PROJECT_BINARY_DIR}/changelog"
  VERBATIM)
add_custom_target(bellhop_man_page ALL DEPENDS "${_man_page}.gz" "${PROJECT_BINARY_DIR}/changelog.gz")

set(BELLHOP_APPSTREAM_ID org.bellhop.bellhop)
configure_file("${_dist}/${BELLHOP_APPSTREAM_ID}.metainfo.xml"
  "${PROJECT_BINARY_DIR}/${BELLHOP_APPSTREAM_ID}.metainfo.xml" @ONLY)
# The desktop entry names the program by its full path: /usr/games is not on
# every PATH (root's has none).
set(BELLHOP_DESKTOP_EXEC "${CMAKE_INSTALL_PREFIX}/${BELLHOP_INSTALL_BINDIR}/bellhop")
configure_file("${_dist}/bellhop.desktop.in" "${PROJECT_BINARY_DIR}/bellhop.desktop" @ONLY)

install(TARGETS bellhop RUNTIME DESTINATION "${BELLHOP_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/bellhop/content")
install(FILES "${PROJECT_BINARY_DIR}/bellhop.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(_size 64 128 256)
  install(FILES "${_dist}/icons/bellhop-${_size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
    RENAME bellhop.png)
endforeach()
install(FILES "${PROJECT_BINARY_DIR}/${BELLHOP_APPSTREAM_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_man_page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" "${_dist}/copyright"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The Debian package. Its library dependencies come from dpkg-shlibdeps on the
# installed program; the font is a data package, so it is named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bellhop)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hotel-management game")
set(CPACK_PACKAGE_DESCRIPTION
  "Walk the bellhop through the lobby, show guests to their rooms, clean up\nafter them and spend what they pay on new rooms, staff and upgrades.")
set(CPACK_PACKAGE_CONTACT "Bellhop maintainers <maintainers@bellhop.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
include(CPack)
