# Third-party files of generated sites, copied into the build's data/web_resources/ at the
# names the page writer links: npm packages pinned in package.json (installed by npm ci in
# scripts/setup.sh) and PHPMailer from the Debian package libphp-phpmailer. Our own scripts
# and PHP helpers are in data/web_resources/ and come with the rest of data/.

set(sl_npm ${CMAKE_SOURCE_DIR}/node_modules)
set(sl_phpmailer /usr/share/php/libphp-phpmailer/src)
set(sl_web_out ${SITELUNE_DATA_DIR}/web_resources)

foreach(pkg bootstrap jquery animate.css wow.js blueimp-gallery bootstrap-validator jquery-parallax.js
            vanilla-lazyload cookieconsent iframe-resizer tinymce)
  if(NOT EXISTS ${sl_npm}/${pkg}/package.json)
    message(FATAL_ERROR "${sl_npm}/${pkg} is missing: the web assets of generated sites come "
                        "from npm; run scripts/setup.sh (npm ci) first")
  endif()
endforeach()
if(NOT EXISTS ${sl_phpmailer}/PHPMailer.php)
  message(FATAL_ERROR "${sl_phpmailer} is missing: install the Debian package libphp-phpmailer "
                      "(scripts/setup.sh)")
endif()

# Pairs of source file and destination under web_resources/.
set(sl_web_assets
    ${sl_npm}/bootstrap/dist/css/bootstrap.min.css          all/sl_bootstrap/css/bootstrap.min.css
    ${sl_npm}/bootstrap/dist/js/bootstrap.min.js            all/sl_bootstrap/js/bootstrap.min.js
    ${sl_npm}/jquery/dist/jquery.min.js                     all/sl_bootstrap/js/jquery.min.js
    ${sl_npm}/animate.css/animate.min.css                   all/sl_animate/animate.min.css
    ${sl_npm}/wow.js/dist/wow.min.js                        all/sl_animate/wow.min.js
    ${sl_npm}/blueimp-gallery/css/blueimp-gallery.min.css   all/sl_gallery/css/blueimp-gallery.min.css
    ${sl_npm}/blueimp-gallery/js/blueimp-gallery.min.js     all/sl_gallery/js/blueimp-gallery.min.js
    ${sl_npm}/bootstrap-validator/dist/validator.min.js     all/sl_js/validator.min.js
    ${sl_npm}/jquery-parallax.js/parallax.min.js            all/sl_js/parallax.js
    ${sl_npm}/vanilla-lazyload/dist/lazyload.min.js         all/sl_js/lazyload.min.js
    ${sl_npm}/cookieconsent/build/cookieconsent.min.js      all/sl_js/cookieconsent.js
    ${sl_npm}/cookieconsent/build/cookieconsent.min.css     all/sl_js/cookieconsent.css
    # A previewed page inside a frame is the framed side of the resizer.
    ${sl_npm}/iframe-resizer/js/iframeResizer.contentWindow.min.js preview/sl_js/iframeResizer.min.js)

foreach(font glyphicons-halflings-regular.eot glyphicons-halflings-regular.svg
             glyphicons-halflings-regular.ttf glyphicons-halflings-regular.woff
             glyphicons-halflings-regular.woff2)
  list(APPEND sl_web_assets ${sl_npm}/bootstrap/dist/fonts/${font} all/sl_bootstrap/fonts/${font})
endforeach()
foreach(image close next prev play-pause error loading video-play)
  foreach(ext svg png)
    if(EXISTS ${sl_npm}/blueimp-gallery/img/${image}.${ext})
      list(APPEND sl_web_assets ${sl_npm}/blueimp-gallery/img/${image}.${ext} all/sl_gallery/img/${image}.${ext})
    endif()
  endforeach()
