# The browser build, its server and its test in a real Chromium; included by the Makefile.
WEB_BUILD_DIR ?= $(BUILD_DIR)/wasm
WEB_DIR ?= $(BUILD_DIR)/web
WEB_PORT ?= 8000
BROWSER_TEST_DIR = tests/browser
# Debian's Emscripten runs its JavaScript tools with the system's Node.js modules.
export NODE_PATH ?= /usr/share/nodejs

.PHONY: web web-setup serve test-web bench-web

# Emscripten, Chromium and Node.js from Debian; playwright-core, exactly as the lock file says,
# into the test's own node_modules.
web-setup:
	@./scripts/setup game test web
	@if [ ! -f $(BROWSER_TEST_DIR)/node_modules/.package-lock.json ] || \
		[ $(BROWSER_TEST_DIR)/package-lock.json -nt $(BROWSER_TEST_DIR)/node_modules/.package-lock.json ]; then \
		cd $(BROWSER_TEST_DIR) && npm ci --no-audit --no-fund; \
	fi

# The game as WebAssembly with the page's files: everything in $(WEB_DIR) goes on any static
# web host as it is. The font is embedded by the native build's tool.
web: web-setup configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target font-data paint-icon
	@emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DMECANO_FONT_SOURCE=$(CURDIR)/$(BUILD_DIR)/generated/font_data.cpp \
		-DMECANO_PAINT_ICON=$(CURDIR)/$(BUILD_DIR)/paint-icon \
		-DMECANO_WEB_OUTPUT=$(CURDIR)/$(WEB_DIR) >/dev/null
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# Serves the page on this machine only; Ctrl+C stops it.
serve: web
	node scripts/serve.mjs $(WEB_DIR) $(WEB_PORT)

# The page in a headless Chromium, read off its canvas; the native tools give the expected
# pictures and the font's glyphs. A dot a passing test; a failing one is shown whole at the end.
test-web: web all
	cd $(BROWSER_TEST_DIR) && BUILD_DIR=$(CURDIR)/$(BUILD_DIR) WEB_DIR=$(CURDIR)/$(WEB_DIR) \
		WEB_BUILD_DIR=$(CURDIR)/$(WEB_BUILD_DIR) node --test --test-concurrency=1 --test-reporter=dot .

# The page's figures: the title's first picture, the size of the game, key to canvas, an idle
# tab's processor time and a whole challenge at 15 keys a second.
bench-web: web all
	cd $(BROWSER_TEST_DIR) && BUILD_DIR=$(CURDIR)/$(BUILD_DIR) WEB_DIR=$(CURDIR)/$(WEB_DIR) \
		WEB_BUILD_DIR=$(CURDIR)/$(WEB_BUILD_DIR) node measure.mjs
