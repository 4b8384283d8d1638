# Compiler and linker settings, the compiler cache and the precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(BRIGHTWELL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${BRIGHTWELL_GENERATED_DIR})

include_directories(${PROJECT_SOURCE_DIR}/src ${BRIGHTWELL_GENERATED_DIR})
add_compile_options(
  -pthread -fwrapv -ffp-contract=off -gline-tables-only -fdebug-compilation-dir=.
  -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
# The standard library's own stable sort calls a function that it marks as deprecated.
add_compile_options(-U__DEPRECATED)
add_link_options(-pthread -fuse-ld=mold -Wl,--as-needed)
# The one switch between the game as played and the development build, which core/build.h reads. It is a header
# rather than a definition, so that only the files that ask are compiled again when it changes.
if(BRIGHTWELL_DEVELOPMENT)
  set(development 1)
else()
  set(development 0)
endif()
file(CONFIGURE OUTPUT ${BRIGHTWELL_GENERATED_DIR}/core/build_flavour.h
     CONTENT "#pragma once\n#define BRIGHTWELL_DEVELOPMENT ${development}\n")
# Vectors start at zero, and matrices and rotations at identity, like every other field.
add_compile_definitions(GLM_FORCE_CTOR_INIT)

# Thin archives name their objects instead of copying them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

if(BRIGHTWELL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Checkouts share cached objects as long as no absolute path reaches a compile: keep such paths out of
# definitions and generated sources.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_MAXSIZE=10G
    ${CCACHE})
  # CMake would also pass the header's source, by an absolute path that ccache does not rewrite.
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

# A precompiled header fits only the options it was built with, so there is one for each flavour of target.
function(brightwell_flavour flavour)
  cmake_parse_arguments(arg "" "" "OPTIONS;HEADERS" ${ARGN})
  set_property(GLOBAL PROPERTY BRIGHTWELL_OPTIONS_${flavour} ${arg_OPTIONS})
  if(NOT BRIGHTWELL_UNITY)
    return()
  endif()

  set(target pch_${flavour})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL cmake/empty.cpp)
  target_compile_options(${target} PRIVATE ${arg_OPTIONS} "SHELL:-Xclang -fno-pch-timestamp")
  set(fingerprint "${arg_OPTIONS} ${arg_HEADERS}")
  foreach(header IN LISTS arg_HEADERS)
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${header})
      file(SHA256 ${PROJECT_SOURCE_DIR}/src/${header} digest)
      string(APPEND fingerprint ${digest})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${header})
    endif()
  endforeach()
  list(TRANSFORM arg_HEADERS REPLACE "(.+)" "<\\1$<ANGLE-R>")
  target_precompile_headers(${target} PRIVATE ${arg_HEADERS})

  # The compiled header holds this checkout's path. It is therefore never cached itself, and the cache
  # identifies it by the checksum file beside it.
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
  string(SHA256 checksum "${fingerprint}")
  file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum CONTENT ${checksum})
endfunction()

function(brightwell_use_flavour target flavour)
  get_property(options GLOBAL PROPERTY BRIGHTWELL_OPTIONS_${flavour})
  target_compile_options(${target} PRIVATE ${options})
  if(BRIGHTWELL_UNITY)
    target_precompile_headers(${target} REUSE_FROM pch_${flavour})
  endif()
endfunction()

set(common_headers
  algorithm any array chrono cmath concepts coroutine cstddef cstdint deque exception filesystem functional
  limits list map memory numeric optional ranges set span stdexcept string string_view tuple type_traits
  typeindex unordered_map unordered_set utility variant vector
  fmt/core.h glm/vec2.hpp glm/vec3.hpp glm/vec4.hpp)

# The headers that nearly every source includes. The list must hold all that they include in turn, since the
# checksum covers only what is listed.
foreach(name
    callback container conversion_error date_time decimal dependency enum event format numbers object
    ordered_map random routine runtime signal_bus text timer type_id type_info type_registry type_table value
    version)
  list(APPEND common_headers core/${name}.h)
endforeach()
list(APPEND common_headers engine/math.h engine/scene/component.h engine/scene/node.h)

if(BRIGHTWELL_OPTIMISE)
  brightwell_flavour(optimised OPTIONS -O2 HEADERS ${common_headers})
  brightwell_flavour(plain OPTIONS -O2 HEADERS ${common_headers})
elseif(BRIGHTWELL_SANITIZE)
  # The sanitizers slow the code that they check several times over: every layer is optimised as core and
  # engine are, and the tests themselves are not.
  brightwell_flavour(optimised OPTIONS -O1 HEADERS ${common_headers})
  brightwell_flavour(plain OPTIONS -O1 HEADERS ${common_headers})
else()
  brightwell_flavour(optimised OPTIONS -O1 HEADERS ${common_headers})
  brightwell_flavour(plain HEADERS ${common_headers})
endif()
brightwell_flavour(test HEADERS ${common_headers} gmock/gmock.h gtest/gtest.h)
