# Thin wrapper over CMake. `make run` builds and starts the engine; `make test`
# builds and runs every test; `make fuzz` runs every fuzz target for FUZZ_TIME
# seconds.
BUILD     ?= build
ASAN      ?= build-asan
FUZZ      ?= build-fuzz
# Seconds each fuzz target runs under `make fuzz`, and how many run at once.
FUZZ_TIME ?= 60
FUZZ_JOBS ?= 1
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all build run test asan-test fuzz-build fuzz clean format

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./tenby

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENBY_SANITIZE=ON $(CMAKE_ARGS)

asan-test: $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# libFuzzer targets (tests/fuzz), built by clang++ with both sanitizers.
$(FUZZ)/CMakeCache.txt:
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTENBY_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS)

fuzz-build: $(FUZZ)/CMakeCache.txt
	cmake --build $(FUZZ) --target fuzzers -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run.sh $(FUZZ) $(FUZZ_TIME) $(FUZZ_JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
