# The two commands of the README (and `make bench`, the benchmarks):
#   make run    installs what is missing, builds and starts kelbrin32
#   make test   installs what is missing, builds and runs the whole test suite
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench screenshots clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/kelbrin32

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Pictures of the main window (and the other windows) for a sample month.
screenshots: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/src/app/kelbrin-screenshots $(BUILD)/screenshots

# A Release build of its own, with Google Benchmark.
bench:
	@KELBRIN_EXTRA_PACKAGES=libbenchmark-dev bash tools/install-deps.sh
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELBRIN_BUILD_BENCH=ON -DKELBRIN_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-bench --target bench_monthly -j $(JOBS)
	./build-bench/bench/bench_monthly

clean:
	rm -rf $(BUILD) build-bench
