# Installation: the program and its names file in a folder of their own, a
# command on the PATH, the icon, the desktop entry, the AppStream metadata, and
# a Debian package built by CPack.
include(GNUInstallDirs)

# A folder of private programs: the year overview's plugin in it is loaded by
# its path, so the package calls no ldconfig (as it would for one under lib/).
set(BLB_PROGRAMMORDNER "${CMAKE_INSTALL_LIBEXECDIR}/budgetlotsenbuch")
set(BLB_PROGRAMMORDNER_VOLL "${CMAKE_INSTALL_PREFIX}/${BLB_PROGRAMMORDNER}")
set(BLB_NAMENSORDNER_VOLL "${CMAKE_INSTALL_FULL_SYSCONFDIR}/budgetlotsenbuch")

configure_file(dist/budgetlotsenbuch.desktop.in ${BLB_APPID}.desktop @ONLY)
configure_file(dist/budgetlotsenbuch.metainfo.xml.in ${BLB_APPID}.metainfo.xml @ONLY)

install(TARGETS budgetlotsenbuch RUNTIME DESTINATION ${BLB_PROGRAMMORDNER})
install(TARGETS budgetlotsenbuch_jahr LIBRARY DESTINATION ${BLB_PROGRAMMORDNER})

# The names file is the user's to edit, so it lives with the system's settings
# and the program folder holds a link to it: the program finds it beside itself.
# The link is absolute, as links from one top-level folder into another are in
# a Debian package.
install(FILES ui/kassenwaage.ini DESTINATION ${BLB_NAMENSORDNER_VOLL})
file(RELATIVE_PATH BLB_PROGRAMM_RELATIV "${CMAKE_INSTALL_FULL_BINDIR}" "${BLB_PROGRAMMORDNER_VOLL}/budgetlotsenbuch")
install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}\")
    file(CREATE_LINK \"${BLB_NAMENSORDNER_VOLL}/kassenwaage.ini\" \"\$ENV{DESTDIR}${BLB_PROGRAMMORDNER_VOLL}/kassenwaage.ini\" SYMBOLIC)
    file(CREATE_LINK \"${BLB_PROGRAMM_RELATIV}\" \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_BINDIR}/budgetlotsenbuch\" SYMBOLIC)
")

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BLB_APPID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BLB_APPID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/icons/budgetlotsenbuch.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(groesse 16 32 48 64 128 256)
    install(FILES dist/icons/budgetlotsenbuch-${groesse}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${groesse}x${groesse}/apps
            RENAME budgetlotsenbuch.png)
endforeach()

# The licence and Debian's copyright and changelog files.
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/budgetlotsenbuch)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog
                OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/budgetlotsenbuch)

# The manual page budgetlotsenbuch(1), in German.
execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/dist/budgetlotsenbuch.1
                OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/budgetlotsenbuch.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/budgetlotsenbuch.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian package: cpack -G DEB in a build configured with CMAKE_INSTALL_PREFIX=/usr.
set(CPACK_PACKAGE_NAME "budgetlotsenbuch")
set(CPACK_PACKAGE_VENDOR "Budgetlotsenbuch")
set(CPACK_PACKAGE_CONTACT "Budgetlotsenbuch <budgetlotsenbuch@kbl.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monatsbilanz des Haushalts in einem Fenster")
# Lines of the extended description stay within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Budgetlotsenbuch hält die Monatsbilanz eines Haushalts fest: 20 Ausgaben,\n20 Einnahmen und die Kontostände am Monatsende, verglichen mit dem Vormonat.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin comes with libqt6gui6 and the ZIP reader needs libminizip1 (both found by
# shlibdeps); Wayland's is recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_STRIP_FILES ON)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles" "${BLB_NAMENSORDNER_VOLL}/kassenwaage.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles")
set(CPACK_GENERATOR "DEB")
include(CPack)
