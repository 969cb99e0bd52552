#!/usr/bin/env bash
# The game in a real window driven by keys alone (xdotool under Xvfb), with a picture of each screen: from
# the boot through the title, the slot, its menu and the stage map to stage 1, which a strong saved knight
# with the automatic attack clears; the clear panel's next stage; the shop opened from stage 2's start by
# Down and Return, one level bought, closed by Escape, and Go.
#
#   scripts/play-window-by-keys.sh [--build DIR] [--display :N] [--fight S] [--out DIR]
#
# --fight S is how long stage 1 is given before the clear panel is answered (default 300 s). The store is
# filled first by a headless script, as scripts/measure-window.sh does. Needs Xvfb, openbox, xdotool and
# ImageMagick's import.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
display=:64
fight=300
out=$root/build/window-by-keys

while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --fight) fight=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h | --help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$build/corvane" ] || { echo "no $build/corvane: build first" >&2; exit 2; }
rm -rf "$out/data"
mkdir -p "$out/data"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# A device that has seen the tips, and the knight of the story-win scenario in slot 1.
cat >"$out/setup.txt" <<'SETUP'
pref set int tutorialStart 1
pref set int tutorialTipAir 1
pref set int tutorialTipPotion 1
pref set int tutorialTipSpecial 1
pref set int tutorialViral1 1
pref set int tutorialViral2 1
pref set int tutorialCharacter 1
pref set int tutorialItem 1
pref set int tutorialTipAbility 1
pref set int tutorialTipAngel 1
pref set int tutorialTipChest 1
pref set int tutorialTipDeco 1
pref set int tutorialTipTooltip 1
pref set int tutorialViral4 1
pref set int tutorialShop 1
pref set string GameMode Story
pref set int Slot0_SelectCharacter 1
pref set string Slot0_GameState continue
pref set int Slot0_str 12
pref set int Slot0_dex 5
pref set int Slot0_end 20
pref set int Slot0_gem 50
pref set int AutoAttack 1
SETUP
"$build/corvane" --headless --data-dir "$out/data" --script "$out/setup.txt" >"$out/setup.log" 2>&1

export DISPLAY=$display
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
SDL_AUDIODRIVER=dummy "$build/corvane" --data-dir "$out/data" >"$out/game.log" 2>&1 &
pids+=($!)
win=$(xdotool search --sync --onlyvisible --pid "${pids[-1]}" | head -1)
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 3

shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
key() { xdotool key --clearmodifiers "$1"; sleep 0.7; }

shot 01_title
key Return; shot 02_slots
key Return; shot 03_slot_menu
key Return; shot 04_map
key Return; sleep 3; shot 05_start
key Return; sleep "$fight"; shot 06_clear
key Return; sleep 3; shot 07_stage2_start
key Down; shot 08_shop_framed
key Return; shot 09_shop
key Return; shot 10_bought
key Escape; shot 11_closed
key Up; shot 12_go_framed
key Return; sleep 5; shot 13_stage2
