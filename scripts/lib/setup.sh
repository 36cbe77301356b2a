# Shared by the scripts: installs what a fresh Debian 12 machine lacks, then configures and builds.
# Sourced, not run.

ORVANTE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ORVANTE_BUILD="${ORVANTE_BUILD:-$ORVANTE_ROOT/build}"

# Everything the application, its package, its tests, the stand-in site and the benchmarks need.
ORVANTE_PACKAGES=(
  cmake g++ make pkg-config gettext clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev wx3.2-i18n libwebkit2gtk-4.0-dev libgtk-3-dev
  fonts-noto-cjk locales
  dpkg-dev file lintian desktop-file-utils appstream man-db
  xvfb xauth x11-utils xdotool openbox weston imagemagick openssl python3 util-linux iproute2 dbus-x11
  procps strace
)

orvante_missing_packages() {
  local p
  for p in "${ORVANTE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

orvante_locale_missing() {
  ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf8'
}

# Installs what is missing as root; any other user is shown the one command that does it, as
# root, and the script stops.
orvante_install_dependencies() {
  local missing needs=() steps=()
  missing=$(orvante_missing_packages | tr '\n' ' ')
  missing="${missing% }"
  if [ -n "$missing" ]; then
    needs+=("the Debian packages $missing")
    steps+=("apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing")
  fi
  # GTK translates its own dialogs only under a real Korean locale.
  if orvante_locale_missing; then
    needs+=("the ko_KR.UTF-8 locale")
    steps+=("{ grep -q '^ko_KR.UTF-8 UTF-8' /etc/locale.gen || echo 'ko_KR.UTF-8 UTF-8' >> /etc/locale.gen; } && locale-gen")
  fi
  [ ${#steps[@]} -gt 0 ] || return 0
  local command what
  command=$(printf ' && %s' "${steps[@]}")
  command="${command# && }"
  what=$(printf ' and %s' "${needs[@]}")
  what="${what# and }"
  if [ "$(id -u)" -ne 0 ]; then
    echo "ORVANTE needs $what; install them once with:" >&2
    echo "  sudo sh -c \"$command\"" >&2
    exit 1
  fi
  echo "Installing $what"
  sh -c "$command" >/dev/null
}

# A string setting of the configured build, as CMake's cache holds it.
orvante_setting() { sed -n "s/^$1:STRING=//p" "$ORVANTE_BUILD/CMakeCache.txt"; }

orvante_build() {
  cmake -S "$ORVANTE_ROOT" -B "$ORVANTE_BUILD" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$ORVANTE_BUILD" --parallel "$(nproc)"
}
