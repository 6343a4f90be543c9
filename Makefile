# The two commands a new user runs: `make demo` and `make test`.
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build demo test bench asan tsan fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/bin/celdra --plugins $(BUILD)/plugins demo
	$(BUILD)/bin/kit_gallery out/kit
	$(BUILD)/bin/map_gallery out/maps

test: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure --timeout 300

bench:
	@scripts/install-deps --bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCELDRA_SANITIZE=ON -DCELDRA_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 600

# The tests of the platform's threads (PNG bands, stroke bands, the integrated orbit's concurrent readers, the
# charts that write pictures) under ThreadSanitizer, with 1 and 8 threads.
TSAN_BUILD ?= build-tsan
TSAN_TESTS ?= PngWriter|BandedStroke|ZonalOrbit|SampleValues|ChartControl|lumara-script.chart-window
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCELDRA_TSAN=ON -DCELDRA_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && for n in 1 8; do CELDRA_THREADS=$$n TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/cmake/ThreadSanitizer.supp" \
	  ctest -j $(JOBS) --output-on-failure --timeout 600 -R '$(TSAN_TESTS)' || exit 1; done

# libFuzzer targets of the scenario loader, the settings reader and the script parser, each run
# for FUZZ_SECONDS (clang, with AddressSanitizer and UndefinedBehaviorSanitizer).
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCELDRA_SANITIZE=ON -DCELDRA_FUZZ=ON -DCELDRA_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target celdra_fuzzers
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) build-bench
