# The two commands that do everything on a fresh machine:
#   make demo   build the demonstration program and run it in this terminal
#   make test   install what the tests need, build with sanitizers, run them all
# and:
#   make           (make build) a release build in build/: the library, the ports, the
#                  demonstration and the examples, and the MS-DOS, Windows and web programs
#                  where their compilers are installed
#   make deps      install the Debian packages the tests need (as root; else name them)
#   make dos-demo  build DEMO.COM and play it in DOSBox, in a window
#   make windows   build build/windows/tarnquill-demo.exe and the examples for Windows
#   make web       build the page of the demonstration into build/web
#   make web-demo  build it and serve it at http://127.0.0.1:8000/
#   make bench     build with the tests and benchmarks and print the benchmarks' figures
#   make install PREFIX=/usr/local  build and install the library, the ports, the headers,
#                  the MS-DOS pieces, the manual page and the examples
#   make screenshots  make the documentation's pictures (docs/images) anew
#   make figures   write the documentation's figures of what the build makes (the sizes of
#                  the page, the .exe and .COM programs) from the build (docs_figures checks)
# Only make test and make deps install packages; every other target says what is missing
# (tools/install-deps.sh --check) and stops.
BUILD ?= build
PREFIX ?= /usr/local
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc)
CHECK = ./tools/install-deps.sh --check

.PHONY: all build demo dos-demo web web-demo windows install test deps bench screenshots \
        figures format clean

all: build

build:
	$(CHECK) build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

demo:
	$(CHECK) build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tarnquill-demo tarnquill_libraries
	./$(BUILD)/demo/tarnquill-demo

dos-demo:
	./port/dos/dos-demo.sh --check
	$(CHECK) dos-demo
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tarnquill_dos
	./port/dos/dos-demo.sh $(BUILD)/dos/DEMO.COM

web:
	$(CHECK) web
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tarnquill_web
	@echo "The page is in $(BUILD)/web: copy the folder to any static web host."

web-demo: web
	@echo "Serving $(BUILD)/web at http://127.0.0.1:8000/ (Ctrl-C stops the server)"
	cd $(BUILD)/web && python3 -m http.server 8000 --bind 127.0.0.1

windows:
	$(CHECK) windows
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tarnquill_windows
	@echo "Windows programs in $(BUILD)/windows: $$(cd $(BUILD)/windows && ls *.exe | tr '\n' ' ')"

install:
	$(CHECK) build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

deps:
	./tools/install-deps.sh test

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARNQUILL_SANITIZE=ON \
	      -DTARNQUILL_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

bench:
	$(CHECK) bench
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNQUILL_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	./tools/run-benchmarks.sh $(BUILD)

screenshots:
	$(CHECK) build
	./tools/screenshots.sh $(BUILD)

figures: build
	python3 tools/figures.py $(BUILD) --write

format:
	$(CHECK) format
	git ls-files '*.c' '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
