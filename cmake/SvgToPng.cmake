# Pictures drawn as SVG are rasterised at build time and compiled into a library as a Qt
# resource tree.
include_guard(GLOBAL)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install the Debian package librsvg2-bin "
                      "(scripts/setup.sh does it)")
endif()

# sitelune_svg_to_png(svg png width): png is rendered from svg, width pixels wide, its height
# following the drawing's proportions. Rebuilt only when svg changes.
function(sitelune_svg_to_png svg png width)
  get_filename_component(dir ${png} DIRECTORY)
  get_filename_component(name ${png} NAME)
  add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${RSVG_CONVERT} --width ${width} --keep-aspect-ratio --format png
              --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering ${name} (${width} px)"
      VERBATIM)
endfunction()

# sitelune_add_generated_resources(target name qrc files...): compiles qrc, whose entries are
# the generated files, into target. The resources register themselves when the library loads.
function(sitelune_add_generated_resources target name qrc)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${cpp}
      COMMAND Qt5::rcc --name ${name} --no-compress --output ${cpp} ${qrc}
      DEPENDS ${qrc} ${ARGN}
      COMMENT "Compiling resources ${name}"
      VERBATIM)
  set_source_files_properties(${cpp} PROPERTIES
      GENERATED ON SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${cpp})
endfunction()
