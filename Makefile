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

# Debian packages, by name on Debian 12 and 13 alike. Building and running: the compiler, Qt
# with its X11 and Wayland plugins (and Wayland's client library, for a plugin of our own), the
# bell, the font the window asks for, and what the program runs on when there is no display (a
# virtual X server, and the tools that keep a screenshot).
RUN_PACKAGES := cmake make g++ pkgconf qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-wayland-dev \
                libxcb1-dev libdbus-1-dev libcanberra-dev libcanberra-pulse sound-theme-freedesktop \
                fonts-ipafont-gothic xvfb xdotool imagemagick
# Testing adds the test frameworks, clang for the fuzzer and the format check, the packaging
# checks, and everything the tests drive the real window with: sound servers, a Wayland
# compositor, an input method, a screen reader's access, a fake clock.
TEST_PACKAGES := $(RUN_PACKAGES) clang clang-format libclang-rt-dev libgtest-dev libbenchmark-dev \
                 pulseaudio pulseaudio-utils sox dpkg-dev file appstream desktop-file-utils lintian \
                 fonts-vlgothic xclip faketime x11-utils x11-apps dbus at-spi2-core python3-pyatspi \
                 fcitx5 fcitx5-mozc fcitx5-frontend-qt6 weston pipewire wireplumber pipewire-pulse \
                 openbox x11-xserver-utils orca speech-dispatcher speech-dispatcher-espeak-ng \
                 espeak-ng notification-daemon build-essential debhelper autopkgtest \
                 python3-pyflakes

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DWERROR=$(if $(filter 1 ON on yes,$(WERROR)),ON,OFF) \
               -DSANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)

# Under the sanitizers: any finding fails the test that made it; leaks inside the libraries below
# us are suppressed (tests/sanitizer/lsan.supp says which and why). libfaketime is preloaded
# ahead of the AddressSanitizer runtime in the real-window tests, which it allows when told.
SANITIZER_ENV := ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1:abort_on_error=0 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps run-deps configure build run test bench fuzz package screenshots clean

all: build

run-deps:
	@tools/install-deps.sh $(RUN_PACKAGES)

deps:
	@tools/install-deps.sh $(TEST_PACKAGES)

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=ON

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Only the program: no tests or benchmarks, so none of their tools are needed.
run: run-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
	cmake --build $(BUILD) -j$(JOBS) --target tokei-timer
	tools/run.sh $(BUILD)/tokei-timer

# TESTS=regex runs only the tests whose names match (`make test TESTS=e2e.edges`).
TESTS ?=
test: build
	cd $(BUILD) && $(if $(filter 1,$(SANITIZE)),env $(SANITIZER_ENV)) ctest --output-on-failure \
	  -j$(JOBS) $(if $(TESTS),-R '$(TESTS)')

# Start-up, CPU, wake-ups and memory on X11 and on Wayland, beside their floors and xclock, and
# the cost of a tick: one table.
bench: deps
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON
	cmake --build $(BUILD)-release -j$(JOBS) --target tokei-timer tick_bench idle_window line_edit_clock
	env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/python3 bench/run_bench.py $(BUILD)-release

# The entry reader under libFuzzer for as long as asked, keeping the corpus it grows.
FUZZ_SECONDS ?= 600
fuzz: build
	tests/fuzz/run_fuzz.sh $(BUILD)/tests/convert_fuzzer $(BUILD)/tests/fuzz_seeds $(FUZZ_SECONDS) \
	  $(abspath $(BUILD))/fuzz-corpus

# The Debian source and binary packages (debhelper), in $(BUILD)/package.
package: deps
	tools/build-package.sh $(BUILD)/package

# Pictures of the real window for the README.
screenshots: build
	env -u DISPLAY -u WAYLAND_DISPLAY TOKEI_BINARY=$(abspath $(BUILD))/tokei-timer \
	  PYTHONDONTWRITEBYTECODE=1 dbus-run-session -- /usr/bin/python3 tools/screenshots.py

clean:
	rm -rf $(BUILD)
