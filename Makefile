# Thin front end over CMake. Every target first installs what it is missing, and nothing more.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
# Seconds each fuzz target runs for, and the longest input it tries.
FUZZ_SECONDS ?= 60
FUZZ_MAX_LEN ?= 16384
FUZZ_TARGETS = res-dat replay-script
# Seconds of random play in `make soak`; `make test` plays a few seconds only.
SOAK_SECONDS ?= 600
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Where `make install` puts the game; DESTDIR, when given, is put in front of it.
PREFIX ?= /usr/local
# Where `make run` stages the game as it is installed, to start it from there.
STAGE_DIR = $(BUILD_DIR)/stage

# The build tools' own make prints where it goes; a person needs none of that.
MAKEFLAGS += --no-print-directory
# The configurations are CMake's presets (CMakePresets.json); the folders may be moved with the
# variables above. Each build step says in one line what it does, and shows the tools' output
# only when it fails or warns.
QUIETLY = ./scripts/quietly

.PHONY: all configure configure-game run install deb test test-plain test-sanitize fuzz soak \
	bench format clean

all: configure
	@$(QUIETLY) "Building the game, its tests and benchmarks in $(BUILD_DIR)/" \
		cmake --build $(BUILD_DIR) -j $(JOBS)

configure:
	@./scripts/setup game test
	@$(QUIETLY) "Configuring $(BUILD_DIR)/" \
		cmake --preset default -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DMECANO_WEB_DIR=$(abspath $(WEB_DIR))

# The game alone, without the tests and what they need.
configure-game:
	@./scripts/setup game
	@$(QUIETLY) "Configuring $(BUILD_DIR)/ for the game alone" \
		cmake --preset game -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

# Builds the game alone, stages it with its shipped table as it is installed, and starts it as
# the desktop entry does, with its scores in the player's data folder. When the game ends with a
# status of its own choosing (1 after its own message, without a display say, or 2 for a wrong
# argument), that message is the whole report and make adds no error line; a crash is make's.
run: configure-game
	@$(QUIETLY) "Building the game in $(BUILD_DIR)/" \
		cmake --build $(BUILD_DIR) -j $(JOBS) --target mecanografia
	@cmake --install $(BUILD_DIR) --component game --prefix $(abspath $(STAGE_DIR)) >/dev/null
	@MECANOGRAFIA_SCORES=data $(abspath $(STAGE_DIR))/bin/mecanografia || [ $$? -le 2 ]

# Honours PREFIX and DESTDIR.
install: configure-game
	@$(QUIETLY) "Building the game in $(BUILD_DIR)/" cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, in $(BUILD_DIR).
deb: configure-game
	@./scripts/setup deb
	@$(QUIETLY) "Building the game in $(BUILD_DIR)/" cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && cpack -G DEB

# Every test, in the plain build and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the page in a browser.
test: test-plain test-sanitize test-web

test-plain: all
	@echo "Testing $(BUILD_DIR)/"
	@./scripts/run-tests $(BUILD_DIR) $(JOBS) -LE browser

test-sanitize:
	@./scripts/setup game test
	@$(QUIETLY) "Configuring $(SANITIZE_DIR)/ with the sanitizers" \
		cmake --preset sanitize -B $(SANITIZE_DIR)
	@$(QUIETLY) "Building $(SANITIZE_DIR)/" cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@echo "Testing $(SANITIZE_DIR)/"
	@./scripts/run-tests $(SANITIZE_DIR) $(JOBS) -LE browser

# Each libFuzzer target for FUZZ_SECONDS from its committed seeds. What it learns goes to the
# build folder, never into the seeds; a crash leaves its input in $(FUZZ_DIR)/artifacts/.
fuzz:
	@./scripts/setup game fuzz
	@$(QUIETLY) "Configuring $(FUZZ_DIR)/ with clang for libFuzzer" \
		cmake --preset fuzz -B $(FUZZ_DIR)
	@$(QUIETLY) "Building the fuzz targets in $(FUZZ_DIR)/" \
		cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/artifacts/$$target || exit 1; \
		echo "fuzz-$$target for $(FUZZ_SECONDS) s"; \
		./$(FUZZ_DIR)/fuzz-$$target $(FUZZ_DIR)/corpus/$$target fuzz/corpus/$$target \
			-dict=fuzz/$$target.dict -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) \
			-artifact_prefix=$(FUZZ_DIR)/artifacts/$$target/ -print_final_stats=1 || exit 1; \
	done

# Random play through the headless machine for SOAK_SECONDS, from a new seed each run so that
# every run explores other games; the seed is printed, and MECANO_SOAK_SEED=... repeats a run.
# (The short soak inside `make test` keeps one seed, so that the tests give the same answer.)
soak: all
	@MECANO_SOAK_SEED=$${MECANO_SOAK_SEED:-$$(od -An -N8 -tu8 /dev/urandom | tr -d ' ')} \
		MECANO_SOAK_SECONDS=$(SOAK_SECONDS) \
		./$(BUILD_DIR)/mecanografia-e2e-tests --gtest_filter='Soak*' --gtest_brief=1

# The Google Benchmark suite, then the whole-process figures beside three typing tutors', all on
# an Xvfb of their own.
bench: all
	@./scripts/setup bench
	./bench/measure_desktop.sh $(BUILD_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

include mk/web.mk
