# The front door. `make run` and `make test` each install what is missing, configure, build and
# then play or test; nothing else needs to be done first on a fresh Debian machine.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: all deps configure build run test test-asan bench fuzz format check-format clean

all: build

deps:
	@bash tools/deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target countersteer
	./$(BUILD)/app/countersteer $(ARGS)

test: build
	bash tools/with_xvfb.sh ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

# The sanitizer build only tests, so its debug information is line tables: every report still
# names its files and lines.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCS_SANITIZE=ON -DCS_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCS_LINE_TABLES=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	# Every test but those that draw on the GPU, with leak checking.
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure --timeout 900 -LE 'nosan|gpu'
	# The drawing tests under a private display: address and undefined-behaviour checks, but no
	# leak check, since the system's GL driver keeps memory until exit.
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  bash tools/with_xvfb.sh ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure --timeout 900 -L gpu

bench: build
	bash tools/run_bench.sh $(BUILD)

# The fuzz targets of fuzz/, each for FUZZ_SECONDS, in a clang build of their own. clang is not
# among the packages tools/deps.sh installs: install it (clang, libclang-rt-14-dev) to use this.
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang: apt-get install clang libclang-rt-14-dev"; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCS_FUZZ=ON -DCS_BUILD_TESTS=OFF -DCS_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash tools/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	find app src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Fails when a C++ file is not as clang-format (the Debian package, .clang-format) writes it.
check-format: deps
	bash tools/check_format.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
