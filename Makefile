# The two commands of the README, plus benchmarks. Each target installs what is missing,
# configures out of tree under build/ and builds before it runs.
JOBS     ?= $(shell nproc)
RELEASE  := build/release
TESTING  := build/test
TSAN     := build/tsan
CMAKE_RELEASE := cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF
CMAKE_TESTING := cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_SANITIZE=ON
CMAKE_TSAN    := cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_THREAD_SANITIZE=ON \
                 -DVELLOMAR_BENCH=OFF
# The browser build: compiled by Emscripten in $(WASM), the page in $(WEB). The generated
# art and sounds come from the native release build's generators.
WASM     := build/wasm
WEB      := build/web
WEB_PORT ?= 8000
CMAKE_WEB := emcmake cmake -S . -B $(WASM) -DCMAKE_BUILD_TYPE=Release \
	-DVELLOMAR_WEB_ASSETS=$(CURDIR)/$(RELEASE)/assets -DVELLOMAR_WEB_OUTPUT=$(CURDIR)/$(WEB)

.PHONY: run test tsan bench soak fuzz deps web web-serve format clean

deps:
	@scripts/install-deps

run: deps
	@$(CMAKE_RELEASE) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@scripts/run-game $(RELEASE)

# The browser test in the suite loads the page that `web` builds.
test: deps web
	@$(CMAKE_TESTING) >/dev/null
	@cmake --build $(TESTING) -j $(JOBS)
	@cd $(TESTING) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The suites under ThreadSanitizer; any report fails its test (TSan's exit code). Mesa's
# software renderer of the window tests keeps to one thread, whose races are its own.
tsan: deps
	@$(CMAKE_TSAN) >/dev/null
	@cmake --build $(TSAN) -j $(JOBS)
	@cd $(TSAN) && LP_NUM_THREADS=0 TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1" \
		ctest --output-on-failure -j $(JOBS) --timeout 900

bench: deps
	@$(CMAKE_RELEASE) -DVELLOMAR_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vellomar-bench vellomar-soak \
		vellomar-engine-workload vellomar
	@scripts/bench-report $(RELEASE)

# A long soak: random allowed swaps on the shipped levels; SOAK_ARGS="--seed 3 --level 2".
# Then the impatient player, ten times the short run of `make test`: IMPATIENT_ARGS.
IMPATIENT_ARGS ?= --moves 200000 --seed 7
soak: deps
	@$(CMAKE_RELEASE) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vellomar-soak
	@$(RELEASE)/app/soak/vellomar-soak $(SOAK_ARGS)
	@$(RELEASE)/app/soak/vellomar-soak --impatient $(IMPATIENT_ARGS)

web: deps
	@scripts/install-deps --web
	@$(CMAKE_RELEASE) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vellomar_art_assets sounds
	@$(CMAKE_WEB) >/dev/null
	@cmake --build $(WASM) -j $(JOBS)

# The page on http://127.0.0.1:$(WEB_PORT)/ for a look in a browser; Ctrl-C stops it.
web-serve: web
	@echo "Vellomar in the browser: http://127.0.0.1:$(WEB_PORT)/"
	@python3 -m http.server --bind 127.0.0.1 --directory $(WEB) $(WEB_PORT)

# The libFuzzer harnesses (fuzz/), built with clang, each run for FUZZ_SECONDS (default 60) on
# at most FUZZ_JOBS (7) cores; fails on any crash, leak, timeout, out-of-memory or UB.
fuzz:
	@scripts/fuzz

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
