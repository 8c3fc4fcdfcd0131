# Installs the build into a staging prefix and checks that the desktop entry,
# its icon in every size and the AppStream file land where the desktop looks
# for them, under the names that refer to each other, beside the manual page,
# the copyright file and the changelog.
# cmake -DBUILD_DIR=<build> -DSTAGING=<dir> [-DSOURCE_DIR=<sources> [-DLAUNCHER=<ccache>]] -P checkinstall.cmake
# With SOURCE_DIR, BUILD_DIR is first made afresh the way scripts/run makes
# build/release, the README's install step follows: a Release tree in which
# only the program target is built.

if(SOURCE_DIR)
    file(REMOVE_RECURSE "${BUILD_DIR}")
    set(launcher)
    if(LAUNCHER)
        set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G Ninja -DCMAKE_BUILD_TYPE=Release
                            ${launcher}
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "configuring ${BUILD_DIR} failed: ${result}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --target tavelin
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "building the program in ${BUILD_DIR} failed: ${result}")
    endif()
endif()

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

set(doc "${share}/doc/tavelin")
foreach(path "${STAGING}/${CMAKE_INSTALL_BINDIR}/tavelin" "${desktop}" "${metainfo}" "${doc}/copyright"
             "${doc}/changelog.Debian.gz" "${STAGING}/${CMAKE_INSTALL_MANDIR}/man1/tavelin.1.gz")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The sound output and printing, where the program looks for them: in a
# folder tavelin of the library folder.
foreach(module tavelin_sound tavelin_print)
    file(GLOB_RECURSE found "${STAGING}/lib*/${module}.so")
    if(NOT found MATCHES "/tavelin/${module}.so$")
        message(FATAL_ERROR "${module} is not installed in a folder tavelin under ${STAGING}/lib: '${found}'")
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
