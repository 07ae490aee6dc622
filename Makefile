# The two commands of the README, `make run` and `make test`, and the checks CI
# adds to them.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
# Extra cmake options for BUILD_DIR, e.g. CMAKE_OPTIONS=-DPIEVARIO_WERROR=ON.
CMAKE_OPTIONS ?=
# The layers whose tests run under AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_LABELS ?= data report fuzz
# Every label where a memory or ownership fault can hide: the windows, Stampa
# and printing too. Run before a stop; CI runs it on a machine of 8 cores or more.
SANITIZE_ALL_LABELS = data report fuzz forms app stampa print

CONFIGURE = cmake -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
empty :=
space := $(empty) $(empty)

.PHONY: run test test-sanitize test-sanitize-all build programma configure deps clean

# Builds only the program folder, then starts Pievario on its archive.
run: programma
	cd $(BUILD_DIR)/Pievario && ./Pievario

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The tests of SANITIZE_LABELS, built with the sanitizers in a build folder of
# their own; only the targets those tests need are built.
test-sanitize: deps
	$(CONFIGURE) -S . -B $(SANITIZE_DIR) -DPIEVARIO_SANITIZE=address,undefined $(CMAKE_OPTIONS)
	cmake --build $(SANITIZE_DIR) --parallel $(JOBS) --target $(addprefix tests_,$(SANITIZE_LABELS))
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS) \
		-L '^($(subst $(space),|,$(strip $(SANITIZE_LABELS))))$$'

# The same for SANITIZE_ALL_LABELS, in the same build folder.
test-sanitize-all:
	$(MAKE) test-sanitize SANITIZE_LABELS="$(SANITIZE_ALL_LABELS)"

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

programma: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target programma

configure: deps
	$(CONFIGURE) -S . -B $(BUILD_DIR) $(CMAKE_OPTIONS)

deps:
	@bash scripts/install-deps.sh

# The Debian package pievario_<version>_amd64.deb, made by CPack in BUILD_DIR
# from what the program folder holds and the files of packaging/; check-deb
# checks it as CI does (packaging/controlla-pacchetto.sh).
.PHONY: deb check-deb deps-deb
# The program's version, as CMakeLists.txt declares it and the package is named.
VERSION := $(shell sed -n 's/^project.Pievario VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb: deps-deb configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS) --target pacchetto
	cd $(BUILD_DIR) && cpack -G DEB

check-deb: deb
	bash packaging/controlla-pacchetto.sh $(BUILD_DIR)/pievario_$(VERSION)_amd64.deb $(BUILD_DIR)/tools/pievario-richiesta-prova

deps-deb:
	@bash scripts/install-deps.sh --pacchetto

# Removes what the build made; the program folder's archivio.mdb and
# percorso.txt, which hold the user's data and choice, are no output of it and
# stay. (The outputs of `all`: ninja's whole clean also tries the `help` target
# of CMake, whose name the help/ folder of the build holds.)
clean:
	if [ -f $(BUILD_DIR)/build.ninja ]; then ninja -C $(BUILD_DIR) -t clean all; fi
