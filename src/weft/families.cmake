# Generates each family's headers and source from its definition in families/.

find_program(PYTHON python3 REQUIRED)
file(GLOB definitions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/weft/families/*.family)
file(GLOB generator ${PROJECT_SOURCE_DIR}/tools/weftgen/*.py)

set(output ${BRIGHTWELL_GENERATED_DIR}/weft/families)
set(family_sources)
set(family_headers)
foreach(definition IN LISTS definitions)
  cmake_path(GET definition STEM family)
  list(APPEND family_sources ${output}/${family}.cpp)
  list(APPEND family_headers ${output}/${family}.h ${output}/${family}_models.h)
endforeach()

add_custom_command(
  OUTPUT ${output}/stamp
  BYPRODUCTS ${family_sources} ${family_headers} ${output}/operation_rows.cpp
  COMMAND ${PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/weftgen/weftgen.py ${output} ${definitions}
  COMMAND ${CMAKE_COMMAND} -E touch ${output}/stamp
  DEPENDS ${definitions} ${generator}
  COMMENT "Generating the backend client's families"
  VERBATIM)
add_custom_target(weft_families DEPENDS ${output}/stamp)
add_dependencies(generated weft_families)
add_dependencies(${target} weft_families)

# A batch names its sources as includes, which find them in the generated folder.
if(BRIGHTWELL_UNITY)
  list(TRANSFORM family_sources REPLACE "^.*/(weft/families/[^/]+)$" "\\1")
endif()
brightwell_sources(${target} 6 ${family_sources})
