# make run  : install what is missing, build, install into the drive root, start the program
# make test : install what is missing, build, run every test (headless)
BUILD    ?= build
JOBS     ?= $(shell nproc)
DRIVES   ?= $(if $(SIAGE_DRIVES),$(SIAGE_DRIVES),$(HOME)/.local/share/siage/drives)
PACKAGES := g++ make cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev \
            libbenchmark-dev fonts-ipafont-gothic fonts-ipafont-mincho \
            qt6-translations-l10n poppler-utils libcups2-dev
# Only the tests need these: a CUPS server with a PDF queue to print through.
TEST_PACKAGES := cups printer-driver-cups-pdf
# Only the fuzz targets need these: clang with libFuzzer and the sanitizers.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_BUILD    ?= build-fuzz

# The sample structural project of make sample-plan: a folder the plan screen accepts, outside
# the data folder and the master library.
SAMPLE_DRIVE ?= D
SAMPLE_PLAN  ?= t5d_001_見本ビル

.PHONY: all deps test-deps fuzz-deps build test run install bench clean sample-plan fuzz

all: build

deps test-deps fuzz-deps: WANTED = $(if $(filter test-deps,$@),$(TEST_PACKAGES),$(if $(filter fuzz-deps,$@),$(FUZZ_PACKAGES),$(PACKAGES)))
deps test-deps fuzz-deps:
	@missing=""; for p in $(WANTED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build test-deps
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

install: build
	mkdir -p "$(DRIVES)/C/VODudoraRuvuvaz"
	install -m 755 $(BUILD)/kdmSiageMain "$(DRIVES)/C/VODudoraRuvuvaz/kdmSiageMain.exe"

run: install
	SIAGE_DRIVES="$(DRIVES)" "$(DRIVES)/C/VODudoraRuvuvaz/kdmSiageMain.exe"

sample-plan: build
	mkdir -p "$(DRIVES)/$(SAMPLE_DRIVE)"
	SIAGE_DRIVES="$(DRIVES)" $(BUILD)/sample_plan '$(SAMPLE_DRIVE):\$(SAMPLE_PLAN)'

# The fuzz targets of fuzz/ in a build folder of their own, their seeds in $(FUZZ_BUILD)/seeds,
# and the same targets as plain programs in $(FUZZ_BUILD)-replay, which time each input as the
# program itself would run it. For example:
#   LSAN_OPTIONS=suppressions=fuzz/lsan.supp \
#   $(FUZZ_BUILD)/fuzz/plan_fuzz -timeout=1 -max_len=16384 -dict=fuzz/plan.dict corpus/ $(FUZZ_BUILD)/seeds/plan
#   $(FUZZ_BUILD)-replay/fuzz/plan_replay corpus/
fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIAGE_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target plan_fuzz totals_fuzz make_seeds
	$(FUZZ_BUILD)/fuzz/make_seeds $(FUZZ_BUILD)/seeds
	cmake -S . -B $(FUZZ_BUILD)-replay -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIAGE_FUZZ_REPLAY=ON
	cmake --build $(FUZZ_BUILD)-replay -j $(JOBS) --target plan_replay totals_replay

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(FUZZ_BUILD)-replay
