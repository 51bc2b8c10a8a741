cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and builds the Debian package; both must hold the
# program, its launcher and its icons. Run by ctest with -DBUILD=<build dir> -DPREFIX=<prefix>.
set(expected
    bin/yingyan
    share/applications/yingyan.desktop
    share/icons/hicolor/scalable/apps/yingyan.svg)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/yingyan.png)
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/yingyan.desktop launcher)
foreach(line "Exec=yingyan" "Icon=yingyan" "Type=Application")
    if(NOT line IN_LIST launcher)
        message(FATAL_ERROR "the launcher lacks ${line}")
    endif()
endforeach()

execute_process(COMMAND cpack -G DEB WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE packed
                OUTPUT_QUIET)
file(GLOB packages ${BUILD}/packages/yingyan_*.deb)
if(NOT packed EQUAL 0 OR NOT packages)
    message(FATAL_ERROR "cpack made no package")
endif()
list(GET packages 0 package)
execute_process(COMMAND dpkg-deb -c ${package} OUTPUT_VARIABLE listing)
foreach(file IN LISTS expected)
    string(FIND "${listing}" "./usr/${file}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "not in the package: ${file}")
    endif()
endforeach()
execute_process(COMMAND dpkg-deb -f ${package} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libqt6widgets6" OR NOT depends MATCHES "libsqlcipher0")
    message(FATAL_ERROR "the package does not name its dependencies: ${depends}")
endif()
