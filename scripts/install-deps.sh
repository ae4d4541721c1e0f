#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that Quorvane needs to build, test and
# run, and only those that are missing. This is the one list of them.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache mold pkg-config git
  # .ci/run: the format check of changed lines (git clang-format)
  clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev jq libxml2-utils python3
  # scripts/run-tests.sh --repeat: the CPU load the suite is repeated under
  stress-ng
  # playlist tests: the printable HTML export is checked by tidy
  tidy
  # core
  qt6-base-dev nlohmann-json3-dev libpugixml-dev libssl-dev
  # platform/update: the update-feed check; platform/net: the HTTP and FTP clients, and the
  # FTP server of their tests
  libcurl4-openssl-dev python3-pyftpdlib
  # scripting: the FTP server of the script tests offers TLS through pyOpenSSL
  python3-openssl
  # platform/net: the SMTP server of the mail client tests, and the TLS tunnel in front of
  # it for implicit TLS
  python3-aiosmtpd stunnel4
  # core tests: a German locale (decimal comma) for the number-reading tests
  locales
  # platform/i18n tests: msgfmt compiles their catalogue
  gettext
  # a second compiler, for the sanitizers and the fuzz targets (make fuzz)
  clang
  # audio
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libsoundtouch-dev
  portaudio19-dev libpulse-dev pulseaudio pulseaudio-utils ffmpeg sox
  # the peak analyzer's benchmark: sox reads the MP3 it is compared on
  libsox-fmt-mp3
  # audio: outside sound-processing plug-ins, LV2 through lilv and LADSPA; the tests run
  # Debian's own plug-ins through them (the LADSPA amplifier, the LV2 amplifier)
  liblilv-dev ladspa-sdk swh-lv2
  # audio: tags through TagLib; metaflac reads FLAC tags beside it in the tests
  libtag1-dev flac
  # scheduler: attribute patterns under PCRE2 with match and depth limits
  libpcre2-dev
  # audio: the internet stream tests play from an Icecast server fed by ffmpeg
  # (tests/fixtures/server-icecast.sh)
  icecast2
  # encoder: the source-connection tests listen and read the server status with curl
  curl
  # audio: the external encoders the file encoder starts (transcoding on import)
  lame twolame vorbis-tools opus-tools
  # playlist: cuebreakpoints reads the CUE sheets of multi-playlists in the tests
  cuetools
  # platform/audiolib devices: ALSA's pulse device, through which PortAudio reaches the server
  libasound2-plugins
  # platform/audiolib channel-level devices on JACK; the tests' server runs on its dummy driver
  # (tests/fixtures/server-jack.sh)
  jackd2 libjack-jackd2-dev
  # audio: serial ports, tested over a pseudo-terminal pair made by socat; the ALSA simple
  # mixer behind the mixer actions
  socat libasound2-dev
  # platform/midi: the MIDI input ports of the ALSA sequencer
  librtmidi-dev
  # platform/hid: USB human-interface devices through hidapi on hidraw
  libhidapi-dev
  # platform/hotkeys: system-wide hot keys as X11 key grabs (xcb and its keysyms); the
  # tests press the keys with xdotool under Xvfb
  libxcb1-dev libxcb-keysyms1-dev xdotool
  # gui (its album-art and peak caches use the SQLite driver below): gettext catalogues,
  # widget tests under Xvfb with a window manager, independent readers of embedded artwork
  gettext xvfb xauth x11-utils openbox eyed3 python3-mutagen
  # tests/journeys: the engineer's journey finds widgets by their accessible names on the
  # accessibility bus of a session bus of its own
  dbus-daemon at-spi2-core
  # gui: SVG icons drawn with Qt Svg from the Breeze icon theme (its dark variant for the
  # dark skin); xclip reads the clipboard as other programs do in the clipboard tests
  qt6-svg-dev breeze-icon-theme xclip
  # gui/webview: the web browser screen object on Qt WebEngine
  qt6-webengine-dev
  # platform/zip: zip archives on libzip (configuration backups); unzip lists them in the tests
  libzip-dev unzip
  # gui: crudini reads the export files of configuration-object lists in the tests
  crudini
  # db: the SQL layer on QtSql and its drivers (it reads SQLite's, libpq's and the MariaDB
  # client's results itself);
  # the servers and clients of the database tests and benchmarks
  # (tests/fixtures/server-postgresql.sh, server-mariadb.sh)
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql libqt6sql6-odbc libsqlite3-dev sqlite3
  libpq-dev libmariadb-dev
  postgresql postgresql-client mariadb-server mariadb-client
  # platform/pascalscript tests: Free Pascal, the independent compiler the scripts are checked beside
  fp-compiler
  # net: the REST server's tests talk to it with curl and openssl (above) and a WebSocket
  # client; its benchmark runs nginx on loopback beside it
  python3-websockets nginx-light
  # platform/joystick: joystick and gamepad buttons on the input event devices
  libevdev-dev
  # platform/hid: USB HID boards through hidapi
  libhidapi-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# core tests: a locale with a decimal comma, made once (a few seconds).
ensure_german_locale() {
  if command -v localedef >/dev/null && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not make the de_DE.UTF-8 locale"
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_german_locale
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_german_locale
