# The window's own symbolic pictures (the choices' arrow, the check boxes' tick), drawn as SVG,
# rendered to PNG at build time at 32 px (GTK draws them at 16 px, or 32 at GDK_SCALE 2, from the
# same picture) and built into the program as a GResource that gtk/style.cpp registers. The
# window's style sheet draws them, so that drawing them needs neither files on disk nor the SVG
# loader at run time.
#
# pelkor_style_resource_sources(VAR): renders the PNGs, compiles the bundle and sets VAR to the
# generated C source.

set(PELKOR_STYLE_PICTURES pan-down check)

function(pelkor_style_resource_sources var)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
  set(svg_dir ${CMAKE_CURRENT_SOURCE_DIR}/gtk/pictures)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/resources)
  set(files)
  set(entries "")
  foreach(picture IN LISTS PELKOR_STYLE_PICTURES)
    # GTK colours a picture with the theme's foreground only when its name ends so.
    set(name ${picture}.symbolic.png)
    add_custom_command(OUTPUT ${root}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${root}
      COMMAND ${RSVG_CONVERT} --width=32 --height=32 --output=${root}/${name}
              ${svg_dir}/${picture}.svg
      DEPENDS ${svg_dir}/${picture}.svg
      COMMENT "Rendering ${picture}"
      VERBATIM)
    list(APPEND files ${root}/${name})
    string(APPEND entries "    <file>${name}</file>\n")
  endforeach()
  set(xml ${root}/pelkor_style.gresource.xml)
  file(WRITE ${xml}.in "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<gresources>
  <gresource prefix=\"/org/pelkor/pelkor/pictures\">
${entries}  </gresource>
</gresources>
")
  configure_file(${xml}.in ${xml} COPYONLY)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/pelkor_style_resources.c)
  add_custom_command(OUTPUT ${source}
    COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${root} --target=${source} --generate-source
            --manual-register --c-name=pelkor_style ${xml}
    DEPENDS ${xml} ${files}
    COMMENT "Building the window's pictures into it"
    VERBATIM)
  # Generated data, not ours to keep warning-free (its long string trips -Wpedantic).
  set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-w")
  set(${var} ${source} PARENT_SCOPE)
endfunction()
