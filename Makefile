# Entry points: `make run`, `make test`, `make bench`, `make fuzz`. Each installs what is missing,
# configures once into build/ and builds with Ninja.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DQUORVANE_WERROR=ON
endif

.PHONY: all deps configure build run test bench fuzz screenshots clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Opens the playout window (the default run mode). The program's own exit status is shown,
# not turned into a make failure: a run mode that is not built yet or not offered ends with
# a message and status 2 by design; a run mode that stopped (no display, a database server
# or importer that could not go on) ends with status 1 after the line that says why.
# `make run ARGS=--help` lists the options and the run modes; `make run ARGS="-mode config"`
# picks another.
run: build
	@$(BUILD_DIR)/src/quorvane $(ARGS); status=$$?; \
	  [ $$status -eq 0 ] || echo "quorvane ended with exit status $$status"

test: build
	bash scripts/run-tests.sh $(BUILD_DIR)

bench: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DQUORVANE_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	bash scripts/bench.sh $(BUILD_DIR)

# The libFuzzer targets under the sanitizers, in build-fuzz/, each for FUZZ_SECONDS.
fuzz: deps
	JOBS=$(JOBS) bash scripts/fuzz.sh

# Every window and panel that exists, rendered with test data under Xvfb into
# $(BUILD_DIR)/screenshots/*.png.
screenshots: build
	bash tests/gui/screenshots/with-audio-servers.sh \
	  bash tests/gui/x11/run-under-xvfb.sh $(BUILD_DIR)/tests/gui/screenshots/gui_screenshots \
	  $(BUILD_DIR)/screenshots

clean:
	rm -rf $(BUILD_DIR) build-fuzz
