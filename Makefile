# make run: install what is missing, build, start Vorlix.
# make test: install what is missing, build, run every test.
# make package: the Debian package, built for release in $(PACKAGE_DIR).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# ON turns compiler warnings into errors (CI does).
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: run test build deps sanitize-test tsan-test fuzz format bench package package-test

run: build
	scripts/start-vorlix $(BUILD_DIR)/app/vorlix

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVORLIX_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	scripts/install-deps

# The same tests built with the address and undefined-behaviour sanitizers.
sanitize-test: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORLIX_SANITIZE=ON -DVORLIX_BENCH=OFF \
		-DVORLIX_WERROR=$(WERROR)
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# The threads under the thread sanitizer (the scan's, the bar reading of the column builder and
# of the streamed table, and reading a large file beside cutting its lines): the core, the tools
# and those tests only, without Qt or benchmarks, so it builds quickly.
tsan-test: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLIX_TSAN=ON \
		-DVORLIX_WITH_QT=OFF -DVORLIX_BENCH=OFF -DVORLIX_WERROR=$(WERROR)
	cmake --build build-tsan -j $(JOBS) --target vorlix_scan_test bar_feed_test bar_blocks_test \
		text_file_test
	ctest --test-dir build-tsan --output-on-failure \
		-R 'ScanTest\.|BarFeedTest\.|BarBlocksTest\.|TextFileTest\.LargeFilesReadBesideTheCut'

# The libFuzzer targets (clang), each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) WERROR=$(WERROR) fuzz/run-fuzzers $(FUZZ_SECONDS)

# Release binaries with Debian's hardening flags, no tests or benchmarks; cpack strips them.
PACKAGE_DIR ?= build-package
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release \
	    -DVORLIX_TESTS=OFF -DVORLIX_BENCH=OFF -DVORLIX_PACKAGE_TEST=ON \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	rm -f $(PACKAGE_DIR)/*.deb
	cd $(PACKAGE_DIR) && cpack

# The package unpacked and tried, then checked by lintian.
package-test: package
	scripts/install-deps --lintian
	ctest --test-dir $(PACKAGE_DIR) --output-on-failure
	lintian --fail-on error $(PACKAGE_DIR)/*.deb

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
