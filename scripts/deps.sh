#!/usr/bin/env bash
# The one list of Debian packages Bramblefold needs to build, run and test.
# Sourced by play.sh, test.sh and fuzz.sh; `ensure_deps [PACKAGE...]` installs whatever of the
# list (and of the packages given) is missing.
BF_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libjpeg62-turbo-dev libpng-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth gdb
  desktop-file-utils appstream
  # The package tests: Debian's checker, hardening-check (devscripts), the installed run's trace.
  lintian devscripts strace
)
# Only scripts/fuzz.sh needs these: clang with libFuzzer and the sanitizer runtimes.
BF_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

bf_missing_packages() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]}"
}

ensure_deps() {
  local missing
  missing=$(bf_missing_packages "${BF_PACKAGES[@]}" "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y $missing
  else
    echo "Bramblefold needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}
