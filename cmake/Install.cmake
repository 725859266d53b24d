# What `cmake --install` puts where, and the Debian package `make package` builds from it.
#   PREFIX/bin/minibus, PREFIX/bin/minibus-tool
#   PREFIX/share/minibus/            the content folder (the game finds it from its own bin/) and fonts
#   PREFIX/share/applications/, share/metainfo/, share/icons/hicolor/, share/man/
include(GNUInstallDirs)

set(MINIBUS_APP_ID "io.github.minibus.Minibus" CACHE STRING "Desktop id of the game (desktop entry, icons, AppStream)")
set(MINIBUS_HOMEPAGE "https://minibus.example.org" CACHE STRING "Home page named in the AppStream file and the package")
set(MINIBUS_SCREENSHOT_URL "${MINIBUS_HOMEPAGE}/screenshots" CACHE STRING
    "Address where docs/screenshots is published, for the AppStream file")
set(MINIBUS_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the game, for the AppStream file")
set(MINIBUS_MAINTAINER "Minibus developers <packages@minibus.example.org>" CACHE STRING "Maintainer of the Debian package")
# The date of this version's entry in the release notes; it moves with the version.
set(MINIBUS_RELEASE_DATE "2026-12-23")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/minibus.desktop.in ${generated}/${MINIBUS_APP_ID}.desktop @ONLY)
configure_file(${packaging}/minibus.metainfo.xml.in ${generated}/${MINIBUS_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/minibus.6.in ${generated}/minibus.6 @ONLY)
configure_file(${packaging}/minibus-tool.1.in ${generated}/minibus-tool.1 @ONLY)

foreach(program minibus minibus-tool)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

set(share_dir ${CMAKE_INSTALL_DATADIR}/minibus)
install(DIRECTORY ${MINIBUS_CONTENT_DIR}/ DESTINATION ${share_dir})
# The UI fonts travel with the game, so the installed copy does not depend on where a system keeps them.
install(FILES ${MINIBUS_FONT_REGULAR} ${MINIBUS_FONT_BOLD} DESTINATION ${share_dir}/fonts)

install(FILES ${generated}/${MINIBUS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${MINIBUS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${MINIBUS_CONTENT_DIR}/icons/minibus-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${MINIBUS_APP_ID}.png)
endforeach()
install(FILES ${MINIBUS_CONTENT_DIR}/icons/minibus.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${MINIBUS_APP_ID}.svg)
install(FILES ${generated}/minibus.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/minibus-tool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# `make package`: a .deb whose dependencies dpkg-shlibdeps reads off the programs' shared libraries.
# It has no maintainer scripts, so removing it leaves every player's save, prefs and logs alone.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minibus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Minibus developers")
set(CPACK_PACKAGE_CONTACT ${MINIBUS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "city minibus driving game")
set(CPACK_PACKAGE_DESCRIPTION "Drive a share-taxi minibus through the city. People wave at the roadside; \
stop, let them board, take them to their stops and collect the fare. Fifteen career routes, a free \
mode and a roam mode, and a garage of buses to upgrade and paint.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MINIBUS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and libepoxy open libGL only when the window opens, so dpkg-shlibdeps cannot see it; the
# window draws through Mesa where the machine has no other OpenGL driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
