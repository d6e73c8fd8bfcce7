# cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch dir> -P check_install.cmake
# Installs the desktop component and checks the files a desktop looks for, and that they name
# each other consistently.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component desktop
                        --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install of the desktop component failed: ${rc}")
endif()

set(share "${PREFIX}/share")
foreach(f applications/fxplot.desktop icons/hicolor/48x48/apps/fxplot.png
          icons/hicolor/scalable/apps/fxplot.svg metainfo/io.github.fxplot.metainfo.xml)
  if(NOT EXISTS "${share}/${f}")
    message(FATAL_ERROR "not installed: share/${f}")
  endif()
endforeach()

# PNG signature, then the IHDR chunk: 48 x 48, 8 bits per channel, RGBA.
file(READ "${share}/icons/hicolor/48x48/apps/fxplot.png" head LIMIT 26 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a0000000d4948445200000030000000300806")
  message(FATAL_ERROR "the 48x48 icon is not a 48 x 48 RGBA PNG: ${head}")
endif()
file(READ "${share}/icons/hicolor/scalable/apps/fxplot.svg" svg)
if(NOT svg MATCHES "viewBox=\"0 0 48 48\"")
  message(FATAL_ERROR "the scalable icon has no 48 x 48 view box")
endif()

file(STRINGS "${share}/applications/fxplot.desktop" icon_line REGEX "^Icon=")
file(STRINGS "${share}/applications/fxplot.desktop" exec_line REGEX "^Exec=")
if(NOT icon_line STREQUAL "Icon=fxplot" OR NOT exec_line STREQUAL "Exec=fxplot")
  message(FATAL_ERROR "the desktop entry names '${icon_line}' and '${exec_line}'")
endif()
file(READ "${share}/metainfo/io.github.fxplot.metainfo.xml" meta)
if(NOT meta MATCHES "<launchable type=\"desktop-id\">fxplot.desktop</launchable>")
  message(FATAL_ERROR "the metainfo does not launch fxplot.desktop")
endif()
