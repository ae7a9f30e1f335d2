# Thin wrapper over CMake. `make help` lists the targets.
BUILD     ?= build
ASAN      ?= build-asan
TSAN      ?= build-tsan
# Seconds each fuzz target runs under `make fuzz`, and how many run at once.
FUZZ_TIME ?= 60
FUZZ_JOBS ?= 1
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
# make install puts the engine and its tools in PREFIX/bin, the book in
# PREFIX/share/tenby and the README and licence in PREFIX/share/doc/tenby, all
# under DESTDIR when it is set.
PREFIX    ?= /usr/local
DESTDIR   ?=
TOOL_NAMES = $(patsubst tools/%.cpp,tenby-%,$(wildcard tools/*.cpp))
# The sanitizer and fuzz builds keep line tables only: a report still names the
# function and line of every frame, and the builds take about a quarter less time.
# Their engine starts with 16 MiB of tables: zeroing 320 MiB under a sanitizer
# takes seconds at every start of the engine that the tests make.
CHECK_FLAGS = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DTENBY_STARTUP_TABLES_MB=16
# Arguments of `make bench`: [DEPTH [EPD-FILE]].
BENCH_ARGS ?=
# `make perft` checks every position of the shared perft file (the tests' copy
# when there is none beside the checkout) at PERFT_DEPTH.
PERFT_FILE  ?= $(firstword $(wildcard ../shared/perft-public.epd) tests/data/perft.epd)
PERFT_DEPTH ?= 5
# `make tune`: self-play data (TUNE_GAMES games at TUNE_NODES nodes a move, on
# every core, appended to TUNE_DATA so that a stopped run goes on), then the fit,
# written to eval/tuned_weights.cpp. On 2 cores the generator plays about 6 games
# a second at 5000 nodes: 50,000 games take about two and a half hours.
TUNE_DATA   ?= tune-data/selfplay.txt
TUNE_GAMES  ?= 50000
TUNE_NODES  ?= 5000
TUNE_SEED   ?= 1
TUNE_EPOCHS ?= 2000
# The C++ sources that clang-format keeps to the committed .clang-format.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')

# The tests that the race detector leaves out (a ctest regex): the two long mate
# sets, a minute and more each under it, whose searches the shorter search tests
# run too, on one thread and on several; and the move generator's checks on one
# thread (the lists, perft and the check test over the perft positions), minutes
# under it, which start no thread and run in the other builds; and the Strong
# style's mate set (a minute under it), whose threads share nothing the Classic
# helper tests do not; and the levels' searches over a table of positions, on
# one thread (a level searches on one), a minute under it.
TSAN_EXCLUDE ?= Threads.MateSetGivesTheMatesOfOneThread|Root.MateSetInOneRunAtExactLengths|Root.StrongStyleFindsTheMateSetAtExactLengths|^MoveLists\.|^Perft\.|^QuietMoveMayCheck\.|Level.LowerRatingsSearchLessAndChooseWorse

# The tests that the ASan/UBSan build leaves out: the two long mate sets, a
# minute each under it, whose searches the shorter search tests run too.
ASAN_EXCLUDE ?= Threads.MateSetGivesTheMatesOfOneThread|Root.MateSetInOneRunAtExactLengths

.PHONY: all help build run install uninstall test asan-test tsan-test bench perft fuzz-build fuzz clean format format-check tune

all: build

help:
	@echo "make                build the Release engine, tools and tests into $(BUILD)/"
	@echo "make run            build, then start the engine in $(BUILD)/ (with its opening book)"
	@echo "make install        build, then install into PREFIX (/usr/local), under DESTDIR if set"
	@echo "make uninstall      remove what make install put there"
	@echo "make test           build, then run every test"
	@echo "make asan-test      build (clang++) and run the tests under ASan and UBSan in $(ASAN)/"
	@echo "make tsan-test      build (clang++) everything under ThreadSanitizer in $(TSAN)/ and run the tests"
	@echo "make bench          build, then run the search benchmark (BENCH_ARGS=\"DEPTH [EPD]\")"
	@echo "make perft          build, then check perft counts of $(PERFT_FILE) at depth $(PERFT_DEPTH)"
	@echo "make fuzz           run every fuzz target for FUZZ_TIME s, FUZZ_JOBS at once, in $(ASAN)/"
	@echo "make fuzz-build     build the fuzz targets only (in $(ASAN)/)"
	@echo "make tune           self-play data into $(TUNE_DATA), then fit eval/tuned_weights.cpp to it"
	@echo "make format         reformat every C++ source with clang-format"
	@echo "make format-check   fail when a C++ source differs from .clang-format's layout"
	@echo "make clean          remove $(BUILD)/, $(ASAN)/ and $(TSAN)/"

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./tenby

# The build learns the prefix, so that the engine finds its book there too.
install:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	rm -f $(addprefix "$(DESTDIR)$(PREFIX)/bin/",tenby $(TOOL_NAMES))
	rm -f "$(DESTDIR)$(PREFIX)/share/tenby/Tbook.bin"
	rm -f "$(DESTDIR)$(PREFIX)/share/doc/tenby/README.md" "$(DESTDIR)$(PREFIX)/share/doc/tenby/LICENSE"
	-rmdir "$(DESTDIR)$(PREFIX)/share/tenby" "$(DESTDIR)$(PREFIX)/share/doc/tenby" 2>/dev/null

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/tenby-bench $(BENCH_ARGS)

perft: build
	tools/perft_suite.sh $(BUILD)/tenby-perft $(PERFT_DEPTH) $(PERFT_FILE)

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer, built by
# clang++ with the libFuzzer targets of tests/fuzz in the same directory.
$(ASAN)/CMakeCache.txt:
	cmake -S . -B $(ASAN) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CHECK_FLAGS) \
	  -DTENBY_FUZZ=ON $(CMAKE_ARGS)

asan-test: $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -E '$(ASAN_EXCLUDE)'

$(TSAN)/CMakeCache.txt:
	cmake -S . -B $(TSAN) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CHECK_FLAGS) \
	  -DTENBY_TSAN=ON $(CMAKE_ARGS)

# The engine that the end-to-end tests start is built with the race detector too;
# it inherits TSAN_OPTIONS, so a race in it fails its test as well.
tsan-test: $(TSAN)/CMakeCache.txt
	cmake --build $(TSAN) -j $(JOBS)
	cd $(TSAN) && TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS) -E '$(TSAN_EXCLUDE)'

fuzz-build: $(ASAN)/CMakeCache.txt
	cmake --build $(ASAN) --target fuzzers -j $(JOBS)

fuzz: fuzz-build
	tests/fuzz/run.sh $(ASAN) $(FUZZ_TIME) $(FUZZ_JOBS)

tune: build
	mkdir -p $(dir $(TUNE_DATA))
	start=$$(date +%s); $(BUILD)/tenby-datagen -o $(TUNE_DATA) -g $(TUNE_GAMES) -n $(TUNE_NODES) \
	  -s $(TUNE_SEED) && echo "self-play: $$(($$(date +%s) - start)) s"
	start=$$(date +%s); $(BUILD)/tenby-tune -e $(TUNE_EPOCHS) -o eval/tuned_weights.cpp \
	  $(TUNE_DATA) && echo "tuning: $$(($$(date +%s) - start)) s"
	clang-format -i eval/tuned_weights.cpp

format:
	clang-format -i $(FORMAT_FILES)

format-check:
	clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD) $(ASAN) $(TSAN)
