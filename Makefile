# The two commands: `make run` plays, `make test` tests (normal build with
# GCC, AddressSanitizer + UndefinedBehaviorSanitizer build with Clang, and a
# Release build installed and played). Both install what is missing first.
# `make package` builds the Debian package in build-release/.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The normal build compiles its sources in batches (a unity build): a build
# from scratch takes about 40 % less time. The sanitizer build compiles every
# file on its own and without precompiled headers, so that make test refuses
# a file that forgets an include (a batch or a precompiled header would lend
# it the missing one). For file-by-file work in the normal build, configure a
# fresh build folder with UNITY=OFF: a one-file change then rebuilds that
# file only (2 s against 13 s for its batch).
UNITY ?= ON
ASAN_UNITY ?= OFF
ASAN_PCH ?= OFF
BUILD := build
ASAN_BUILD := build-asan
RELEASE_BUILD := build-release
# The sanitizer build uses the second compiler, so both keep the code honest
# (an existing build-asan/ keeps the compiler it was configured with).
ASAN_CC ?= clang
ASAN_CXX ?= clang++

.PHONY: run test deps build build-asan test-normal test-asan bench bench-all fuzz fuzz-content soak \
  format clean package deps-web web serve-web test-web test-web-if-installed

deps:
	@scripts/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELLHOP_WERROR=ON \
	  -DCMAKE_UNITY_BUILD=$(UNITY) $(CMAKE_FLAGS)

# The sanitizer build leaves the benchmark programs out, compiles file by
# file (above) and runs each test executable as four processes that share
# its cases out.
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBELLHOP_SANITIZE=ON -DBELLHOP_WERROR=ON \
	  -DCMAKE_C_COMPILER=$(ASAN_CC) -DCMAKE_CXX_COMPILER=$(ASAN_CXX) \
	  -DCMAKE_UNITY_BUILD=$(ASAN_UNITY) -DBELLHOP_PCH=$(ASAN_PCH) -DBELLHOP_BENCHMARKS=OFF \
	  -DBELLHOP_TEST_SHARDS=4 $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/bellhop $(ARGS)

test-normal: build
	cd $(BUILD) && BELLHOP_BUILD_JOBS=$(JOBS) ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# With Emscripten installed (scripts/deps-web; CI installs it), the browser
# build and its test in headless Chromium run too.
test: test-normal test-asan test-web-if-installed

test-web-if-installed:
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory test-web; \
	else echo "make test: no Emscripten (scripts/deps-web installs it): the browser test is skipped"; fi

# The content fuzzer in the sanitizer build for SECONDS seconds (default 600);
# what it finds is kept under build-asan/fuzz-findings/.
SECONDS ?= 600
SEED ?= $(shell date +%s)
fuzz-content: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  tests/content_fuzz --bellhop src/bellhop --content $(CURDIR)/content \
	  --seconds $(SECONDS) --seed $(SEED) --findings fuzz-findings

# The game alone, as a distribution builds it: no tests, no benchmarks, and
# warnings are not errors.
$(RELEASE_BUILD)/build.ninja:
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
	  -DBELLHOP_TESTS=OFF -DBELLHOP_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBELLHOP_INSTALL_BINDIR=games $(CMAKE_FLAGS)

package: deps $(RELEASE_BUILD)/build.ninja
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && cpack

# One table of every figure beside its goal (docs/performance.md keeps it);
# `make bench-all` runs every benchmark program in full.
# AGAINST=DIR (a build folder of older code) adds the headless start-up
# figures measured side by side with it.
bench: build
	@bench/table.py $(BUILD) $(if $(AGAINST),--against $(AGAINST))

bench-all: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets (Clang, in process, with the address and undefined-
# behaviour sanitizers): each runs FUZZ_SECONDS (default 600) from its
# committed corpus, tests/fuzz/<target>/, with its findings and new inputs in
# build-fuzz/corpus/<target>/; inputs that add coverage are merged back into
# the committed corpus at the end. A finding stops the run (crash-* files).
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := fuzz_model fuzz_content fuzz_script
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBELLHOP_SANITIZE=ON \
	  -DBELLHOP_FUZZ=ON -DBELLHOP_TESTS=OFF -DBELLHOP_BENCHMARKS=OFF -DBELLHOP_WERROR=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
	  -DCMAKE_UNITY_BUILD=ON $(CMAKE_FLAGS)

fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 $(FUZZ_BUILD)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t tests/fuzz/$$t || exit 1; \
	  $(FUZZ_BUILD)/tests/fuzz/$$t -merge=1 tests/fuzz/$$t $(FUZZ_BUILD)/corpus/$$t 2>/dev/null; \
	  echo "$$t: corpus $$(ls tests/fuzz/$$t | wc -l) files"; \
	done

# The long proofs: 100 kills of a running game, and two game hours of the
# autopilot under the address, undefined-behaviour and leak sanitizers.
soak: build build-asan
	cd $(BUILD) && BELLHOP_KILLS=100 tests/tests_app --gtest_filter='Proof.*'
	cd $(ASAN_BUILD) && BELLHOP_SOAK_MINUTES=120 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 tests/tests_app --gtest_filter='Soak.*'

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# The browser build (Emscripten, Debian's package): build-web/site/ holds the
# page. Debian's Emscripten needs its Node modules on NODE_PATH and Node's
# own fetch off; the libraries are built from sources scripts/deps-web
# fetched, once per build folder.
WEB_BUILD := build-web
WEB_ENV := NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
WEB_PORT ?= 8080

deps-web:
	@scripts/deps-web

$(WEB_BUILD)/build.ninja:
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DBELLHOP_WERROR=ON -DCMAKE_UNITY_BUILD=ON $(CMAKE_FLAGS)

web: deps-web $(WEB_BUILD)/build.ninja
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target bellhop

# For a phone on the same network, forward the port or pass WEB_HOST=0.0.0.0.
WEB_HOST ?= 127.0.0.1
serve-web: web
	@echo "Bellhop: open http://$(WEB_HOST):$(WEB_PORT)/ in a browser"
	scripts/serve-web $(WEB_BUILD)/site --host $(WEB_HOST) --port $(WEB_PORT)

# The page in headless Chromium: loads, draws the hotel, a finger on the
# joystick moves the view, the saved game survives a reload, the page installs
# as an app that plays offline and updates whole, the first visit stays small.
test-web: web
	node tests/web/browser-test.mjs $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
