# `make run` plays the game and `make test` tests it. Both install and build what they need.

PRESET ?= dev
JOBS ?= $(shell nproc)
SOURCES = find $(wildcard src tests tools cmake) -name '*.h' -o -name '*.cpp'

.PHONY: build run test bench format check-format lint packages clean

build: build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target game

run: build
	build/release/bin/brightwell $(ARGS)

test: build/$(PRESET)/build.ninja
	cmake --build build/$(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS) $(ARGS)

bench: build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target brightwell-bench
	build/release/bin/brightwell-bench $(ARGS)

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
