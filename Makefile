# The two commands of the README, plus benchmarks. Each target installs what is missing,
# configures out of tree under build/ and builds before it runs.
JOBS     ?= $(shell nproc)
RELEASE  := build/release
TESTING  := build/test
CMAKE_RELEASE := cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DVELLOMAR_TESTS=OFF
CMAKE_TESTING := cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMAR_SANITIZE=ON

.PHONY: run test bench soak deps format clean

deps:
	@scripts/install-deps

run: deps
	@$(CMAKE_RELEASE) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@scripts/run-game $(RELEASE)

test: deps
	@$(CMAKE_TESTING) >/dev/null
	@cmake --build $(TESTING) -j $(JOBS)
	@cd $(TESTING) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	@$(CMAKE_RELEASE) -DVELLOMAR_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vellomar-bench vellomar-soak \
		vellomar-engine-workload
	@scripts/bench-report $(RELEASE)

# A long soak: random allowed swaps on the shipped levels; SOAK_ARGS="--seed 3 --level 2".
soak: deps
	@$(CMAKE_RELEASE) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target vellomar-soak
	@$(RELEASE)/app/soak/vellomar-soak $(SOAK_ARGS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
