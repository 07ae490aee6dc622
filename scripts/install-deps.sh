#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are
# missing: the compilers (clang and its runtime for the fuzzer and the
# sanitizers), Qt with its Italian translations and its SVG support for the
# pictures, SQLite, libsodium, libxlsxwriter for the lists' workbooks, the
# fonts of the reports, pdftotext, which the tests read the exported PDF files
# with, python3 for the test of the reference-data converter and openpyxl, which
# the tests read the exported workbooks with, vobject and libical, which they
# read the exported calendar with; libpq and the PostgreSQL 15
# server, for the archive on a server and its tests.
#   scripts/install-deps.sh --pacchetto
# adds what `make deb` and its check need: dpkg-shlibdeps (dpkg-dev, file) for
# the package's dependencies, lintian, the validators of the desktop entry and
# of the AppStream file, and Xvfb, openbox and xdotool to start the unpacked
# program.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  qt6-charts-dev libqt6opengl6-dev # the bar chart of the yearly numbers (Qt Charts asks for OpenGL's CMake files)
  libsqlite3-dev libsodium-dev libxlsxwriter-dev
  clang libclang-rt-14-dev
  fonts-liberation poppler-utils
  libqt6svg6
  python3 python3-openpyxl
  python3-vobject gir1.2-ical-3.0 python3-gi # two independent iCalendar parsers read the calendar export back
  libpq-dev postgresql postgresql-15 # the archive on a server; its tests start a server of their own
)

if [[ "${1:-}" == "--pacchetto" ]]; then
  packages+=(dpkg-dev file lintian appstream desktop-file-utils xvfb openbox xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installo i pacchetti mancanti: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Per installarli servono i permessi di amministratore: eseguire come root" \
         "apt-get install ${missing[*]}, poi di nuovo questo comando." >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
