# Turns folders into libraries and programs.

file(GLOB_RECURSE BRIGHTWELL_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  src/*.cpp src/*.cmake tools/*.cpp tools/*.cmake tests/*.cpp tests/*.cmake)

# Generated code. A hook that generates sources adds its generator to this target, for `make lint`.
add_custom_target(generated)

# The project's files whose path from the root matches a pattern.
function(brightwell_files result pattern)
  set(files ${BRIGHTWELL_FILES})
  list(FILTER files INCLUDE REGEX "^${pattern}$")
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# The names of the folders directly under a folder that hold sources.
function(brightwell_subfolders result folder)
  brightwell_files(names "${folder}/[^/]+/.+")
  list(TRANSFORM names REPLACE "^${folder}/([^/]+)/.+" "\\1")
  list(REMOVE_DUPLICATES names)
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# Adds sources to a target in batches of up to batch_size files. A batch holds files of one folder, or the
# files of neighbouring folders that are too few to fill a batch of their own, so that a target of many small
# folders still compiles in few batches. CMake's own unity files name sources by absolute path, which would
# defeat the compiler cache.
function(brightwell_sources target batch_size)
  if(NOT BRIGHTWELL_UNITY OR NOT ARGN)
    target_sources(${target} PRIVATE cmake/empty.cpp ${ARGN})
    return()
  endif()

  set(folders ${ARGN})
  list(TRANSFORM folders REPLACE "/[^/]+$" "")
  list(REMOVE_DUPLICATES folders)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  set(pack "")
  set(pack_count 0)
  set(pack_folder "")
  foreach(folder IN LISTS folders)
    set(lines ${ARGN})
    list(FILTER lines INCLUDE REGEX "^${folder}/[^/]+$")
    list(TRANSFORM lines REPLACE "(.+)" "#include <\\1>\n")
    list(LENGTH lines count)
    math(EXPR full "${count} / ${batch_size} * ${batch_size}")
    if(full GREATER 0)
      math(EXPR last "${full} - 1")
      foreach(first RANGE 0 ${last} ${batch_size})
        list(SUBLIST lines ${first} ${batch_size} batch)
        _brightwell_batch(${target} ${PROJECT_BINARY_DIR}/unity/${folder}/batch_${first}.cpp "${batch}")
      endforeach()
    endif()
    math(EXPR rest "${count} - ${full}")
    if(rest EQUAL 0)
      continue()
    endif()
    list(SUBLIST lines ${full} -1 lines)
    math(EXPR total "${pack_count} + ${rest}")
    if(total GREATER batch_size)
      _brightwell_batch(${target} ${PROJECT_BINARY_DIR}/unity/${pack_folder}/batch_rest.cpp "${pack}")
      set(pack "")
      set(pack_count 0)
    endif()
    if(pack_count EQUAL 0)
      set(pack_folder ${folder})
    endif()
    list(APPEND pack ${lines})
    math(EXPR pack_count "${pack_count} + ${rest}")
  endforeach()
  if(pack_count GREATER 0)
    _brightwell_batch(${target} ${PROJECT_BINARY_DIR}/unity/${pack_folder}/batch_rest.cpp "${pack}")
  endif()
endfunction()

function(_brightwell_batch target batch_file lines)
  list(JOIN lines "" text)
  file(CONFIGURE OUTPUT ${batch_file} CONTENT "${text}")
  target_sources(${target} PRIVATE ${batch_file})
endfunction()

# Runs the *.cmake files of a folder, which see the folder's target as ${target}.
function(brightwell_run_hooks target folder)
  brightwell_files(hooks "${folder}/[^/]+\\.cmake")
  foreach(hook IN LISTS hooks)
    include(${PROJECT_SOURCE_DIR}/${hook})
  endforeach()
endfunction()

# A static library of all sources under a folder but main.cpp.
# LINKS are passed on to its users; USES are third-party libraries that it keeps to itself.
function(brightwell_library target folder)
  cmake_parse_arguments(arg "" "FLAVOUR" "LINKS;USES" ${ARGN})
  if(NOT arg_FLAVOUR)
    set(arg_FLAVOUR plain)
  endif()
  brightwell_files(sources "${folder}/.+\\.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(folder STREQUAL "src/app")
    list(FILTER sources EXCLUDE REGEX "^src/app/startup/")
  endif()

  add_library(${target} STATIC)
  brightwell_sources(${target} 8 ${sources})
  brightwell_use_flavour(${target} ${arg_FLAVOUR})
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_USES})
  brightwell_run_hooks(${target} ${folder})
endfunction()

# The library of src/LAYER, named like it with "_" for "/". It may include only the layers it is ABOVE,
# and theirs in turn; any other include fails its build.
function(brightwell_layer layer)
  cmake_parse_arguments(arg "OPTIMISED" "" "ABOVE;USES" ${ARGN})
  string(REPLACE "/" "_" target ${layer})
  string(REPLACE "/" "_" links "${arg_ABOVE}")
  set(flavour plain)
  if(arg_OPTIMISED)
    set(flavour optimised)
  endif()
  brightwell_library(${target} src/${layer} FLAVOUR ${flavour} LINKS ${links} USES ${arg_USES})

  set(visible ${layer})
  foreach(link IN LISTS links)
    get_target_property(below ${link} BRIGHTWELL_VISIBLE_LAYERS)
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_target_properties(${target} PROPERTIES BRIGHTWELL_VISIBLE_LAYERS "${visible}")

  if(EXISTS ${PROJECT_SOURCE_DIR}/src/${layer})
    add_custom_command(TARGET ${target} PRE_LINK VERBATIM
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-includes ${visible})
  endif()
endfunction()

# A program, made of one source file and libraries.
function(brightwell_program target main)
  if(NOT main IN_LIST BRIGHTWELL_FILES)
    return()
  endif()
  add_executable(${target} ${main})
  brightwell_use_flavour(${target} plain)
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(main MATCHES "^src/")
    add_dependencies(game ${target})
  endif()
endfunction()
