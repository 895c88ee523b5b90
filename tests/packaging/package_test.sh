#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root (dpkg -x) and runs what it
# installed from there.
#   package_test.sh FILE.deb             test a built package
#   package_test.sh --build BUILD_DIR    build the package of BUILD_DIR with cpack first
# Exit status 77 (skipped) where dpkg-deb is missing. desktop-file-validate and
# appstreamcli check the menu entry and the metadata where they are installed.
set -euo pipefail

if ! command -v dpkg-deb >/dev/null; then
    echo "dpkg-deb is not installed: skipped"
    exit 77
fi
scratch=$(mktemp -d)
server=""
cleanup() {
    [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [[ "${1:-}" == "--build" ]]; then
    # Quick compression: the package is thrown away after the test.
    cpack -G DEB --config "$2/CPackConfig.cmake" -B "$scratch/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$scratch/cpack.log" 2>&1 \
        || { cat "$scratch/cpack.log"; fail "cpack"; }
    deb=$(ls "$scratch"/out/*.deb)
else
    deb=$1
fi
echo "package: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
    [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
id=de.kicktafel.ktf
for f in usr/bin/ktf usr/bin/ktf-cli usr/bin/ktf-server usr/bin/ktf-demo-data \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/doc/ktf/copyright usr/share/man/man1/ktf.1.gz usr/share/man/man1/ktf-cli.1.gz \
         usr/share/man/man1/ktf-server.1.gz usr/share/man/man1/ktf-demo-data.1.gz; do
    [[ -e "$root/$f" ]] || fail "$f is not in the package"
done
# The real season, byte for byte as in the source tree (Regionalliga Süd has
# no data); the demo season stays for tests and demonstrations.
source_season="$(cd "$(dirname "$0")/../.." && pwd)/data/season-2011-12"
for f in league0.txt league1.txt league2.txt league3.txt league4.txt ded3.txt; do
    cmp -s "$source_season/$f" "$root/usr/share/ktf/season-2011-12/$f" || fail "season-2011-12/$f differs or is missing"
done
[[ ! -e "$root/usr/share/ktf/season-2011-12/league5.txt" ]] || fail "a Regionalliga Süd file in the package"
[[ -s "$root/usr/share/ktf/demo-season/league0.txt" ]] || fail "demo season missing"

# What lintian asks of every build: shared objects name the C library, the
# manual pages format without a warning.
if command -v readelf >/dev/null; then
    module=$(find "$root/usr/lib" -name ktf-network.so)
    readelf -d "$module" | grep -q 'NEEDED.*\[libc\.so\.6\]' || fail "ktf-network.so does not name libc"
fi
if command -v man >/dev/null; then
    for page in "$root"/usr/share/man/man1/*.1.gz; do
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
        [[ -z "$warnings" ]] || fail "${page##*/}: $warnings"
    done
fi

export XDG_CONFIG_HOME="$scratch/config" KTF_TODAY=2012-06-01
table=$("$root/usr/bin/ktf-cli" table --league 2 --season "$root/usr/share/ktf/season-2011-12/league2.txt") \
    || fail "ktf-cli table exited with $?"
rows=$(grep -c $'\t' <<<"$table")
[[ "$rows" == 20 ]] || fail "ktf-cli table gave $rows rows instead of 20: $table"

# No server named, an empty home: ktf-cli starts the server of the package on
# a port of its own (0: any free one, so nothing contends for 41112), brings
# the real table and leaves no server behind.
own_server_gone() {
    for _ in $(seq 200); do
        pgrep -f "^$root/usr/bin/ktf-server .*--end-with-stdin" >/dev/null || return 0
        sleep 0.05
    done
    return 1
}
first=$(env -u KTF_SERVER XDG_CONFIG_HOME="$scratch/cli" KTF_OWN_SERVER_PORT=0 \
        sh -c '"$0" download --league 0 && "$0" table --league 0' "$root/usr/bin/ktf-cli" | head -n 1) \
    || fail "ktf-cli download and table without a server exited with $?"
[[ "$first" == $'1\t0\tBorussia Dortmund\t34\t'*$'\t81' ]] || fail "the real table does not start with Dortmund on 81: $first"
own_server_gone || fail "ktf-cli left its server running"

# The help texts are German, and each manual page names every option its
# program's help names.
for program in ktf-server ktf-demo-data; do
    help=$("$root/usr/bin/$program" --help) || fail "$program --help exited with $?"
    [[ "$help" == "Aufruf: $program"* ]] || fail "$program --help is not German: $help"
    page=$(zcat "$root/usr/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')
    for option in $(grep -o -- '--[a-z-]*' <<<"$help" | sort -u); do
        [[ "$page" == *"$option"* ]] || fail "the manual page of $program lacks $option"
    done
done

# No --data: the server finds the season 2011/12 of its own prefix.
mkfifo "$scratch/out.fifo"
"$root/usr/bin/ktf-server" --port 0 >"$scratch/out.fifo" 2>"$scratch/server.log" &
server=$!
read -r -t 20 line <"$scratch/out.fifo" || true
[[ "${line:-}" == "listening on "* ]] || { cat "$scratch/server.log"; fail "ktf-server without --data did not start"; }
for _ in $(seq 100); do # its log names the directory right after that line
    grep -q "serving " "$scratch/server.log" && break
    sleep 0.1
done
grep -q "serving $root/usr/share/ktf/season-2011-12 " "$scratch/server.log" \
    || { cat "$scratch/server.log"; fail "ktf-server serves another directory"; }

# The program, with no server named and an empty home, downloads the five
# leagues with data through its own server and the network module it loads
# from the package, ends after its first table and leaves no server.
env -u KTF_SERVER XDG_CONFIG_HOME="$scratch/gui" QT_QPA_PLATFORM=offscreen KTF_OWN_SERVER_PORT=0 \
    KTF_QUIT_AFTER_FIRST_TABLE=1 timeout 120 "$root/usr/bin/ktf" >"$scratch/ktf.log" 2>&1 \
    || { cat "$scratch/ktf.log"; fail "ktf exited with $?"; }
leagues=$(grep -c '^11[0-5]=' "$scratch/gui/KTF1112.ini" || true)
[[ "$leagues" == 5 ]] || { cat "$scratch/ktf.log"; fail "ktf stored $leagues leagues instead of 5"; }
own_server_gone || fail "ktf left its server running"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate is not installed: menu entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else
    echo "appstreamcli is not installed: metadata not validated"
fi
echo "package test passed"
