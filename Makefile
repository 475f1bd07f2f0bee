# Two commands: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR     ?= 0
JOBS       ?= $(shell nproc)

# Debian 12 packages: the build, the font the window asks for, and the tools the tests use to run
# the real window on a virtual display.
PACKAGES := cmake make g++ pkgconf qt6-base-dev qt6-qpa-plugins libgtest-dev libbenchmark-dev \
            fonts-ipafont-gothic \
            libcanberra-dev libcanberra-pulse sound-theme-freedesktop \
            pulseaudio pulseaudio-utils sox dpkg-dev file appstream desktop-file-utils \
            xvfb xdotool faketime imagemagick x11-utils x11-apps dbus at-spi2-core python3-pyatspi

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DWERROR=$(if $(filter 1 ON on yes,$(WERROR)),ON,OFF)

.PHONY: all deps configure build run test bench package screenshots clean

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
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Start-up, CPU, wake-ups and memory beside xclock, and the cost of a tick: one table.
bench: deps
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-release -j$(JOBS) --target tokei-timer tick_bench
	env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/python3 bench/run_bench.py $(BUILD)-release

# A Debian package of the program, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# Pictures of the real window for the README.
screenshots: build
	env -u DISPLAY -u WAYLAND_DISPLAY TOKEI_BINARY=$(abspath $(BUILD))/tokei-timer \
	  PYTHONDONTWRITEBYTECODE=1 dbus-run-session -- /usr/bin/python3 tools/screenshots.py

clean:
	rm -rf $(BUILD)
