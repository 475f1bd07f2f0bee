# Two commands: `make run` and `make test`. Both install what is missing first.
SANITIZE   ?= 0
ifeq ($(SANITIZE),1)
BUILD      ?= build-sanitize
else
BUILD      ?= build
endif
BUILD_TYPE ?= RelWithDebInfo
WERROR     ?= 0
JOBS       ?= $(shell nproc)

# Debian 12 packages: the build, the font the window asks for, and the tools the tests use to run
# the real window on a virtual display.
PACKAGES := cmake make g++ pkgconf clang-format clang libclang-rt-14-dev qt6-base-dev qt6-qpa-plugins qt6-wayland libgtest-dev libbenchmark-dev \
            fonts-ipafont-gothic \
            libcanberra-dev libcanberra-pulse sound-theme-freedesktop \
            pulseaudio pulseaudio-utils sox dpkg-dev file appstream desktop-file-utils lintian \
            xvfb xdotool xclip faketime imagemagick x11-utils x11-apps dbus at-spi2-core python3-pyatspi \
            fcitx5 fcitx5-mozc fcitx5-frontend-qt6 weston pipewire wireplumber pipewire-pulse

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DWERROR=$(if $(filter 1 ON on yes,$(WERROR)),ON,OFF) \
               -DSANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)

# Under the sanitizers: any finding fails the test that made it; leaks inside the libraries below
# us are suppressed (tests/sanitizer/lsan.supp says which and why). libfaketime is preloaded
# ahead of the AddressSanitizer runtime in the real-window tests, which it allows when told.
SANITIZER_ENV := ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1:abort_on_error=0 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build run test bench fuzz package screenshots clean

all: build

deps:
	@tools/install-deps.sh $(PACKAGES)

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: configure
	cmake --build $(BUILD) -j$(JOBS) --target tokei-timer
	tools/run.sh $(BUILD)/tokei-timer

test: build
	cd $(BUILD) && $(if $(filter 1,$(SANITIZE)),env $(SANITIZER_ENV)) ctest --output-on-failure -j$(JOBS)

# Start-up, CPU, wake-ups and memory beside xclock, and the cost of a tick: one table.
bench: deps
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-release -j$(JOBS) --target tokei-timer tick_bench idle_window
	env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/python3 bench/run_bench.py $(BUILD)-release

# The entry reader under libFuzzer for as long as asked, keeping the corpus it grows.
FUZZ_SECONDS ?= 600
fuzz: build
	tests/fuzz/run_fuzz.sh $(BUILD)/tests/convert_fuzzer $(BUILD)/tests/fuzz_seeds $(FUZZ_SECONDS) \
	  $(abspath $(BUILD))/fuzz-corpus

# A Debian package of the program, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# Pictures of the real window for the README.
screenshots: build
	env -u DISPLAY -u WAYLAND_DISPLAY TOKEI_BINARY=$(abspath $(BUILD))/tokei-timer \
	  PYTHONDONTWRITEBYTECODE=1 dbus-run-session -- /usr/bin/python3 tools/screenshots.py

clean:
	rm -rf $(BUILD)
