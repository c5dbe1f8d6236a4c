# Installation (GNUInstallDirs layout) and the Debian package (`make
# package`). The installed tree is relocatable: the program finds its content
# relative to itself (ContentRoot), so the tree may be moved as a whole.

# The manual page, made from `bellhop --help` after each link of the program.
set(_man_page "${PROJECT_BINARY_DIR}/bellhop.6")
add_custom_command(OUTPUT "${_man_page}"
  COMMAND "${CMAKE_COMMAND}" -DEXECUTABLE=$<TARGET_FILE:bellhop> -DOUTPUT=${_man_page}
          -DVERSION=${PROJECT_VERSION} -P "${PROJECT_SOURCE_DIR}/cmake/BellhopManPage.cmake"
  DEPENDS bellhop "${PROJECT_SOURCE_DIR}/cmake/BellhopManPage.cmake"
  COMMENT "Writing the manual page bellhop.6 from bellhop --help"
  VERBATIM)
add_custom_target(bellhop_man_page ALL DEPENDS "${_man_page}")

set(_dist "${PROJECT_SOURCE_DIR}/dist/linux")
set(BELLHOP_APPSTREAM_ID org.bellhop.bellhop)
configure_file("${_dist}/${BELLHOP_APPSTREAM_ID}.metainfo.xml"
  "${PROJECT_BINARY_DIR}/${BELLHOP_APPSTREAM_ID}.metainfo.xml" @ONLY)

install(TARGETS bellhop RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/bellhop/content")
install(FILES "${_dist}/bellhop.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(_size 64 128 256)
  install(FILES "${_dist}/icons/bellhop-${_size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
    RENAME bellhop.png)
endforeach()
install(FILES "${PROJECT_BINARY_DIR}/${BELLHOP_APPSTREAM_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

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
