# Shortcuts over CMake and CTest. `make demo` builds and runs TallyMan with
# a compiler, CMake and make alone; `make test` installs what the tests
# need, then builds and runs every test.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# The end-to-end tests time what they see; a few at a time keeps them honest.
TEST_JOBS ?= 4

PACKAGE_BUILD ?= build-package

.PHONY: all build demo packages test test-sanitize format-check package clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The sample board in a scratch folder: TallyMan writes its bulletin there,
# then tallyview shows it.
demo:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tallyman tallyview make_board
	rm -rf $(BUILD)/demo
	./$(BUILD)/make_board examples/harbour-light.board $(BUILD)/demo
	cd $(BUILD)/demo && ../tallyman HARBOUR
	./$(BUILD)/tallyview $(BUILD)/demo/BULLETIN/HARBOUR.SCR

# What the tests need and the machine lacks, from tools/test-packages.
packages:
	bash tools/install-packages.sh

test: packages build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="$(CMAKE_FLAGS) -DTALLYMAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The Debian package: a Release build for /usr with the hardening flags.
package:
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DTALLYMAN_HARDEN=ON -DTALLYMAN_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-package
