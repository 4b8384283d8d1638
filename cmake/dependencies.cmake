# Third-party libraries. Their packages are listed in packages.txt.

find_package(PkgConfig REQUIRED)
pkg_check_modules(crypto REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib openssl)
pkg_check_modules(png REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(pcre2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(yaml REQUIRED IMPORTED_TARGET yaml-cpp)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(fmt REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(gmock REQUIRED IMPORTED_TARGET gmock_main)
pkg_check_modules(benchmark REQUIRED IMPORTED_TARGET benchmark)

# These bring macros that clash with the precompiled header; nothing here needs them.
set_target_properties(PkgConfig::sdl PkgConfig::gmock PROPERTIES INTERFACE_COMPILE_OPTIONS "")

find_library(SQLITECPP_LIBRARY SQLiteCpp REQUIRED)
add_library(SQLiteCpp INTERFACE)
target_link_libraries(SQLiteCpp INTERFACE ${SQLITECPP_LIBRARY} sqlite3)

link_libraries(PkgConfig::fmt)
