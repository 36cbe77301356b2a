# Shared by the scripts: installs what a fresh Debian 12 machine lacks, then configures and builds.
# Sourced, not run.

ORVANTE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ORVANTE_BUILD="${ORVANTE_BUILD:-$ORVANTE_ROOT/build}"

# Everything the application, its tests, the stand-in site and the benchmarks need.
ORVANTE_PACKAGES=(
  cmake g++ make pkg-config gettext clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev wx3.2-i18n libwebkit2gtk-4.0-dev libgtk-3-dev
  fonts-noto-cjk locales
  xvfb xauth x11-utils xdotool openbox imagemagick openssl python3 util-linux iproute2 dbus-x11
)

orvante_missing_packages() {
  local p
  for p in "${ORVANTE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# GTK translates its own dialogs only under a real Korean locale.
orvante_locale_missing() {
  ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf8'
}

orvante_install_dependencies() {
  local missing
  missing=$(orvante_missing_packages | tr '\n' ' ')
  missing="${missing% }"
  if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "ORVANTE needs these Debian packages; install them with:" >&2
      echo "  sudo apt-get install -y $missing" >&2
      exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
  fi
  if orvante_locale_missing; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "ORVANTE needs the ko_KR.UTF-8 locale; generate it with:" >&2
      echo "  sudo sed -i 's/^# *ko_KR.UTF-8/ko_KR.UTF-8/' /etc/locale.gen && sudo locale-gen" >&2
      exit 1
    fi
    grep -q '^ko_KR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'ko_KR.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  fi
}

# A string setting of the configured build, as CMake's cache holds it.
orvante_setting() { sed -n "s/^$1:STRING=//p" "$ORVANTE_BUILD/CMakeCache.txt"; }

orvante_build() {
  cmake -S "$ORVANTE_ROOT" -B "$ORVANTE_BUILD" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$ORVANTE_BUILD" --parallel "$(nproc)"
}
