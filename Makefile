# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README (and `make bench`, the benchmarks):
#   make run    installs what is missing, builds and starts kelbrin32
#   make test   installs what is missing, builds and runs the whole test suite
#   make lint   checks the formatting and runs clang-tidy, as CI does
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings are errors in our own builds (CI, make test); make deb and a plain
# CMake build leave them warnings. WERROR=OFF lets a newer compiler through here too.
WERROR ?= ON

.PHONY: all deps configure build run test bench startup-time screenshots fuzz fuzz-campaign asan clean format-check tidy lint

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELBRIN_WERROR=$(WERROR) $(CMAKE_FLAGS)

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
	cmake --build build-bench --target bench_monthly bench_loading -j $(JOBS)
	./build-bench/bench/bench_monthly
	./build-bench/bench/bench_loading

# How soon the main window maps against a bare Qt window of its size, on a
# virtual screen under openbox (tools/measure-startup.sh).
startup-time: build
	bash tools/measure-startup.sh $(BUILD)

# The libFuzzer targets, each run FUZZ_SECONDS seconds (clang, in build-fuzz).
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
FUZZ_TARGETS = fuzz_history fuzz_hostdat fuzz_tally fuzz_report
fuzz:
	@KELBRIN_EXTRA_PACKAGES="clang libclang-rt-14-dev $${KELBRIN_EXTRA_PACKAGES:-}" bash tools/install-deps.sh
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELBRIN_FUZZ=ON -DKELBRIN_BUILD_TESTS=OFF -DKELBRIN_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build build-fuzz --target $(FUZZ_TARGETS) -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) bash tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The same targets for long campaigns, built for throughput in build-fuzz-campaign:
# coverage and UBSan, no AddressSanitizer. Replay what a campaign finds on the
# ASan build (make fuzz, then build-fuzz/<target> -runs=0 <corpus folder>).
fuzz-campaign:
	@KELBRIN_EXTRA_PACKAGES="clang libclang-rt-14-dev $${KELBRIN_EXTRA_PACKAGES:-}" bash tools/install-deps.sh
	CC=clang CXX=clang++ cmake -S . -B build-fuzz-campaign -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELBRIN_FUZZ=ON -DKELBRIN_FUZZ_ASAN=OFF -DKELBRIN_BUILD_TESTS=OFF -DKELBRIN_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build build-fuzz-campaign --target $(FUZZ_TARGETS) -j $(JOBS)
	bash tools/run-fuzzers.sh build-fuzz-campaign $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKELBRIN_SANITIZE=ON -DKELBRIN_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-bench build-fuzz build-fuzz-campaign build-asan

# The source as .clang-format lays it out, every include pointing down the layers
# (tools/check-layers.py), and no clang-tidy finding (.clang-tidy) in src/ and
# tests/; clang-tidy reads $(BUILD)/compile_commands.json.
LINT_SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h' | sort)
format-check:
	@KELBRIN_EXTRA_PACKAGES="clang-format $${KELBRIN_EXTRA_PACKAGES:-}" bash tools/install-deps.sh
	clang-format --dry-run -Werror $(LINT_SOURCES)
	python3 tools/check-layers.py
tidy: build
	@KELBRIN_EXTRA_PACKAGES="clang-tidy $${KELBRIN_EXTRA_PACKAGES:-}" bash tools/install-deps.sh
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(src|tests)/'
lint: format-check tidy

# --- Trying and packaging ----------------------------------------------------
#   make demo   starts kelbrin32 on the sample data in examples/, with settings
#               and host.dat of its own under $(BUILD)/demo
#   make deb    builds the Debian package in build-deb/
#   make readme-pictures   copies the README's and the manual's pictures from make screenshots,
#                          and draws the report command's graph
#   make screen-reader   prints what a screen reader reads in the demo (AT-SPI under Xvfb)
.PHONY: demo deb readme-pictures screen-reader
README_PICTURES = mainform-monthly mainform-daily host1 host2 telform ryoukin gf3d gfsub1 sim1 gfhours yosan

demo: build
	bash tools/demo.sh $(BUILD)

screen-reader: build
	@KELBRIN_EXTRA_PACKAGES="xvfb xauth openbox at-spi2-core python3-pyatspi" bash tools/install-deps.sh
	bash tools/screen-reader-try.sh $(BUILD)

# Built with all of Debian's hardening flags (dpkg-buildflags), as lintian expects.
DEB_BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb:
	@KELBRIN_EXTRA_PACKAGES="dpkg-dev file" bash tools/install-deps.sh
	cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKELBRIN_BUILD_TESTS=OFF -DKELBRIN_WERROR=OFF \
	    -DCMAKE_CXX_FLAGS="$$($(DEB_BUILDFLAGS) CPPFLAGS) $$($(DEB_BUILDFLAGS) CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_BUILDFLAGS) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB
	@ls build-deb/*.deb

readme-pictures: screenshots
	for p in $(README_PICTURES); do cp $(BUILD)/screenshots/$$p.png docs/screenshots/; done
	# The graph as the report command draws it, no display needed.
	./$(BUILD)/src/app/kelbrin-tally --view graph --year 1996 --month 5 --tariff 1 --format png \
	    --host-dat examples/host.dat --output docs/screenshots/report-graph.png examples/history.txt
	# The month by hour and weekday, its rule set's cheap hours marked.
	./$(BUILD)/src/app/kelbrin-tally --view hours --year 1996 --month 5 --tariff 1 --format png \
	    --host-dat examples/host.dat --phone-dat examples/phone.dat --rules rules \
	    --output docs/screenshots/report-hours.png examples/history.txt
