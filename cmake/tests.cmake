# Test programs, fuzzers and the benchmark program.

enable_testing()

# Fixtures. tests/support/LAYER is a library for the tests of that layer and of those above it.
configure_file(cmake/paths.cpp.in ${PROJECT_BINARY_DIR}/paths.cpp @ONLY)
brightwell_files(sources "tests/support/[^/]+\\.cpp")
add_library(support STATIC ${PROJECT_BINARY_DIR}/paths.cpp)
brightwell_sources(support 8 ${sources})
brightwell_use_flavour(support test)
target_include_directories(support PUBLIC tests)
target_link_libraries(support PUBLIC core PkgConfig::gmock)

function(brightwell_support layer)
  brightwell_library(support_${layer} tests/support/${layer} FLAVOUR test LINKS ${ARGN} USES PkgConfig::httplib)
endfunction()

brightwell_support(core support)
brightwell_support(engine support_core robot pack)
brightwell_support(weft support_engine weft)
brightwell_support(backend support_weft backend)
brightwell_support(plinth support_backend plinth)
brightwell_support(host support_plinth host)
brightwell_support(slots support_host slots)
brightwell_support(games support_slots games_shared)
brightwell_support(app support_slots app)
brightwell_support(journeys support_app drive)

# What the tests in a folder under tests/ link.
function(brightwell_test_links result folder)
  if(folder MATCHES "^(journeys|app/startup|tools/drive)(/|$)")
    set(${result} support_journeys PARENT_SCOPE)
  elseif(folder MATCHES "^tools/([^/]+)")
    set(${result} support_engine ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(folder MATCHES "^games/([^/]+)")
    set(${result} support_games games_${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(folder MATCHES "^([^/]+)")
    set(${result} support_${CMAKE_MATCH_1} PARENT_SCOPE)
  endif()
endfunction()

# Each folder that holds a *_test.cpp is one program: tests/slots/reels is test_slots_reels.
brightwell_files(folders "tests/.+/[^/]+_test\\.cpp")
list(FILTER folders EXCLUDE REGEX "^tests/support/")
list(TRANSFORM folders REPLACE "^tests/(.+)/[^/]+$" "\\1")
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "_" target test_${folder})
  brightwell_files(sources "tests/${folder}/[^/]+\\.cpp")
  brightwell_test_links(links ${folder})
  add_executable(${target})
  brightwell_sources(${target} 8 ${sources})
  brightwell_use_flavour(${target} test)
  target_link_libraries(${target} PRIVATE ${links})
  if(target STREQUAL test_journeys)
    # The real app, played by each of its tests: the longest program by far, so it runs in shards side by side.
    # The longest tests are given a cost, so that a first run, with no times of its own to go by, starts
    # them first rather than last.
    foreach(shard RANGE 3)
      add_test(NAME ${target}_${shard} COMMAND ${target} --gtest_brief=1 --gtest_filter=-Hall/ThousandSpins.*)
      set_tests_properties(${target}_${shard} PROPERTIES TIMEOUT 1200 COST 300 ENVIRONMENT
                           "SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=4;GTEST_SHARD_INDEX=${shard}")
    endforeach()
    # A thousand spins of a machine take minutes, so each machine plays in a shard of its own, which lets
    # the machines that take longest start first and the rest fill in beside them; and not in the
    # sanitizers' build, which runs several times slower. The machines are the lines of its table.
    if(NOT BRIGHTWELL_SANITIZE)
      file(STRINGS ${PROJECT_SOURCE_DIR}/tests/journeys/thousand_spins_test.cpp machines
           REGEX "^    {\"[a-z0-9_]+\",")
      list(LENGTH machines shards)
      math(EXPR last "${shards} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${target}_thousand_spins_${shard} COMMAND ${target} --gtest_brief=1
                                                                  --gtest_filter=Hall/ThousandSpins.*)
        set_tests_properties(${target}_thousand_spins_${shard} PROPERTIES TIMEOUT 1200 COST 200 ENVIRONMENT
                             "SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    endif()
  else()
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES TIMEOUT 900 ENVIRONMENT SDL_AUDIODRIVER=dummy)
  endif()
  brightwell_run_hooks(${target} tests/${folder})
endforeach()

# Each tests/journeys/NAME.journey is a test. Screenshots that it takes go to the build folder.
file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.journey)
foreach(journey IN LISTS journeys)
  cmake_path(GET journey STEM name)
  add_test(NAME journey_${name} COMMAND brightwell-drive ${journey} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(journey_${name} PROPERTIES TIMEOUT 900)
endforeach()
# The game as played: tests/journeys/release holds what a player's build must not have, run by `make test-release`.
if(NOT BRIGHTWELL_DEVELOPMENT)
  file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/release/*.journey)
  foreach(journey IN LISTS journeys)
    cmake_path(GET journey STEM name)
    add_test(NAME release_${name} COMMAND brightwell-drive ${journey} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(release_${name} PROPERTIES TIMEOUT 900 ENVIRONMENT SDL_AUDIODRIVER=dummy)
  endforeach()
  # Neither the game nor its backend offers a switch that lets a player turn the debug tools on.
  add_test(NAME release_game_offers_no_debug_tools COMMAND brightwell --help)
  set_tests_properties(release_game_offers_no_debug_tools PROPERTIES FAIL_REGULAR_EXPRESSION "debug")
  add_test(NAME release_backend_refuses_debug_tools
           COMMAND brightwell-backend --debug-tools --simulate oxbow --spins 1 WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(release_backend_refuses_debug_tools PROPERTIES PASS_REGULAR_EXPRESSION
                       "not expected: --debug-tools")
  # Its backend, asked every operation as a player under slow peers, answers in time and refuses what it must.
  add_test(NAME release_backend_probe COMMAND test_backend_probe)
  set_tests_properties(release_backend_probe PROPERTIES TIMEOUT 900)
endif()
add_test(NAME journey_first-run_separate_backend
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/journeys/against_backend.sh $<TARGET_FILE:brightwell-backend>
                 $<TARGET_FILE:brightwell-drive> ${PROJECT_SOURCE_DIR}/tests/journeys/first-run.journey)
set_tests_properties(journey_first-run_separate_backend PROPERTIES TIMEOUT 900)
# A sample of the fault runs: one request in sixteen spoiled in each of three ways, and three kills.
add_test(NAME journey_first-run_requests_fail
         COMMAND sh ${PROJECT_SOURCE_DIR}/tools/drive/every_request_fails.sh $<TARGET_FILE:brightwell-drive>
                 ${PROJECT_SOURCE_DIR}/tests/journeys/first-run.journey 16 2)
add_test(NAME journey_first-run_killed
         COMMAND sh ${PROJECT_SOURCE_DIR}/tools/drive/killed_at_any_moment.sh $<TARGET_FILE:brightwell-drive>
                 ${PROJECT_SOURCE_DIR}/tests/journeys/first-run.journey 3)
set_tests_properties(journey_first-run_requests_fail journey_first-run_killed PROPERTIES TIMEOUT 900)
set_tests_properties(journey_first-run_requests_fail PROPERTIES COST 200)
# A spoiled data folder, and the logs looked through for secrets.
add_test(NAME journey_first-run_bad_surroundings
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/journeys/faults/bad_surroundings.sh $<TARGET_FILE:brightwell-drive>
                 ${PROJECT_SOURCE_DIR}/tests/journeys/first-run.journey)
add_test(NAME journey_no_secrets_in_logs
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/journeys/faults/no_secrets_in_logs.sh $<TARGET_FILE:brightwell-drive>
                 ${PROJECT_SOURCE_DIR}/tests/journeys/faults/logged-account.journey
                 ${PROJECT_SOURCE_DIR}/tests/journeys/faults/shown-credentials.journey
                 ${PROJECT_SOURCE_DIR}/tests/journeys/expired-session.journey)
set_tests_properties(journey_first-run_bad_surroundings journey_no_secrets_in_logs PROPERTIES TIMEOUT 900)

# Each tests/fuzz/NAME.cpp is a fuzzer, seeded from the folder tests/fuzz/NAME if there is one.
if(BRIGHTWELL_SANITIZE)
  # Spelt out, since -fsanitize=fuzzer-no-link would need a precompiled header of its own.
  foreach(layer core weft slots app games_video_bingo games_amber_vale games_birch_hollow games_fenwick_crown
                games_larkmere games_marram_path games_sedge_reels games_tansy_hoard)
    target_compile_options(${layer} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table)
  endforeach()
  brightwell_files(fuzzers "tests/fuzz/[^/]+\\.cpp")
  foreach(source IN LISTS fuzzers)
    cmake_path(GET source STEM name)
    set(corpus ${PROJECT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/fuzz/${name})
      list(APPEND corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/${name})
    endif()
    brightwell_program(fuzz_${name} ${source} slots app app_startup)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME fuzz_${name} COMMAND fuzz_${name} -seed=1 -max_total_time=10 -timeout=5 ${corpus})
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 180)
  endforeach()
endif()

# The sanitizers bring their own operator new, which the benchmarks replace to count allocations.
if(NOT BRIGHTWELL_SANITIZE)
  brightwell_files(sources "tools/bench/[^/]+\\.cpp")
  add_executable(brightwell-bench)
  brightwell_sources(brightwell-bench 1 ${sources})
  brightwell_use_flavour(brightwell-bench plain)
  target_include_directories(brightwell-bench PRIVATE tools)
  target_link_libraries(brightwell-bench PRIVATE drive PkgConfig::benchmark PkgConfig::sdl)
  add_dependencies(brightwell-bench content bundle_backend)
  brightwell_run_hooks(brightwell-bench tools/bench)
endif()
