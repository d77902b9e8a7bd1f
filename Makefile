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

.PHONY: all configure configure-game run install deb test test-plain test-sanitize fuzz soak \
	bench format clean

all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure:
	@./scripts/setup game test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=ON >/dev/null

# The game alone, without the tests and what they need.
configure-game:
	@./scripts/setup game
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=OFF >/dev/null

# Builds the game alone, stages it with its shipped table as it is installed, and starts it as
# the desktop entry does, with its scores in the player's data folder. Without a display the game
# says so in one line and ends with status 1.
run: configure-game
	cmake --build $(BUILD_DIR) -j $(JOBS) --target mecanografia
	@cmake --install $(BUILD_DIR) --component game --prefix $(abspath $(STAGE_DIR)) >/dev/null
	@MECANOGRAFIA_SCORES=data $(abspath $(STAGE_DIR))/bin/mecanografia

# Honours PREFIX and DESTDIR.
install: configure-game
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, in $(BUILD_DIR).
deb: configure-game
	@./scripts/setup deb
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && cpack -G DEB

# Every test, in the plain build and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the page in a browser.
test: test-plain test-sanitize test-web

test-plain: all
	@./scripts/run-tests $(BUILD_DIR) $(JOBS)

test-sanitize:
	@./scripts/setup game test
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DMECANO_SANITIZE=ON \
		-DBUILD_TESTING=ON >/dev/null
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@./scripts/run-tests $(SANITIZE_DIR) $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS from its committed seeds. What it learns goes to the
# build folder, never into the seeds; a crash leaves its input in $(FUZZ_DIR)/artifacts/.
fuzz:
	@./scripts/setup game fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMECANO_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/artifacts/$$target || exit 1; \
		echo "fuzz-$$target for $(FUZZ_SECONDS) s"; \
		./$(FUZZ_DIR)/fuzz-$$target $(FUZZ_DIR)/corpus/$$target fuzz/corpus/$$target \
			-dict=fuzz/$$target.dict -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) \
			-artifact_prefix=$(FUZZ_DIR)/artifacts/$$target/ -print_final_stats=1 || exit 1; \
	done

# Random play through the headless machine for SOAK_SECONDS; MECANO_SOAK_SEED repeats a run.
soak: all
	MECANO_SOAK_SECONDS=$(SOAK_SECONDS) ./$(BUILD_DIR)/mecanografia-tests --gtest_filter='Soak*'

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
