# make run  : install what is missing, build, install into the drive root, start the program
# make test : install what is missing, build, run every test (headless)
BUILD    ?= build
JOBS     ?= $(shell nproc)
DRIVES   ?= $(if $(SIAGE_DRIVES),$(SIAGE_DRIVES),$(HOME)/.local/share/siage/drives)
PACKAGES := g++ make cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev \
            libbenchmark-dev fonts-ipafont-gothic fonts-ipafont-mincho \
            qt6-translations-l10n

# The sample structural project of make sample-plan: a folder the plan screen accepts, outside
# the data folder and the master library.
SAMPLE_DRIVE ?= D
SAMPLE_PLAN  ?= t5d_001_見本ビル

.PHONY: all deps build test run install bench clean sample-plan

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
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

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

install: build
	mkdir -p "$(DRIVES)/C/VODudoraRuvuvaz"
	install -m 755 $(BUILD)/kdmSiageMain "$(DRIVES)/C/VODudoraRuvuvaz/kdmSiageMain.exe"

run: install
	SIAGE_DRIVES="$(DRIVES)" "$(DRIVES)/C/VODudoraRuvuvaz/kdmSiageMain.exe"

sample-plan: build
	mkdir -p "$(DRIVES)/$(SAMPLE_DRIVE)"
	SIAGE_DRIVES="$(DRIVES)" $(BUILD)/sample_plan '$(SAMPLE_DRIVE):\$(SAMPLE_PLAN)'

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
