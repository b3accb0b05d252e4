# The two commands of the README: `make run` sets up, builds and starts zelt; `make test`
# sets up, builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build bench

deps:
	bash tools/deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/zelt $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmarks, in a build folder of their own: bench/ says what each one prints.
bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELT_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
