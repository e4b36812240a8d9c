#!/usr/bin/env bash
# Installs everything the build, the program and the tests need. Idempotent: does nothing
# when every package is already present.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build make pkg-config ccache mold git
  # fuzz targets (optional build, see README)
  clang-14 libclang-rt-14-dev
  # Qt 5
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
  libqt5svg5-dev libqt5xmlpatterns5-dev libqt5webkit5-dev qttranslations5-l10n
  # libraries
  libcurl4-openssl-dev libssl-dev zlib1g-dev libquazip1-qt5-dev libqrcodegencpp-dev
  libsingleapplication-dev libcpp-httplib-dev libexiv2-dev libxxhash-dev
  # the desktop session's connection (ICE), and the session manager of the tests (SM)
  libice-dev libsm-dev
  # running without a display, a pointer driven on it, fonts for rendering
  xvfb xauth xdotool fonts-dejavu-core fonts-liberation
  # interface fonts embedded in the program
  fonts-open-sans
  # real peers of the tests
  php-cli vsftpd openssh-server openssh-client openssl chromium zip unzip libxml2-utils zbar-tools
  imagemagick libimage-exiftool-perl python3
  # chattr: files that root cannot write either (read-only page files in the tests)
  e2fsprogs
  # mail library copied into generated sites; cURL for the form handlers' fallback when the
  # server refuses URL streams
  libphp-phpmailer php-curl
  # web server, client and time zones of the publication tests
  apache2 curl tzdata
  # flag pictures rendered by the build
  librsvg2-bin
  # peer of the generation bench
  hugo
  # libraries of pure-ftpd's program (below)
  libsodium23 libcap2 libpam0g
  # peers the benches compare with
  lftp libvips-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
command -v node >/dev/null 2>&1 || missing+=(nodejs npm)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# pure-ftpd, a second FTP server of the tests: its Debian package conflicts with vsftpd's (both
# are the machine's "ftp-server"), so its files are unpacked into a folder of their own, and no
# service of it is installed or started.
PURE_FTPD_DIR=/opt/sitelune-peers/pure-ftpd
if [ ! -x "$PURE_FTPD_DIR/usr/sbin/pure-ftpd" ]; then
  downloads=$(mktemp -d)
  chmod 755 "$downloads"
  (cd "$downloads" && { apt-get download -qq pure-ftpd 2>/dev/null \
    || { $SUDO apt-get update -qq && apt-get download -qq pure-ftpd; }; })
  $SUDO mkdir -p "$PURE_FTPD_DIR"
  $SUDO dpkg-deb -x "$downloads"/pure-ftpd_*.deb "$PURE_FTPD_DIR"
  rm -rf "$downloads"
fi

# Web assets of generated sites, pinned in package-lock.json.
cd "$(dirname "$0")/.."
if [ -f package-lock.json ]; then
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --silent
  fi
fi
