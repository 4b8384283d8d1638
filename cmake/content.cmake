# Packs content. Each folder has a target of its own, so a broken one stops nothing else.

# Adds PREFIX_NAME for each folder under SOURCE, and the target ALL_TARGET for all of them.
function(brightwell_bundles all_target prefix source output)
  add_custom_target(${all_target} ALL)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${source} ${source}/*)
  list(FILTER files INCLUDE REGEX "/[^.][^/]*$")
  list(TRANSFORM files REPLACE "/.*" "" OUTPUT_VARIABLE names)
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    set(own_files ${files})
    list(FILTER own_files INCLUDE REGEX "^${name}/")
    list(TRANSFORM own_files PREPEND ${PROJECT_SOURCE_DIR}/${source}/)
    set(destination ${output})
    if(name STREQUAL "backend")
      set(destination ${PROJECT_BINARY_DIR})
    endif()
    set(stem ${PROJECT_BINARY_DIR}/packed/${prefix}_${name})
    add_custom_command(OUTPUT ${stem}.stamp VERBATIM
      COMMAND brightwell-pack ${source} ${destination} --bundle ${name} --library content --depfile ${stem}.d
      COMMAND touch ${stem}.stamp
      DEPENDS brightwell-pack ${own_files}
      DEPFILE ${stem}.d
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      COMMENT "Packing ${source}/${name}")
    add_custom_target(${prefix}_${name} DEPENDS ${stem}.stamp)
    add_dependencies(${all_target} ${prefix}_${name})
  endforeach()
endfunction()

brightwell_bundles(content bundle content ${PROJECT_BINARY_DIR}/content)
brightwell_bundles(test_content test_bundle tests/content ${PROJECT_BINARY_DIR}/test_content)
add_dependencies(game content)

# The app does not start without its backend's data.
foreach(target brightwell brightwell-drive support_journeys)
  add_dependencies(${target} bundle_backend)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/content/PrepackagedBundles.data content/PrepackagedBundles.data COPYONLY)

# Pictures that the content network serves by address, such as those of the lobby's announcements: each SVG
# beside the bundles' folders becomes a PNG beside the bundles.
file(GLOB served_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.svg)
set(served_pngs)
foreach(picture IN LISTS served_pictures)
  cmake_path(GET picture STEM name)
  set(png ${PROJECT_BINARY_DIR}/content/${name}.png)
  add_custom_command(OUTPUT ${png} VERBATIM
    COMMAND rsvg-convert ${picture} -o ${png}
    DEPENDS ${picture}
    COMMENT "Drawing content/${name}.svg")
  list(APPEND served_pngs ${png})
endforeach()
add_custom_target(served_pictures DEPENDS ${served_pngs})
add_dependencies(content served_pictures)
