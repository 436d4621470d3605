# Top-level commands. Every target first makes sure the system packages are present.
BUILD ?= build
BUILD_SAN ?= build-san
BUILD_DEB ?= build-deb
BUILD_SYSFF ?= build-sysff
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Warnings are errors for the developer and CI; a plain `cmake` configure (a packager) leaves them warnings.
WERROR ?= ON

.PHONY: deps configure build run test test-san test-system-ffmpeg bench package clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DFERNWHISTLE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/fernwhistle --assets $(BUILD)/pack

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-san: deps
	@cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DFERNWHISTLE_SANITIZE=ON -DFERNWHISTLE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

# The desktop backend on the system's shared FFmpeg, which the Debian package links: its own build
# folder, only the program and the desktop-backend tests (no asset pack), and those tests run on a
# program that does load the system's libavformat.
test-system-ffmpeg: deps
	@cmake -S . -B $(BUILD_SYSFF) $(CMAKE_FLAGS) -DFERNWHISTLE_SYSTEM_FFMPEG=ON -DFERNWHISTLE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SYSFF) -j $(JOBS) --target fernwhistle_sdl_tests
	@ldd $(BUILD_SYSFF)/fernwhistle | grep -q 'libavformat\.so' || \
	  { echo "test-system-ffmpeg: $(BUILD_SYSFF)/fernwhistle does not load the system's libavformat" >&2; exit 1; }
	@cd $(BUILD_SYSFF) && ctest --output-on-failure -j $(JOBS) -R '^sdl\.'

bench: build
	@$(BUILD)/bench/fernwhistle_bench --benchmark_min_time=0.2
	@$(BUILD)/bench/sdl/fernwhistle_sdl_bench
	@$(BUILD)/bench/sqlite/fernwhistle_history_bench

# The Debian package, built the way a distribution builds: its own build folder, prefix /usr, the
# compiler and linker flags of dpkg-buildflags with all hardening on, no build type of our own, no
# -Werror; the pack's fonts are links to fonts-sil-andika, and the program links Debian's shared
# FFmpeg (a package embeds no copy of a library Debian ships). Then lintian checks it (errors fail).
package: deps
	@eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	  CXXFLAGS="$$CPPFLAGS $$CXXFLAGS" cmake -S . -B $(BUILD_DEB) -DCMAKE_BUILD_TYPE=None \
	  -DCMAKE_INSTALL_PREFIX=/usr -DFERNWHISTLE_WERROR=OFF -DFERNWHISTLE_SYSTEM_FONTS=ON \
	  -DFERNWHISTLE_SYSTEM_FFMPEG=ON >/dev/null
	@cmake --build $(BUILD_DEB) -j $(JOBS)
	@cd $(BUILD_DEB) && cpack -G DEB
	@lintian --fail-on error $(BUILD_DEB)/fernwhistle_*.deb

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_DEB) $(BUILD_SYSFF)

# Review pages of the built pack: every picture, poster and a frame strip of every clip.
.PHONY: contact-sheet
contact-sheet: build
	@$(BUILD)/tools/assetgen/fw_assetgen --contact-sheet $(BUILD)/pack --out $(BUILD)/contact-sheet

# Every screen at five window shapes, with the smallest press area of each (build/screen-tour).
.PHONY: screen-tour
screen-tour: build
	@SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen /usr/bin/python3 tools/screen_tour.py \
	  --program $(BUILD)/fernwhistle --pack $(BUILD)/pack --out $(BUILD)/screen-tour

# Long runs of the abuse tests (their short forms are in `make test`).
FUZZ_SECONDS ?= 600
.PHONY: fuzz
fuzz: build
	@JOBS=$(JOBS) tests/fuzz/run.sh build $(BUILD)
	@tests/fuzz/run.sh long $(BUILD) $(FUZZ_SECONDS)

KILLS ?= 500
.PHONY: kill-test
kill-test: build
	@KILL_TEST_PRELOAD=$(BUILD)/tests/e2e/libfw_slow_sync.so tests/e2e/kill_test.sh $(BUILD)/fernwhistle $(BUILD)/pack $(KILLS) 4

# The monkey on the sanitizer build, a simulated hour in each level.
MONKEY_SECONDS ?= 3600
.PHONY: monkey
monkey: deps
	@cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DFERNWHISTLE_SANITIZE=ON -DFERNWHISTLE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS) --target fernwhistle_tests
	@FW_MONKEY_SECONDS=$(MONKEY_SECONDS) $(BUILD_SAN)/tests/fernwhistle_tests --gtest_filter='Monkey.*'

# The whole story played through in scripted mode (all four levels, ten scenes each, to the
# congratulations and home); the gallery of every screen is $(BUILD)/play-through/index.html.
.PHONY: play-through
play-through: build
	@python3 tests/playthrough/play_through.py --program $(BUILD)/fernwhistle --pack $(BUILD)/pack --out $(BUILD)/play-through
