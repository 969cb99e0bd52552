#!/usr/bin/env bash
# What the game costs in a real window: CPU (all threads, % of one core) and peak memory (VmHWM) of the
# first screen and of a fight, beside an empty SDL window drawing one rectangle, all at once under one
# Xvfb. See docs/architecture.md, "The window's memory and processor".
#
#   scripts/measure-window.sh [--build DIR] [--base DIR] [--display :N] [--seconds S] [--warmup S]
#                             [--keep DIR]
#
# --base DIR adds the first screen and the fight of another build (an earlier commit's) to the same run,
# so that before and after share one moment of a busy machine. --keep DIR keeps the logs and a picture of
# the screen. The fight is stage 1 of a story run with the automatic attack on, reached through the
# command line (--slot 0 --stage 1 --mode Story) on a store a headless script has filled first, and one
# click on Go. Needs Xvfb, xdotool and a C compiler with SDL2's development files.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
base=
display=:63
seconds=20
warmup=5
keep=

while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --base) base=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

for dir in "$build" ${base:+"$base"}; do
    [ -x "$dir/corvane" ] || { echo "no $dir/corvane: build first" >&2; exit 2; }
done
work=${keep:-$(mktemp -d)}
mkdir -p "$work"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "$keep" ] || rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/empty-window" "$root/scripts/empty-window.c" $(pkg-config --cflags --libs sdl2)

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

# The fight's store: the knight of the story-win scenario, the automatic attack on, on a device that has
# seen the tips a run opens by itself (else the start's tip would stand over Go).
cat >"$work/fight-setup.txt" <<'SETUP'
pref set int Slot0_SelectCharacter 1
pref set string Slot0_GameState continue
pref set int Slot0_str 12
pref set int Slot0_dex 5
pref set int Slot0_end 20
pref set int AutoAttack 1
pref set int tutorialStart 1
pref set int tutorialTipAir 1
pref set int tutorialTipPotion 1
pref set int tutorialTipSpecial 1
pref set int tutorialTipDeco 1
pref set int tutorialTipAngel 1
pref set int tutorialTipChest 1
pref set int tutorialShop 1
pref set int tutorialViral1 1
pref set int tutorialViral2 1
pref set int tutorialViral4 1
pref set int tutorialCharacter 1
pref set int tutorialItem 1
pref set int tutorialTipAbility 1
pref set int tutorialTipTooltip 1
SETUP

run_time=$((warmup + seconds + 2))
names=(empty)
declare -A started
DISPLAY=$display SDL_AUDIODRIVER=dummy timeout "$run_time" "$work/empty-window" "$run_time" \
    >"$work/empty.log" 2>&1 &
started[empty]=$!
pids+=($!)

# The first screen and the fight of one build; the suffix tells the builds apart in the table.
start_game() {
    local program=$1 suffix=$2
    mkdir -p "$work/menu$suffix" "$work/fight$suffix"
    "$program" --headless --data-dir "$work/fight$suffix" --script "$work/fight-setup.txt" \
        >"$work/fight$suffix-setup.log" 2>&1
    DISPLAY=$display SDL_AUDIODRIVER=dummy timeout "$run_time" "$program" --data-dir "$work/menu$suffix" \
        >"$work/menu$suffix.log" 2>&1 &
    started[menu$suffix]=$!
    pids+=($!)
    DISPLAY=$display SDL_AUDIODRIVER=dummy timeout "$run_time" "$program" --data-dir "$work/fight$suffix" \
        --slot 0 --stage 1 --mode Story >"$work/fight$suffix.log" 2>&1 &
    started[fight$suffix]=$!
    pids+=($!)
    names+=("menu$suffix" "fight$suffix")
}
start_game "$build/corvane" ""
[ -z "$base" ] || start_game "$base/corvane" "-base"

# The process run by timeout: its child.
child() { pgrep -P "$1" | head -1; }
sleep 3
declare -A pid
for name in "${names[@]}"; do
    pid[$name]=$(child "${started[$name]}")
    [ -n "${pid[$name]}" ] || { echo "$name did not start (see $work/$name.log)" >&2; keep=$work; exit 1; }
done
# Staggered on the screen, each raised in turn; a fight gets its click on Go, in the middle of the canvas.
export DISPLAY=$display
window() { xdotool search --sync --onlyvisible --pid "$1" | head -1; }
at=0
for name in "${names[@]}"; do
    win=$(window "${pid[$name]}")
    xdotool windowmove "$win" $((at * 120)) $((at * 60)) windowraise "$win"
    at=$((at + 1))
    if [[ $name == fight* ]]; then
        sleep 0.5
        xdotool mousemove --window "$win" 640 366 click 1
    fi
done
sleep "$((warmup > 3 ? warmup - 3 : 0))"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
declare -A before
for name in "${names[@]}"; do before[$name]=$(ticks "${pid[$name]}"); done
sleep "$seconds"
[ -z "$keep" ] || import -display "$display" -window root "$work/screen.png"
hz=$(getconf CLK_TCK)
printf '%-11s %8s %10s %8s\n' "" "CPU %" "peak MB" "threads"
for name in "${names[@]}"; do
    p=${pid[$name]}
    used=$(($(ticks "$p") - ${before[$name]}))
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$p/status")
    threads=$(awk '/Threads/ {print $2}' "/proc/$p/status")
    awk -v n="$name" -v u="$used" -v hz="$hz" -v s="$seconds" -v k="$hwm" -v t="$threads" \
        'BEGIN { printf "%-11s %8.1f %10.1f %8d\n", n, 100 * u / hz / s, k / 1024, t }'
done
