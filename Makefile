# The two commands: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make test` also runs every test in the AddressSanitizer/UndefinedBehaviorSanitizer build
# (about 14 minutes from scratch here, the plain build and tests about 5); SANITIZE=0 skips it.
SANITIZE ?= 1

.PHONY: play test build bench deps configure demo clean sanitize art

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/horda

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
ifneq ($(SANITIZE),0)
	$(MAKE) sanitize
endif

demo: build
	tools/demo $(BUILD)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

sanitize:
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DHORDA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug" && cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp LD_PRELOAD="$$(c++ -print-file-name=libasan.so) $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))" ctest --output-on-failure -j $(JOBS)

# Regenerates the models and textures (committed, so playing and testing never need Blender).
art:
	@tools/art/make-art

clean:
	rm -rf $(BUILD)
