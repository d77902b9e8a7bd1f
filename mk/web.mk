# The browser build, its server and its test in a real Chromium; included by the Makefile.
WEB_BUILD_DIR ?= $(BUILD_DIR)/wasm
WEB_DIR ?= $(BUILD_DIR)/web
WEB_PORT ?= 8000
BROWSER_TEST_DIR = tests/browser
# Debian's Emscripten runs its JavaScript tools with the system's Node.js modules.
export NODE_PATH ?= /usr/share/nodejs

.PHONY: web web-setup web-test-setup serve test-web bench-web

# What building and serving the page needs: the game's build tools for the native font tool,
# Emscripten and Node.js.
web-setup:
	@./scripts/setup game web

# What testing and measuring it needs besides: Chromium, and playwright-core, exactly as the
# lock file says, into the test's own node_modules.
web-test-setup:
	@./scripts/setup game test web web-test
	@if [ ! -f $(BROWSER_TEST_DIR)/node_modules/.package-lock.json ] || \
		[ $(BROWSER_TEST_DIR)/package-lock.json -nt $(BROWSER_TEST_DIR)/node_modules/.package-lock.json ]; then \
		$(QUIETLY) "Installing the browser suite's packages from its lock file" \
			sh -c 'cd $(BROWSER_TEST_DIR) && npm ci --no-audit --no-fund'; \
	fi

# The game as WebAssembly with the page's files: everything in $(WEB_DIR) goes on any static
# web host as it is. The font is embedded, the course's words counted and the icons painted by
# the native build's tools, configured for the game alone unless the folder is configured
# already.
web: web-setup
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || $(QUIETLY) "Configuring $(BUILD_DIR)/ for the font tool" \
		cmake --preset game -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	@$(QUIETLY) "Embedding the font, counting the words and painting the icons in $(BUILD_DIR)/" \
		cmake --build $(BUILD_DIR) -j $(JOBS) --target font-data course-words paint-icon
	@$(QUIETLY) "Configuring $(WEB_BUILD_DIR)/ with Emscripten" \
		cmake --preset wasm -B $(WEB_BUILD_DIR) \
		-DMECANO_FONT_SOURCE=$(CURDIR)/$(BUILD_DIR)/generated/font_data.cpp \
		-DMECANO_COURSE_WORDS_SOURCE=$(CURDIR)/$(BUILD_DIR)/generated/course_words.cpp \
		-DMECANO_PAINT_ICON=$(CURDIR)/$(BUILD_DIR)/paint-icon \
		-DMECANO_WEB_OUTPUT=$(CURDIR)/$(WEB_DIR)
	@$(QUIETLY) "Building the page in $(WEB_DIR)/" cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# Serves the page on this machine only; Ctrl+C stops it, and make with it, without a word more.
serve: web
	@trap 'exit 0' INT; node scripts/serve.mjs $(WEB_DIR) $(WEB_PORT)

# The page in a headless Chromium, read off its canvas, as the browser tier of the tests; the
# native tools give the expected pictures and the font's glyphs. A dot a passing test; a failing
# one is shown whole at the end, then the count of both.
test-web: web-test-setup web all
	@echo "Testing the page in $(WEB_DIR)/"
	@./scripts/run-tests $(BUILD_DIR) 1 --show-output -L '^browser$$'

# The page's figures: the title's first picture, the size of the game, key to canvas, an idle
# tab's processor time and a whole challenge at 15 keys a second.
bench-web: web-test-setup web all
	cd $(BROWSER_TEST_DIR) && BUILD_DIR=$(CURDIR)/$(BUILD_DIR) WEB_DIR=$(CURDIR)/$(WEB_DIR) \
		WEB_BUILD_DIR=$(CURDIR)/$(WEB_BUILD_DIR) node measure.mjs
