#!/bin/sh
# Installs the Debian packages that building (tools/install-deps.sh build),
# building the web page (web), building for Windows (windows), building and
# testing (no argument) or building, testing and measuring (tools/install-deps.sh
# bench: also the peer libraries of the side-by-side benchmark and valgrind)
# need, when some are missing and we are root; otherwise says what is missing.
set -eu
packages="cmake make g++"
if [ "${1:-test}" = web ]; then
    packages="$packages emscripten"
elif [ "${1:-test}" = windows ]; then
    packages="$packages g++-mingw-w64-x86-64"
elif [ "${1:-test}" != build ]; then
    packages="$packages pkg-config python3 clang-format googletest libgtest-dev libgmock-dev \
libbenchmark-dev libvterm-dev tmux dosbox gcc-12-multilib g++-12-multilib clang \
libclang-rt-14-dev emscripten chromium xfonts-terminus-dos console-setup-linux \
g++-mingw-w64-x86-64 wine64"
fi
if [ "${1:-test}" = bench ]; then
    packages="$packages libtermbox-dev libtickit-dev valgrind"
fi
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    # Other builds on this machine may be installing at the same time.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    # shellcheck disable=SC2086
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
else
    echo "missing Debian packages:$missing" >&2
    echo "install them (sudo apt-get install$missing) or run as root" >&2
    exit 1
fi
