# The two commands: `make play` and `make test`.
# Also `make tidy`: clang-tidy over the sources (.clang-tidy); kept out of `make test` for its time.
# `make format`: formats every C++ file by .clang-format (`make test` fails on a file that differs).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make test` also runs every test in the AddressSanitizer/UndefinedBehaviorSanitizer build
# (about 14 minutes from scratch here, the plain build and tests about 5); SANITIZE=0 skips it.
SANITIZE ?= 1

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
TSAN_BUILD ?= build-tsan
# The web build (make web, make serve-web; tools/web/). `make test` runs its browser test too;
# WEB=0 skips it.
WEB ?= 1
WEB_BUILD ?= build-web
TIDY_BUILD ?= build-tidy

.PHONY: format play test build bench deps configure demo clean sanitize art fuzz fuzz-build tsan tidy web serve-web test-web bench-web

deps:
	@tools/install-deps

format: deps
	@tools/check-format --fix

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/horda

test: build fuzz-build
	@tools/check-format
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@tools/fuzz $(FUZZ_BUILD) 5 fresh
ifneq ($(WEB),0)
	$(MAKE) test-web
endif
ifneq ($(SANITIZE),0)
	$(MAKE) sanitize
endif

# libFuzzer with ASan and UBSan (clang) on the progress-file decoder, the level-data
# reader, the model reader, the settings file and the sound files: FUZZ_SECONDS each (make fuzz
# FUZZ_SECONDS=3600 for a long run by hand). The sanitizer builds leave warnings as
# warnings: the main build (g++) keeps them errors.
fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DHORDA_FUZZ=ON -DHORDA_WERROR=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_progress_file fuzz_level_data fuzz_model_file fuzz_settings_file fuzz_sound_file

fuzz: fuzz-build
	tools/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every test in a ThreadSanitizer build (races of the asynchronous scene load and the like);
# tools/tsan.supp silences reports from inside uninstrumented system libraries only.
tsan:
	$(MAKE) build BUILD=$(TSAN_BUILD) CMAKE_FLAGS="-DHORDA_TSAN=ON -DHORDA_WERROR=OFF"
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tools/tsan.supp" ctest --output-on-failure -j $(JOBS)

# clang-tidy with the checks of .clang-tidy over every source of the game, its tests, benchmarks
# and tools; any finding fails. Its compile database is clang's, without precompiled headers
# ($(TIDY_BUILD), configured only, never built). Not part of `make test`: 6 minutes with
# JOBS=6 here and 18 with JOBS=2, over twice what `WEB=0 SANITIZE=0 make test` takes.
tidy: deps
	@cmake -S . -B $(TIDY_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON > /dev/null
	run-clang-tidy -p $(TIDY_BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-unknown-warning-option '$(CURDIR)/(app|bench|fuzz|game|platform|tests|tools)/' > $(TIDY_BUILD)/tidy.log 2>&1 \
	  || { grep -E 'error:|warning:' $(TIDY_BUILD)/tidy.log | sort -u; echo "make tidy: findings above (all of it in $(TIDY_BUILD)/tidy.log)"; exit 1; }
	@echo "make tidy: no findings"

demo: build
	tools/demo $(if $(LEVEL),--level $(LEVEL)) $(BUILD)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

sanitize:
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DHORDA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug" && cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp LD_PRELOAD="$$(c++ -print-file-name=libasan.so) $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))" ctest --output-on-failure -j $(JOBS)

# Regenerates the models and textures (committed, so playing and testing never need Blender).
art:
	@tools/art/make-art

# The game for browsers in $(WEB_BUILD)/ (the native build first: its generated sounds).
web: configure
	@tools/install-deps --web
	@cmake --build $(BUILD) -j $(JOBS) --target horda_assets
	@JOBS=$(JOBS) tools/web/make-web $(WEB_BUILD) $(BUILD)

# Serves it on loopback (LAN=1: on the local network too, for a phone; PORT=N).
serve-web: web
	tools/web/serve.py --dir $(WEB_BUILD) $(if $(LAN),--lan) $(if $(PORT),--port $(PORT))

# bench_zombies in wasm under Node beside the native one, and the page's load figures
# (loopback and an emulated mid-range phone on a 10 Mbit/s link).
bench-web: web build
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) --target bench_zombies -j $(JOBS)
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node bench/web_page.mjs $(WEB_BUILD) $(BUILD)

# The browser test: a phone held sideways in Debian's headless chromium.
test-web: web
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/phone.test.mjs $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(TSAN_BUILD) $(WEB_BUILD) $(TIDY_BUILD)
