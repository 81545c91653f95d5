# The application icon, drawn once as packaging/pelkor.svg and rendered to PNG at every size the
# hicolor icon theme gets, into ${PELKOR_ICON_DIR}/hicolor/NxN/apps/pelkor.png. The same PNGs are
# built into the window (src/ui/app_icon.cpp), so the window shows its icon uninstalled too.
#
# pelkor_app_icon_sources(VAR): renders the PNGs and sets VAR to the generated C++ source holding
# them, for the target that links the window.

set(PELKOR_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/pelkor.svg)
set(PELKOR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PELKOR_ICON_SIZES 16 22 24 32 48 64 128 256)

function(pelkor_app_icon_sources var)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(pngs)
  foreach(size IN LISTS PELKOR_ICON_SIZES)
    set(dir ${PELKOR_ICON_DIR}/hicolor/${size}x${size}/apps)
    add_custom_command(OUTPUT ${dir}/pelkor.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${dir}/pelkor.png
              ${PELKOR_ICON_SVG}
      DEPENDS ${PELKOR_ICON_SVG}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND pngs ${dir}/pelkor.png)
  endforeach()
  string(REPLACE ";" "," sizes "${PELKOR_ICON_SIZES}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/app_icon_images.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DICON_DIR=${PELKOR_ICON_DIR} -DSIZES=${sizes} -DOUT=${source}
            -P ${CMAKE_SOURCE_DIR}/packaging/embed_icons.cmake
    DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/packaging/embed_icons.cmake
    COMMENT "Building the icon into the window"
    VERBATIM)
  set(${var} ${source} PARENT_SCOPE)
endfunction()
