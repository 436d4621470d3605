# Top-level commands. Every target first makes sure the system packages are present.
BUILD ?= build
BUILD_SAN ?= build-san
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test test-san bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/fernwhistle --assets $(BUILD)/pack

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-san: deps
	@cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DFERNWHISTLE_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/fernwhistle_bench --benchmark_min_time=0.2
	@$(BUILD)/bench/sdl/fernwhistle_sdl_bench

clean:
	rm -rf $(BUILD) $(BUILD_SAN)

# Review pages of the built pack: every picture, poster and a frame strip of every clip.
.PHONY: contact-sheet
contact-sheet: build
	@$(BUILD)/tools/assetgen/fw_assetgen --contact-sheet $(BUILD)/pack --out $(BUILD)/contact-sheet
