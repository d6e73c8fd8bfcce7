# cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch dir> -DVERSION=<project version>
#       -DMAN_PAGE=ON|OFF -P check_install.cmake
# Installs the desktop component and checks the files a desktop looks for, and that they name
# each other consistently; with MAN_PAGE, also the manual page where man looks for it.
file(REMOVE_RECURSE "${PREFIX}")
set(components desktop)
if(MAN_PAGE)
  list(APPEND components man)
endif()
foreach(component ${components})
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component ${component}
                          --prefix "${PREFIX}"
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install of the ${component} component failed: ${rc}")
  endif()
endforeach()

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
if(NOT meta MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metainfo's release is not version ${VERSION}")
endif()

if(MAN_PAGE)
  # The page's title line carries the same version as the release entry.
  set(page "${share}/man/man1/fxplot.1")
  if(NOT EXISTS "${page}")
    message(FATAL_ERROR "not installed: share/man/man1/fxplot.1")
  endif()
  file(STRINGS "${page}" title REGEX "^\\.TH ")
  if(NOT title MATCHES "^\\.TH FXPLOT 1 [0-9-]+ \"fxplot ${VERSION}\" ")
    message(FATAL_ERROR "the manual page's title line is '${title}', not of version ${VERSION}")
  endif()
endif()
