# Shared by the scripts: installs what a fresh Debian 13 or 12 machine lacks, then configures and
# builds. Sourced, not run.

ORVANTE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ORVANTE_BUILD="${ORVANTE_BUILD:-$ORVANTE_ROOT/build}"

# Everything the application, its package, its tests, the stand-in site and the benchmarks need,
# but for the WebKitGTK development files, which depend on the web view (below).
ORVANTE_PACKAGES=(
  cmake g++ make pkg-config gettext clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev wx3.2-i18n libgtk-3-dev
  fonts-noto-cjk locales
  dpkg-dev file lintian desktop-file-utils appstream man-db
  xvfb xauth x11-utils xdotool openbox weston imagemagick openssl ca-certificates python3
  util-linux mount iproute2 dbus-x11 dbus-daemon procps strace
  at-spi2-core gir1.2-atspi-2.0 python3-gi orca
)

# The development files of the WebKitGTK API that wx's web view library is linked against
# (webkit2gtk-4.1 or 4.0: a release may carry both, and only the one wx uses may be linked), as
# the package dependencies say; nothing when the package lists do not know the web view. apt
# translates "Depends:" into the desktop's language (LANGUAGE included) but under the C locale.
orvante_webkit_package() {
  local library api
  library=$(LC_ALL=C apt-cache depends --important libwxgtk-webview3.2-dev 2>/dev/null |
    sed -n 's/^ *Depends: \(libwxgtk-webview3\.2-[0-9][a-z0-9]*\)$/\1/p' | head -n 1)
  [ -n "$library" ] || return 0
  api=$(LC_ALL=C apt-cache depends --important "$library" 2>/dev/null |
    sed -n 's/^ *Depends: libwebkit2gtk-\(4\.[0-9]\)-[0-9].*$/\1/p' | head -n 1)
  [ -z "$api" ] || echo "libwebkit2gtk-$api-dev"
}

orvante_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

orvante_locale_missing() {
  ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf8'
}

# Installs what is missing as root; any other user is shown the one command that does it, as
# root, and the script stops.
orvante_install_dependencies() {
  local webkit missing needs=() steps=()
  webkit=$(orvante_webkit_package)
  if [ -z "$webkit" ] && [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    webkit=$(orvante_webkit_package)
  fi
  if [ -z "$webkit" ]; then
    echo "ORVANTE: the package lists know no libwxgtk-webview3.2-dev; update them once with:" >&2
    echo "  sudo apt-get update" >&2
    exit 1
  fi
  missing=$(orvante_missing_packages "${ORVANTE_PACKAGES[@]}" "$webkit" | tr '\n' ' ')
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
