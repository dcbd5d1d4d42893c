# Thin wrapper around CMake. `make test` and `make run` are the two commands of the README.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# What the build and the running editor need, as Debian packages (gzip makes the man pages).
BUILD_PACKAGES := cmake g++ make gzip qt6-base-dev qt6-qpa-plugins qt6-l10n-tools qt6-tools-dev libgl-dev fonts-noto-cjk qt6-translations-l10n
# What the tests need besides: the test frameworks, and the validators of the installed desktop
# files (desktop-file-validate, appstreamcli, man, update-mime-database).
TEST_PACKAGES := libgtest-dev libgmock-dev desktop-file-utils appstream man-db shared-mime-info
DEBIAN_PACKAGES := $(BUILD_PACKAGES) $(TEST_PACKAGES)
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Only for make solver-libcxx: the solver built with clang and libc++ beside g++ and libstdc++.
SOLVER_LIBCXX_PACKAGES := g++ clang libc++-14-dev libc++abi-14-dev
# Only for the benchmarks: Google Benchmark, and Box2D, what our ball step is measured against;
# hyperfine and GNU time for the docs' timings and peak memory of whole commands.
BENCH_PACKAGES := libbenchmark-dev libbox2d-dev hyperfine time
# Only for `make deb`: dpkg-shlibdeps and the file type check CPack runs, and lintian.
DEB_PACKAGES := dpkg-dev file xz-utils lintian
# The Release build that `make install` and `make deb` install from; no tests in it.
RELEASE_DIR ?= build-release
PREFIX ?= /usr/local
# Only for redrawing the committed sprite sheet (make spritesheet); the build does not need them.
SPRITESHEET_PACKAGES := cmake g++ make qt6-base-dev fonts-motoya-l-maruberi fonts-dejavu-core

# Only for the browser edition (make web, web-test, web-run): the wasm toolchain, and node with
# Debian's chromium for the tests, which never download a browser of their own (nodejs brings npm).
WEB_PACKAGES := cmake make clang-14 lld-14 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 \
                wasi-libc binaryen nodejs chromium
WEB_BUILD_DIR ?= build-web
# The port make web-run serves on; 0 takes a free one (it is printed).
PORT ?= 0

.PHONY: deps configure build test run bench sanitize fuzz release install uninstall deb clean spritesheet contact-sheet translations solver-libcxx web web-test web-bench web-run

deps:
	@scripts/install-deps.sh $(DEBIAN_PACKAGES)

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Starts the editor on its default game directory (~/.local/share/Varnolt/levels, made with the
# example levels on first use; `make clean` leaves it alone), or on the one last opened.
# Extra options go in ARGS, e.g. `make run ARGS=--windowed`.
run: build
	$(BUILD_DIR)/bin/varnolt $(ARGS)

# Both programs, their man pages, completion, desktop files, icons and the example levels under
# PREFIX (default /usr/local), from a Release build without the tests.
release:
	@scripts/install-deps.sh $(BUILD_PACKAGES)
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DVARNOLT_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

install: release
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# Removes every file that the last `make install` put in place (its install manifest).
uninstall:
	@[ -f $(RELEASE_DIR)/install_manifest.txt ] || { echo "nothing installed from $(RELEASE_DIR)"; exit 1; }
	tr '\n' '\0' < $(RELEASE_DIR)/install_manifest.txt | xargs -0 rm -f --

# The Debian package build-release/packages/varnolt_VERSION_ARCH.deb, then its check: contents,
# dependencies and lintian.
deb: release
	@scripts/install-deps.sh $(DEB_PACKAGES)
	cd $(RELEASE_DIR) && cpack -G DEB
	scripts/check-deb.sh $(RELEASE_DIR)/packages/varnolt_*.deb

# Every test again, the Qt ones included (offscreen), under AddressSanitizer and
# UndefinedBehaviorSanitizer; a leak or any undefined behaviour fails the test.
sanitize: deps
	cmake -S . -B build-asan -DVARNOLT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each (clang, libFuzzer), then its executions and findings.
# FUZZ_FLAGS goes to every target, e.g. FUZZ_FLAGS=-fork=2 for a long run on two cores;
# FUZZ_TARGETS picks some targets, e.g. FUZZ_TARGETS="level_text pixel_ops".
FUZZ_SECONDS ?= 60
FUZZ_FLAGS ?=
FUZZ_TARGETS ?=
fuzz:
	@scripts/install-deps.sh cmake $(FUZZ_PACKAGES)
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DVARNOLT_BUILD_FUZZ=ON -DVARNOLT_BUILD_GUI=OFF \
	    -DVARNOLT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_TARGETS="$(FUZZ_TARGETS)" fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_FLAGS)

# The solver under libstdc++ and under libc++ on the example levels: the same scripts, steps and
# states explored, or it fails. Not part of CI.
solver-libcxx:
	@scripts/install-deps.sh $(SOLVER_LIBCXX_PACKAGES)
	scripts/solver-libcxx.sh build-libcxx

bench:
	@scripts/install-deps.sh $(BUILD_PACKAGES) $(BENCH_PACKAGES)
	cmake -S . -B build-bench -DVARNOLT_BUILD_BENCH=ON -DVARNOLT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	QT_QPA_PLATFORM=offscreen build-bench/bin/varnolt_bench

# Redraws resources/spritesheet.bmp, spritesheet-en.bmp and their .png from tools/spritesheet; commit all four.
spritesheet:
	@scripts/install-deps.sh $(SPRITESHEET_PACKAGES)
	cmake -S tools/spritesheet -B build-spritesheet -DCMAKE_BUILD_TYPE=Release
	cmake --build build-spritesheet -j $(JOBS)
	QT_QPA_PLATFORM=offscreen build-spritesheet/varnolt-spritesheet resources

# Brings translations/*.ts up to date with the sources (new texts come in unfinished, texts no
# longer in the sources go); translate the new ones, e.g. in Qt Linguist, and commit the .ts.
translations: configure
	cmake --build $(BUILD_DIR) --target update_translations

# Redraws docs/contact-sheet.png, the README's picture of the example levels; commit it.
contact-sheet: build
	$(BUILD_DIR)/bin/varnolt-tool sheet examples -o docs/contact-sheet.png

# The browser edition: a static site in $(WEB_BUILD_DIR)/site (index.html, the module and its scripts).
web:
	@scripts/install-deps.sh $(WEB_PACKAGES)
	cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/Wasm32Wasi.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# The site in Debian's chromium against varnolt-tool: pixels, runs, searches and packs.
web-test: build web
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	VARNOLT_TOOL=$(abspath $(BUILD_DIR))/bin/varnolt-tool VARNOLT_SITE=$(abspath $(WEB_BUILD_DIR))/site \
	    node --test --test-concurrency=1 web/test/*.test.mjs

# The browser edition's figures in headless chromium; set them beside `make bench`'s render_busy
# and play_busy_10s (docs/web.md).
web-bench: web
	cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	node web/bench.mjs $(WEB_BUILD_DIR)/site

# Serves the site on 127.0.0.1 and prints its address (PORT=8080 for a fixed port).
web-run: web
	node web/serve.mjs $(WEB_BUILD_DIR)/site $(PORT)

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) build-asan build-bench build-fuzz build-spritesheet build-libcxx $(WEB_BUILD_DIR)
