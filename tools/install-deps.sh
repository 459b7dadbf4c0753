#!/bin/sh
# install-deps.sh [--check] [GROUP] - the Debian packages a task needs, and whether they are
# installed:
#   build        building the library, the ports, the demonstration and the examples (make,
#                make build, make demo, make install, make screenshots)
#   web          ... and the web page (make web)
#   windows      ... and the Windows programs (make windows)
#   dos-demo     ... and DEMO.COM played in DOSBox (make dos-demo)
#   format       clang-format (make format)
#   test         building and running every test (make test, make deps); the default
#   bench        the tests' packages, the benchmarks' peer libraries and valgrind (make bench)
# Without --check, the missing packages of GROUP are installed (apt-get) when we are root, and
# named otherwise.  With --check they are only named: every make target but make test and
# make deps checks, so that nothing else installs anything.  Exits 1 while something is
# missing.
set -eu
check=no
if [ "${1:-}" = --check ]; then
    check=yes
    shift
fi
group=${1:-test}
build="cmake make g++"
test_packages="$build pkg-config python3 googletest libgtest-dev libgmock-dev \
libbenchmark-dev libvterm-dev tmux dosbox gcc-12-multilib g++-12-multilib clang \
libclang-rt-14-dev emscripten chromium xfonts-terminus-dos console-setup-linux \
g++-mingw-w64-x86-64 wine64"
case "$group" in
build) packages=$build ;;
web) packages="$build emscripten" ;;
windows) packages="$build g++-mingw-w64-x86-64" ;;
dos-demo) packages="$build dosbox" ;;
format) packages="clang-format" ;;
test) packages=$test_packages ;;
bench) packages="$test_packages libtermbox-dev libtickit-dev valgrind" ;;
*)
    echo "$0: no group $group (build, web, windows, dos-demo, format, test, bench)" >&2
    exit 2
    ;;
esac
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$check" = no ] && [ "$(id -u)" = 0 ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    # Other builds on this machine may be installing at the same time.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    # shellcheck disable=SC2086
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $missing
    exit 0
fi
echo "missing Debian packages:$missing" >&2
if [ "$group" = test ]; then
    echo "install them (sudo apt-get install$missing), or run make deps as root" >&2
else
    echo "install them (sudo apt-get install$missing, or $0 $group as root)" >&2
fi
exit 1
