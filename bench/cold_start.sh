#!/usr/bin/env bash
# Cold start of the program with six stored leagues and no network (automatic
# download and update check off) to its first painted table, against a
# minimal Qt Widgets program that shows one window of the same size (empty,
# and once more with one line of text, which sets up the fonts), all measured
# side by side in one run; prints, as medians, the time to the first painted
# table (the yardsticks: to their first paint), the time to the end of the
# process, the CPU time and the peak resident memory of each, and the ratios.
#   bench/cold_start.sh BUILD_DIR [REPETITIONS]
# It draws on the X display in DISPLAY; without one it installs Xvfb where it
# is missing (scripts/bench-packages.txt) and starts it; should that fail, it
# falls back to the offscreen platform (which draws nothing on screen and so
# flatters the yardstick).
set -euo pipefail
build=$(cd "$1" && pwd)
repetitions=${2:-21}
work=$(mktemp -d)
config=$work/config
mkdir -p "$config"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

# The demo season, downloaded once into a settings folder of its own.
"$build/server/ktf-demo-data" --out "$work/demo" >/dev/null
fifo=$work/fifo
mkfifo "$fifo"
exec 3<>"$fifo"
"$build/server/ktf-server" --data "$work/demo" --port 0 >&3 2>/dev/null &
pids+=($!)
read -r -t 20 -u 3 line
address=${line#listening on }
env XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen KTF_SERVER="$address" \
    KTF_QUIT_AFTER_FIRST_TABLE=1 "$build/app/ktf"
sed -i -e 's/^autodl=1/autodl=0/' -e 's/^autoup=1/autoup=0/' "$config/KTF1112.ini"
echo "$(grep -c '^11[0-5]=' "$config/KTF1112.ini") leagues stored; automatic download and update check off"

if [[ -z "${DISPLAY:-}" ]]; then
    "$(dirname "$0")/../scripts/install-missing" "$(dirname "$0")/../scripts/bench-packages.txt" \
        || echo "Xvfb could not be installed"
fi
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
    for n in $(seq 90 120); do
        [[ -e /tmp/.X11-unix/X$n ]] || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
    export DISPLAY=":$n"
fi
if [[ -n "${DISPLAY:-}" ]]; then
    export QT_QPA_PLATFORM=xcb
    echo "X display $DISPLAY"
else
    export QT_QPA_PLATFORM=offscreen
    echo "no X display and no Xvfb: offscreen platform"
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

XDG_CONFIG_HOME="$config" "$build/bench/bench_cold_start" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/result.csv" --benchmark_out_format=csv
# The ratios of the medians.
awk -F, '
    /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
    /_median"?,/ {
        who = ($1 ~ /ktf/) ? "ktf" : ($1 ~ /_text/) ? "text" : "min"
        paint[who] = $col["real_time"]; whole[who] = $col["process_ms"]
        cpu[who] = $col["cpu_ms"]; peak[who] = $col["peak_MiB"]
        name["ktf"] = "ktf"; name["min"] = "minimal window"; name["text"] = "minimal window with a line of text"
    }
    END {
        print "medians: time to the first painted table or first paint (to the end of the process), CPU time, peak memory"
        n = split("ktf min text", order, " ")
        for (i = 1; i <= n; ++i) {
            w = order[i]
            printf "  %-36s %6.1f ms (%6.1f ms) %6.1f ms CPU %6.1f MiB\n", name[w], paint[w], whole[w], cpu[w], peak[w]
        }
        for (i = 2; i <= n; ++i) {
            w = order[i]
            printf "ratio ktf / %s: first paint %.2f x, whole process %.2f x, CPU %.2f x, peak memory %.2f x\n",
                   name[w], paint["ktf"] / paint[w], whole["ktf"] / whole[w], cpu["ktf"] / cpu[w], peak["ktf"] / peak[w]
        }
    }' <(sed -n '/^name,/,$p' "$work/result.csv")
