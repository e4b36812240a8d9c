# Flag pictures of the language and country choosers: ":/zarnkit/flags-normal/<code>.png"
# (550 px wide) and ":/zarnkit/flags-mini/<code>.png" (50 px wide), rendered from the
# flag-icons package (npm, MIT) at its 4:3 proportions; Québec is drawn here.
include(${CMAKE_SOURCE_DIR}/cmake/SvgToPng.cmake)

set(SITELUNE_FLAG_CODES
    ad ae af ag al am ao ar at au az ba bb bd be bf bg bh bi bj bn bo br bs bt bw by bz ca cd
    cf cg ch ci cl cm cn co cr cu cv cy cz de dj dk dm do dz ec ee eg eh er es et fi fj fm fr
    ga gb gd ge gh gm gn gq gr gt gw gy hn hr ht hu id ie il in iq ir is it jm jo jp ke kg kh
    ki km kn kp kr ks kw kz la lb lc li lk lr ls lt lu lv ly ma mc md me mg mh mk ml mm mn mr
    mt mu mv mw mx my mz na ne ng ni nl no np nr nz om pa pe pg ph pk pl pt pw py qa qc ro rs
    ru rw sa sb sc sd se sg si sk sl sm sn so sr st sv sy sz td tg th tj tl tm tn to tr tt tv
    tw tz ua ug us uy uz va vc ve vn vu ws ye za zm zw)

set(flag_icons_dir ${CMAKE_SOURCE_DIR}/node_modules/flag-icons/flags/4x3)
if(NOT EXISTS ${flag_icons_dir})
  message(FATAL_ERROR "${flag_icons_dir} is missing: the flag pictures come from the npm "
                      "package flag-icons; run scripts/setup.sh (npm ci) first")
endif()

set(flags_out ${CMAKE_CURRENT_BINARY_DIR}/flags)
set(flags_pngs)
set(flags_entries)
foreach(code IN LISTS SITELUNE_FLAG_CODES)
  if(code STREQUAL "qc")
    set(svg ${CMAKE_CURRENT_LIST_DIR}/qc.svg)
  elseif(code STREQUAL "ks")
    set(svg ${flag_icons_dir}/xk.svg)
  else()
    set(svg ${flag_icons_dir}/${code}.svg)
  endif()
  foreach(size normal mini)
    if(size STREQUAL "normal")
      set(width 550)
    else()
      set(width 50)
    endif()
    set(png ${flags_out}/flags-${size}/${code}.png)
    sitelune_svg_to_png(${svg} ${png} ${width})
    list(APPEND flags_pngs ${png})
    string(APPEND flags_entries "        <file>flags-${size}/${code}.png</file>\n")
  endforeach()
endforeach()

set(flags_qrc ${flags_out}/zarnkit_flags.qrc)
file(CONFIGURE OUTPUT ${flags_qrc} CONTENT
     "<RCC>\n    <qresource prefix=\"/zarnkit\">\n${flags_entries}    </qresource>\n</RCC>\n")
sitelune_add_generated_resources(ZarnKit zarnkit_flags ${flags_qrc} ${flags_pngs})
