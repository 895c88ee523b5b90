#!/usr/bin/env bash
# Prepares a cold start of the program with six stored leagues and no
# network: downloads the demo season once into a settings folder of its own,
# then switches the automatic download and update check off.
#   bench/cold_start.sh BUILD_DIR CONFIG_DIR
# Afterwards these two commands start the program and the yardstick; each
# ends after its first painted window (time and peak memory from outside,
# e.g. /usr/bin/time -v):
#   env XDG_CONFIG_HOME=CONFIG_DIR QT_QPA_PLATFORM=offscreen KTF_QUIT_AFTER_FIRST_TABLE=1 BUILD_DIR/app/ktf
#   env QT_QPA_PLATFORM=offscreen BUILD_DIR/bench/bench_minimal_window
set -euo pipefail
build=$(cd "$1" && pwd)
config=$2
mkdir -p "$config"
config=$(cd "$config" && pwd)
demo=$(mktemp -d)
trap 'rm -rf "$demo"; [[ -n "${server:-}" ]] && kill "$server" 2>/dev/null; true' EXIT
"$build/server/ktf-demo-data" --out "$demo" >/dev/null

fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
"$build/server/ktf-server" --data "$demo" --port 0 >&3 2>/dev/null &
server=$!
read -r -t 20 -u 3 line
address=${line#listening on }

rm -f "$config/KTF1112.ini"
env XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen KTF_SERVER="$address" \
    KTF_QUIT_AFTER_FIRST_TABLE=1 "$build/app/ktf"
sed -i -e 's/^autodl=1/autodl=0/' -e 's/^autoup=1/autoup=0/' "$config/KTF1112.ini"
grep -c '^11[0-5]=' "$config/KTF1112.ini" | sed 's/$/ leagues stored/'
echo "program:   env XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen KTF_QUIT_AFTER_FIRST_TABLE=1 $build/app/ktf"
echo "yardstick: env QT_QPA_PLATFORM=offscreen $build/bench/bench_minimal_window"
