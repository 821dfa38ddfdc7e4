# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test test-asan bench bench-smoke build setup clean

setup:
	@scripts/setup

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: build
	build/release/app/hidehunt $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

test-asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	build/release/bench/hidehunt_bench

# One short pass of the headless figure benchmarks: proves they run, never judges the timing.
# Each benchmark once, only to show they still run; the times mean nothing here.
bench-smoke: build
	HIDEHUNT_BENCH_SMOKE=1 build/release/bench/hidehunt_bench --benchmark_filter=Figure
	HIDEHUNT_BENCH_SHORT=1 xvfb-run -a -s "-screen 0 1920x1920x24" \
		build/release/bench/hidehunt_bench --benchmark_filter=GlGoal --benchmark_min_time=0.01

clean:
	rm -rf build
