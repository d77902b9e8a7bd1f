# Thin front end over CMake. Every target first installs what is missing.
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

.PHONY: all setup configure run test test-plain test-sanitize fuzz soak bench format clean

all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

setup:
	@./scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

# Without a display the game says so in one line and ends with status 1.
run: all
	@cd $(CURDIR) && ./$(BUILD_DIR)/mecanografia

# Every test, in the plain build and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the page in a browser.
test: test-plain test-sanitize test-web

test-plain: all
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DMECANO_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS from its committed seeds. What it learns goes to the
# build folder, never into the seeds; a crash leaves its input in $(FUZZ_DIR)/artifacts/.
fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DMECANO_FUZZ=ON >/dev/null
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
	@./scripts/setup-bench
	./bench/measure_desktop.sh $(BUILD_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)

include mk/web.mk
