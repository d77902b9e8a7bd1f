# Thin front end over CMake. Every target first installs what is missing.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure run test bench format clean

all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

setup:
	@./scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

run: all
	cd $(CURDIR) && ./$(BUILD_DIR)/mecanografia

test: all
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: all
	./$(BUILD_DIR)/mecanografia-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR)
