# `make run` plays the game and `make test` tests it. Both install and build what they need.

PRESET ?= dev
JOBS ?= $(shell nproc)
SOURCES = find $(wildcard src tests tools cmake) -name '*.h' -o -name '*.cpp'

.PHONY: build run test test-release journeys-on-seeds bench coverage format check-format lint packages clean

build: build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target game

run: build
	build/release/bin/brightwell $(ARGS)

test: build/$(PRESET)/build.ninja
	cmake --build build/$(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS) $(ARGS)

# The game as played, checked for what a player's build must not hold.
test-release: build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target game brightwell-drive brightwell-backend test_backend_probe
	ctest --preset release -j $(JOBS) -R '^release_' $(ARGS)

# Every journey on N fresh random seeds, each failure printed with its seed: ARGS="--only REGEX" plays some.
N ?= 3
journeys-on-seeds: build/$(PRESET)/build.ninja
	cmake --build build/$(PRESET) -j $(JOBS) --target brightwell-drive content
	tools/drive/journeys_on_seeds.sh $(ARGS) build/$(PRESET) $(N) $(JOBS)

bench: build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target brightwell-bench
	build/release/bin/brightwell-bench $(ARGS)

# Which functions the tests never run, file by file: a finder, with no figure to reach.
coverage: build/coverage/build.ninja
	rm -rf build/coverage/profiles
	LLVM_PROFILE_FILE=$(CURDIR)/build/coverage/profiles/%p.profraw cmake --build build/coverage -j $(JOBS)
	ctest --preset coverage -j $(JOBS) $(ARGS)
	llvm-profdata-19 merge -sparse -o build/coverage/tests.profdata build/coverage/profiles
	llvm-cov-19 report -instr-profile=build/coverage/tests.profdata -ignore-filename-regex='build/|tests/' \
	  $$(for program in build/coverage/bin/*; do echo -object $$program; done)

format: packages
	$(SOURCES) | xargs -P $(JOBS) -n 50 clang-format-19 -i

check-format: packages
	$(SOURCES) | xargs -P $(JOBS) -n 50 clang-format-19 --dry-run --Werror

lint: build/lint/build.ninja
	cmake --build build/lint -j $(JOBS) --target generated
	run-clang-tidy-19 -quiet -j $(JOBS) -p build/lint '$(CURDIR)/(src|tools)/$(ARGS)'

packages:
	@scripts/install-packages

clean:
	rm -rf build

build/%/build.ninja: CMakePresets.json | packages
	cmake --preset $*
