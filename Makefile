# The two everyday commands: `make run` to play, `make test` to build with sanitizers and run every test.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
WEB_BUILD ?= build-web
ARGS ?=

.PHONY: run build test test-long bench fuzz check-content deps clean package web web-build web-run

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIBUS_TESTS=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/minibus $(ARGS)

check-content: build
	./$(BUILD)/src/app/minibus --check-content

$(TEST_BUILD)/CMakeCache.txt:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMINIBUS_SANITIZE=ON -DMINIBUS_BENCH=OFF

# Window tests need a display: under CI (or any shell without one) everything runs inside Xvfb.
XVFB := $(shell if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then echo 'xvfb-run -a -s "-screen 0 1920x1080x24"'; fi)

# The browser tests (ctest label browser) open the page, so it is built before ctest runs.
test: deps $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	$(MAKE) --no-print-directory web-build
	cd $(TEST_BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS) -LE long

test-long: deps $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS) -L long

# A Debian package of a release build, installed under /usr: $(PACKAGE_BUILD)/minibus_<version>_<arch>.deb.
PACKAGE_BUILD ?= build-package

package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DMINIBUS_TESTS=OFF -DMINIBUS_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target minibus minibus-tool
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@ls $(PACKAGE_BUILD)/minibus_*.deb

# The game in the browser: $(WEB_BUILD)/minibus.html with its .js, .wasm and .data. The libraries
# without a wasm build come from Debian source packages (scripts/web-deps, kept between builds).
# Emscripten's JavaScript optimiser needs Debian's acorn module, which a Node.js from elsewhere
# does not look for by itself.
WEB_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

web: deps web-build
	@echo "web: the page is $(WEB_BUILD)/minibus.html; make web-run serves it"

web-build:
	JOBS=$(JOBS) ./scripts/web-deps $(WEB_BUILD)
	[ -f $(WEB_BUILD)/CMakeCache.txt ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target minibus

web-run: web
	./scripts/web-serve $(WEB_BUILD)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMINIBUS_TESTS=OFF -DMINIBUS_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@echo "benchmarks are in build-bench/bench/"

# One libFuzzer program per fuzz/<name>/ folder, called fuzz_<name>.
FUZZ_TARGETS := $(patsubst fuzz/%/CMakeLists.txt,fuzz_%,$(wildcard fuzz/*/CMakeLists.txt))

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIBUS_FUZZ=ON -DMINIBUS_TESTS=OFF -DMINIBUS_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	for f in $(FUZZ_BUILD)/fuzz/*/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	  $$f -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/$$name fuzz/corpus/$${name#fuzz_} || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) build-bench $(WEB_BUILD)
