#!/bin/sh
# make_installs.sh SOURCE - which make targets install Debian packages, as root on a machine
# that has none of them: make deps and make test install what the tests need and nothing
# more; every other target (make, make build, make demo, make install, make web, make
# windows, make dos-demo, make bench, make screenshots, make format) names what is missing
# and stops before it builds anything.  dpkg-query, apt-get and id are stand-ins on the PATH:
# every package is missing, apt-get only records what it was asked, and we are root.
set -u
src=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tq-make-installs-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat > "$tmp/bin/dpkg-query" <<'SH'
#!/bin/sh
exit 1
SH
cat > "$tmp/bin/apt-get" <<SH
#!/bin/sh
echo "\$*" >> "$tmp/apt-get.log"
SH
cat > "$tmp/bin/id" <<'SH'
#!/bin/sh
echo 0
SH
chmod +x "$tmp/bin/"*
fail=0
# make TARGET with the stand-ins; what apt-get was asked is in $tmp/apt-get.log.
run() {
    rm -f "$tmp/apt-get.log"
    rm -rf "$tmp/build"
    out=$(PATH="$tmp/bin:$PATH" DISPLAY=:0 timeout 120 make -s -C "$src" "$@" \
          BUILD="$tmp/build" TEST_BUILD="$tmp/build" 2>&1)
    status=$?
}
for target in "" build demo install web windows dos-demo bench screenshots format; do
    name=${target:-make}
    run $target
    if [ -e "$tmp/apt-get.log" ]; then
        echo "not ok - $name installed packages: $(cat "$tmp/apt-get.log")"
        fail=1
    elif [ $status -eq 0 ] || [ -e "$tmp/build" ]; then
        echo "not ok - $name went on without its packages (status $status)"
        fail=1
    else
        case $out in
        *"missing Debian packages:"*) echo "ok - $name installs nothing and names what is missing" ;;
        *) echo "not ok - $name did not say what is missing:"; echo "$out"; fail=1 ;;
        esac
    fi
done
# make deps asks apt-get for the tests' packages: the browser, Wine and DOSBox among them,
# the benchmarks' peers and clang-format not.
run deps
installed=$(grep install "$tmp/apt-get.log" 2>/dev/null || true)
for p in libgtest-dev libvterm-dev chromium wine64 dosbox emscripten; do
    case " $installed " in
    *" $p "*) ;;
    *) echo "not ok - make deps did not install $p"; fail=1 ;;
    esac
done
for p in libtermbox-dev libtickit-dev valgrind clang-format; do
    case " $installed " in
    *" $p "*) echo "not ok - make deps installed $p, which no test needs"; fail=1 ;;
    esac
done
[ $fail -eq 0 ] && echo "ok - make deps installs what the tests need, and only that"
exit $fail
