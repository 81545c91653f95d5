# A thin layer over CMake: `make run` starts the program, `make test` runs every test.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_LONG_SECONDS ?= 1800
CMAKE_FLAGS ?=

.PHONY: deps configure build run test check sanitize fuzz fuzz-build fuzz-long fuzz-merge bench package clean po-update

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DPELKOR_WERROR=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/pelkor

# The fuzzer and the sanitized window run first so that ctest's summary is the last thing printed.
test: build fuzz sanitize
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 600

# The window's tests and the real programs again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: the fuzzers cover the core, this covers the wx layer, where a freed
# buffer read by a control once put a wrong address on the line. Leaks the toolkit's libraries keep
# on purpose are listed in tests/lsan.supp.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DPELKOR_SANITIZE=ON -DPELKOR_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target gui_window process_pelkor
	cd $(SANITIZE_BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" \
	  ctest --output-on-failure --timeout 600 -R '^(gui|process)\.'

# The tests without the fuzz and sanitizer steps: the quick loop while working. `make test` is the full run.
check: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 600

# Every fuzz target for FUZZ_SECONDS on its seed corpus, printing the coverage each reached.
fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run $(FUZZ_BUILD)

fuzz-build: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DPELKOR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# Not part of `make test`: every target for FUZZ_LONG_SECONDS on every core, for a longer search
# before a release; what it finds is kept in $(FUZZ_BUILD)/fuzz-corpus for the next long run.
fuzz-long: fuzz-build
	FUZZ_LONG_SECONDS=$(FUZZ_LONG_SECONDS) bash tests/fuzz/run --long $(FUZZ_BUILD)

# Adds to the seed corpora in tests/fuzz/corpus the inputs of the long runs that reach branches the
# seeds do not (-merge=1); `bash tests/fuzz/merge --minimize` rebuilds them when a format changes.
fuzz-merge: fuzz-build
	bash tests/fuzz/merge $(FUZZ_BUILD)

bench: build
	bash bench/run $(BUILD)

# The Debian package, $(BUILD)/pelkor_VERSION_ARCH.deb: what `cmake --install` installs, under /usr.
package: build
	cd $(BUILD) && cpack -G DEB

# After adding or changing a marked text (Tr/TrNoop): extracts po/pelkor.pot anew and merges it
# into po/*.po; the `catalogues` test then lists what still needs translating.
po-update:
	bash scripts/catalogues update

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
