# The two commands: `make run` plays, `make test` tests (normal build and
# AddressSanitizer + UndefinedBehaviorSanitizer build). Both install what is
# missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Both builds compile their sources in batches (a unity build): a build from
# scratch takes about 40 % less time. For file-by-file work, configure a
# fresh build folder with UNITY=OFF: a one-file change then rebuilds that
# file only (2 s against 13 s for its batch), and every file is compiled on
# its own, so a missing include shows.
UNITY ?= ON
BUILD := build
ASAN_BUILD := build-asan

.PHONY: run test deps build build-asan test-normal test-asan bench fuzz-content format clean

deps:
	@scripts/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_UNITY_BUILD=$(UNITY) $(CMAKE_FLAGS)

# The sanitizer build leaves the benchmark programs out and runs each test
# executable as four processes that share its cases out.
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBELLHOP_SANITIZE=ON \
	  -DCMAKE_UNITY_BUILD=$(UNITY) -DBELLHOP_BENCHMARKS=OFF -DBELLHOP_TEST_SHARDS=4 \
	  $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/bellhop $(ARGS)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan

# The content fuzzer in the sanitizer build for SECONDS seconds (default 600);
# what it finds is kept under build-asan/fuzz-findings/.
SECONDS ?= 600
SEED ?= $(shell date +%s)
fuzz-content: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  tests/content_fuzz --bellhop src/bellhop --content $(CURDIR)/content \
	  --seconds $(SECONDS) --seed $(SEED) --findings fuzz-findings

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
