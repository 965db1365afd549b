# Draws the app's artwork into the resource folder: each drawing of Assets/ with the icon set's shapes put in.
# A drawing names an icon of the set as an empty group, <g data-icon="cart3" transform="..." fill="..."/>; the
# group is written with that icon's shapes inside, so the set's files stay on the machine, not in the repository.
#   cmake -DSOURCE=<drawings> -DDESTINATION=<asset folder> -DICON_SET=<folder of the set's SVG files> -P generate_assets.cmake
foreach(variable SOURCE DESTINATION ICON_SET)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "generate_assets.cmake needs -D${variable}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY "${DESTINATION}")
file(GLOB drawings "${SOURCE}/*.svg")
foreach(drawing IN LISTS drawings)
  file(READ "${drawing}" text)
  string(REGEX MATCHALL "<g data-icon=\"[^\"]+\"[^>]*/>" placeholders "${text}")
  foreach(placeholder IN LISTS placeholders)
    string(REGEX REPLACE "^<g data-icon=\"([^\"]+)\"([^>]*)/>$" "\\1" icon "${placeholder}")
    string(REGEX REPLACE "^<g data-icon=\"([^\"]+)\"([^>]*)/>$" "\\2" attributes "${placeholder}")
    if(NOT EXISTS "${ICON_SET}/${icon}.svg")
      message(FATAL_ERROR "${drawing}: the icon set has no icon \"${icon}\"")
    endif()
    file(READ "${ICON_SET}/${icon}.svg" shapes)
    # What lies between the icon's <svg ...> and </svg>.
    string(REGEX REPLACE "^.*<svg[^>]*>" "" shapes "${shapes}")
    string(REGEX REPLACE "</svg>.*$" "" shapes "${shapes}")
    string(STRIP "${shapes}" shapes)
    string(REPLACE "${placeholder}" "<g${attributes}>${shapes}</g>" text "${text}")
  endforeach()
  get_filename_component(name "${drawing}" NAME)
  file(WRITE "${DESTINATION}/${name}" "${text}")
endforeach()
