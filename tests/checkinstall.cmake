# Installs the build into a staging prefix and checks that the desktop entry,
# its icon in every size and the AppStream file land where the desktop looks
# for them, under the names that refer to each other.
# cmake -DBUILD_DIR=<build> -DSTAGING=<dir> -P checkinstall.cmake

file(REMOVE_RECURSE "${STAGING}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${STAGING}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

include(GNUInstallDirs)
set(share "${STAGING}/${CMAKE_INSTALL_DATADIR}")
set(desktop "${share}/applications/org.tavelin.Spektrum.desktop")
set(metainfo "${share}/metainfo/org.tavelin.Spektrum.metainfo.xml")

foreach(path "${STAGING}/${CMAKE_INSTALL_BINDIR}/tavelin" "${desktop}" "${metainfo}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

file(STRINGS "${desktop}" iconLine REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${iconLine}")
file(STRINGS "${desktop}" execLine REGEX "^Exec=")
if(NOT execLine STREQUAL "Exec=tavelin")
    message(FATAL_ERROR "the desktop entry starts '${execLine}', not the installed tavelin")
endif()
foreach(size 16 32 48 64 128 256)
    set(path "${share}/icons/hicolor/${size}x${size}/apps/${icon}.png")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "Icon=${icon} has no ${size}x${size} picture: ${path}")
    endif()
endforeach()

file(READ "${metainfo}" appdata)
if(NOT appdata MATCHES "<launchable type=\"desktop-id\">org.tavelin.Spektrum.desktop</launchable>")
    message(FATAL_ERROR "the AppStream file does not launch the installed desktop entry")
endif()
