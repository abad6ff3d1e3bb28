# Two commands for a fresh Debian machine: `make run` and `make test` (see README.md).
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-release test-asan random-play soak bench fuzz fuzz-smoke package reference clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRELLE_WERROR=ON -DKESTRELLE_DATA=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The Debian package, written into $(BUILD)/package/.
package: build
	@cd $(BUILD) && cpack --config CPackConfig.cmake -B package

# The class reference the build writes, copied to docs/reference/classes.md.
reference: build
	@mkdir -p docs/reference && cp $(BUILD)/reference/classes.md docs/reference/classes.md

run: build
	@./scripts/run-game $(BUILD)

test-release: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRELLE_SANITIZE=ON -DKESTRELLE_WERROR=ON \
	  -DKESTRELLE_DATA=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The random player, a few seeds for a few virtual minutes each: the sanitizer build's runner on
# the Release build's game folder (the sanitizer build makes no game data).
RANDOM_SEEDS   ?= 1 2 3
RANDOM_MINUTES ?= 2
random-play: build test-asan
	@./scripts/random-play $(ASAN_BUILD)/bin/kestrelle-headless $(BUILD)/game $(RANDOM_MINUTES) $(RANDOM_SEEDS)

# A long random play: HOURS virtual hours spread over the seeds, on the Release build.
HOURS      ?= 20
SOAK_SEEDS ?= 1 2 3 4 5
soak: build
	@nice -n 19 ./scripts/random-play $(BUILD)/bin/kestrelle-headless $(BUILD)/game \
	  $$(( $(HOURS) * 60 / $(words $(SOAK_SEEDS)) )) $(SOAK_SEEDS)

test: test-release test-asan random-play fuzz-smoke

bench: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRELLE_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRELLE_FUZZ=ON \
	  -DKESTRELLE_TESTS=OFF -DKESTRELLE_DATA=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzz target runs for a short bounded time; anything found fails the run.
FUZZ_SECONDS ?= 30
fuzz-smoke: fuzz
	@./scripts/fuzz-smoke $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
