# The two commands: `make run` plays, `make test` tests (normal build and
# AddressSanitizer + UndefinedBehaviorSanitizer build). Both install what is
# missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
BUILD := build
ASAN_BUILD := build-asan

.PHONY: run test deps build build-asan test-normal test-asan bench format clean

deps:
	@scripts/deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

# The sanitizer build compiles its sources in batches (a unity build): about a
# third less time from scratch. The normal build keeps one file per compile,
# so each file is checked to stand on its own and a one-file change rebuilds
# one file.
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBELLHOP_SANITIZE=ON \
	  -DCMAKE_UNITY_BUILD=ON -DBELLHOP_BENCHMARKS=OFF $(CMAKE_FLAGS)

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
