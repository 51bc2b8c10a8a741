# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Most tests wait on peers, timers and child programs rather than compute, so ctest runs three
# times as many at once as there are build jobs: on two processors the default build's tests
# took 174 s at -j2, 92 s at -j4 and 68 s at -j6; the sanitizer build's 111, 72 and 65 s.
TEST_JOBS ?= $(shell echo $$((3 * $(JOBS))))

.PHONY: run test deps browser-deps build build-asan build-nox11 screenshots bench fuzz format check-format clean

deps:
	scripts/install-deps

# playwright-core for the web page's browser tests, as the lock file fixes it.
browser-deps: deps
	cd tests/browser && npm ci --no-audit --no-fund --loglevel=error

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# The program without X11 (no global hotkeys, no xcb) and its unit tests; not part of `make test`.
build-nox11: deps
	cmake --preset nox11
	cmake --build --preset nox11 --target yingyan unit_tests -j $(JOBS)
	ctest --preset nox11 -L unit -j $(JOBS)

run: build
	cd build/src/app && ./yingyan

test: build build-asan browser-deps
	ctest --preset default -j $(TEST_JOBS)
	ctest --preset asan -j $(TEST_JOBS)

screenshots: build browser-deps
	cmake --build --preset default --target screenshots
	YY_SCREENSHOT_DIR=$(CURDIR)/docs/screenshots ctest --preset default -R web_page_browser_test
	optipng -quiet docs/screenshots/web_phone_*.png

bench: build
	cmake --build --preset default --target benchmarks
	for b in build/bench/bench_*; do if [ -f $$b ] && [ -x $$b ]; then $$b || exit 1; fi; done

# Every fuzz target for FUZZ_SECONDS (ten minutes by default), two at a time, at low priority.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run_fuzzers.sh build-fuzz . $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the lines, when a tracked source file differs from what `make format` writes.
check-format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf build build-asan build-fuzz build-nox11