endforeach()
list(APPEND sl_web_assets ${sl_npm}/blueimp-gallery/img/loading.gif all/sl_gallery/img/loading.gif)
# The text editor's library, loaded by its page from "$tinymce/": the minified core with the
# one theme, skin and icon set the editor uses (no plugins). "$" files are never published.
list(APPEND sl_web_assets ${sl_npm}/tinymce/tinymce.min.js all/$tinymce/tinymce.min.js)
file(GLOB_RECURSE sl_tinymce_parts RELATIVE ${sl_npm}/tinymce
     ${sl_npm}/tinymce/themes/silver/*.min.js ${sl_npm}/tinymce/icons/default/*.min.js
     ${sl_npm}/tinymce/skins/ui/oxide/*.min.css ${sl_npm}/tinymce/skins/ui/oxide/fonts/*
     ${sl_npm}/tinymce/skins/content/default/*.min.css)
foreach(part IN LISTS sl_tinymce_parts)
  list(APPEND sl_web_assets ${sl_npm}/tinymce/${part} all/$tinymce/${part})
endforeach()
foreach(php Exception.php PHPMailer.php SMTP.php)
  list(APPEND sl_web_assets ${sl_phpmailer}/${php} all/sl_php/phpmailer/src/${php})
endforeach()

# Licences of what the generated sites carry, beside the program's other licences.
foreach(pkg bootstrap jquery animate.css wow.js blueimp-gallery bootstrap-validator jquery-parallax.js
            vanilla-lazyload cookieconsent iframe-resizer tinymce)
  file(GLOB licence ${sl_npm}/${pkg}/LICENSE* ${sl_npm}/${pkg}/license* ${sl_npm}/${pkg}/licence*)
  if(licence)
    list(GET licence 0 licence)
    list(APPEND sl_web_assets ${licence} ../licenses/${pkg}.txt)
  endif()
endforeach()
list(APPEND sl_web_assets /usr/share/doc/libphp-phpmailer/copyright ../licenses/phpmailer.txt)

set(sl_web_outputs)
list(LENGTH sl_web_assets sl_count)
math(EXPR sl_last "${sl_count} - 1")
foreach(i RANGE 0 ${sl_last} 2)
  math(EXPR j "${i} + 1")
  list(GET sl_web_assets ${i} source)
  list(GET sl_web_assets ${j} destination)
  set(output ${sl_web_out}/${destination})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
                     DEPENDS ${source}
                     VERBATIM)
  list(APPEND sl_web_outputs ${output})
endforeach()

# The layout editor's Bootstrap sheets, one per screen, made from the pinned Bootstrap; "$"
# files are never published.
find_program(SL_NODE node REQUIRED)
set(sl_editor_css_stamp ${CMAKE_CURRENT_BINARY_DIR}/editor_bootstrap_css.stamp)
add_custom_command(OUTPUT ${sl_editor_css_stamp}
                   COMMAND ${SL_NODE} ${CMAKE_SOURCE_DIR}/scripts/editor_bootstrap_css.js
                           ${sl_npm}/bootstrap/dist/css/bootstrap.css ${sl_web_out}/all/sl_bootstrap/css
                           ${sl_editor_css_stamp}
                   DEPENDS ${sl_npm}/bootstrap/dist/css/bootstrap.css ${CMAKE_SOURCE_DIR}/scripts/editor_bootstrap_css.js
                   VERBATIM)
list(APPEND sl_web_outputs ${sl_editor_css_stamp})

# The social bar's network icons, white, from the pinned Font Awesome Free set, with its licence
# beside them in the site and among the program's licences.
set(sl_fontawesome ${sl_npm}/@fortawesome/fontawesome-free)
if(NOT EXISTS ${sl_fontawesome}/LICENSE.txt)
  message(FATAL_ERROR "${sl_fontawesome} is missing: the social bar's icons come from npm; "
                      "run scripts/setup.sh (npm ci) first")
endif()
set(sl_share_icons_stamp ${CMAKE_CURRENT_BINARY_DIR}/share_icons.stamp)
add_custom_command(OUTPUT ${sl_share_icons_stamp}
                   COMMAND ${SL_NODE} ${CMAKE_SOURCE_DIR}/scripts/share_icons.js
                           ${sl_fontawesome} ${sl_web_out}/all/sl_share/icons ${sl_share_icons_stamp}
                   COMMAND ${CMAKE_COMMAND} -E copy ${sl_fontawesome}/LICENSE.txt
                           ${SITELUNE_DATA_DIR}/licenses/fontawesome-free.txt
                   DEPENDS ${sl_fontawesome}/package.json ${sl_fontawesome}/LICENSE.txt ${CMAKE_SOURCE_DIR}/scripts/share_icons.js
                   VERBATIM)
list(APPEND sl_web_outputs ${sl_share_icons_stamp})

# The delivered web-font catalogue, from the pinned google-fonts-complete package.
set(sl_gfonts ${sl_npm}/google-fonts-complete)
if(NOT EXISTS ${sl_gfonts}/api-response.json)
  message(FATAL_ERROR "${sl_gfonts} is missing: the delivered web-font catalogue comes from npm; "
                      "run scripts/setup.sh (npm ci) first")
endif()
set(sl_gfonts_out ${SITELUNE_DATA_DIR}/webfonts/google.json)
add_custom_command(OUTPUT ${sl_gfonts_out}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${SITELUNE_DATA_DIR}/webfonts
                   COMMAND ${SL_NODE} ${CMAKE_SOURCE_DIR}/scripts/webfonts_catalogue.js
                           ${sl_gfonts}/api-response.json ${sl_gfonts_out}
                   COMMAND ${CMAKE_COMMAND} -E copy ${sl_gfonts}/LICENSE.md
                           ${SITELUNE_DATA_DIR}/licenses/google-fonts-complete.txt
                   DEPENDS ${sl_gfonts}/api-response.json ${CMAKE_SOURCE_DIR}/scripts/webfonts_catalogue.js
                   VERBATIM)
list(APPEND sl_web_outputs ${sl_gfonts_out})

add_custom_target(sitelune_web_assets ALL DEPENDS ${sl_web_outputs}
                  COMMENT "Copying web assets of generated sites")
add_dependencies(Sitelune sitelune_web_assets)

