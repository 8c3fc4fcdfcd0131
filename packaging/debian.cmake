# The Debian package, made by CPack from the install rules (scripts/package,
# or `cpack` in a build directory configured for it): the program with its
# desktop files, and what Debian asks of a package besides, the copyright
# file, the changelog and a manual page. Included from the top-level
# CMakeLists.txt after every install rule.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "Tavelin-Projekt <tavelin@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian's descriptions are in English, whatever the program's language.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "estimate a white dwarf's temperature from its UV spectrum")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A program for astronomy lessons. It shows the ultraviolet spectrum of the
white dwarf Tavelin, from 89 to 190 nm, with a black-body (Planck) curve
whose temperature (10,000 to 40,000 K) and height students choose.
Matching the maxima of spectrum and curve gives an obvious first answer;
the star's temperature comes from fitting the curve to the long, almost
line-free slope from 140 to 190 nm. Wien's law shows why the two answers
differ, and two pinned comparison curves give the uncertainty. An
information page explains the physics.

The spectrum is a model computed for the program. The user interface is
German, or English on an English desktop; a command line writes the chart as
PNG or PDF for worksheets.")

# The libraries' packages come from dpkg-shlibdeps; what Qt loads at run time
# is named here: the platform plugins for X11 (and the offscreen one) and
# Wayland, the fonts the window and the information page name, and Qt's
# translations. The drawing surface reads one field of Qt's private widget
# data (plot/pendingrepaint.cpp), which holds only for the Qt it was built
# against: Debian's Qt names that version as the package qt6-base-abi.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n, qt6-base-abi (= ${Qt6_VERSION})")

# Installed files as Debian wants them: stripped, directories 0755, and the
# control files' own permissions.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The changelog's entry is dated by SOURCE_DATE_EPOCH when it is set
# (scripts/package sets the last commit's time), so that the same sources give
# the same package; gzip -n leaves the time out of the compressed files too.
set(TAVELIN_DEBIAN_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
string(TIMESTAMP TAVELIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(documents ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${documents}/changelog.Debian @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavelin.1 ${documents}/tavelin.1 COPYONLY)
# Compressed here, when the tree is configured, like their sources above: so
# the install rules need no target but the program, and `cmake --install`
# works after a build of the program alone (scripts/run).
foreach(file changelog.Debian tavelin.1)
    execute_process(COMMAND gzip -9nkf ${file} WORKING_DIRECTORY ${documents} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip ${documents}/${file} failed: ${result}")
    endif()
endforeach()

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${documents}/changelog.Debian.gz DESTINATION ${docdir})
install(FILES ${documents}/tavelin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
