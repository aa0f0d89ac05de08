#!/usr/bin/env bash
# Times the real screensaver under Wine with large collections, for screensavers of 10, 360 and
# 2,000 of the demo's photographs (scripts/make-large-collections.sh; made with saver-maker, the
# screensaver alone):
#   the show (/s): from its start to a photograph on the screen; from a key to the show's window
#     gone (the screen given back); from the key to the end of the program
#   the preview (/p, in PreviewHost): from the host's start to the preview's show under way (its
#     list file loaded and deleted: this Wine draws no window of one program inside another's, so
#     the miniature cannot be looked at); from closing the host to the end of the screensaver
# Prints a table of the median of each, and of the slowest, over the runs. Not part of the tests:
# the screensavers take about a gigabyte on disk, and a run some minutes.
#
# Usage: scripts/bench-wine-start.sh [--runs N] [--program SAVER.scr] [--counts "10 360 2000"]
#   --program  the bare screensaver to pack (default: the one wine-harness/wine-env.sh chooses, the
#              64-bit twin where Wine cannot start 32-bit programs); another build's, to compare
#   --runs     starts timed per collection (5)
# Wine prefix: WINEPREFIX (build/bench-start-wine, made when missing). The screen is looked at
# about twice a second, which bounds the precision of the start's figure. Without DISPLAY, it runs
# itself again inside an X server of its own at 1920 x 1080. Run it with nice on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

runs=5
program=""
counts="10 360 2000"
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --counts) counts=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--program SAVER.scr] [--counts \"10 360 2000\"]" >&2; exit 2 ;;
  esac
done

if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" --runs "$runs" --counts "$counts" ${program:+--program "$program"}
fi

export WINEPREFIX=${WINEPREFIX:-$root/build/bench-start-wine}
FAIL_PREFIX="bench-wine-start: "
source wine-harness/wine-helpers.sh
program=${program:-$SAVER_WINBUILD/bin/Saver.scr}
maker=build/native/tools/saver-maker
require_files "$program" "$maker"
[[ -f $WINEPREFIX/system.reg ]] || bash wine-harness/make-wine-prefix.sh "$WINEPREFIX"
stop_wine_on_exit
find_temp_folder
# One Wine server for every start, as on a running system: no start pays for starting it.
"$WINESERVER" -p

work=build/bench-start
mkdir -p "$work"
bash scripts/make-large-collections.sh "$work" >/dev/null

now() { date +%s.%N; }
# $1 - $2, in seconds.
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }
# Median and largest of the numbers on standard input, in milliseconds.
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%5.0f ms (slowest %5.0f)", v[int((NR + 1) / 2)] * 1000, v[NR] * 1000 }'; }

host_program=$(dirname "$program")/PreviewHost.exe  # of the same build
require_files "$host_program"
# The screensaver's processes still running, by the file's name.
saver_running() { pgrep -f "Large-$1.scr" >/dev/null; }

columns='%-12s %10s   %-28s %-28s %-28s %-28s %-28s\n'
printf "$columns" photographs size "/s: start to a photograph" "/s: key to the screen back" "/s: key to the end" \
  "/p: start to its show" "/p: host closed to the end"
for count in $counts; do
  saver=$work/Large-$count.scr
  "$maker" build "$work/photos-$count" --title "Large $count" --scr-only --screensaver-program "$program" \
    --out "$saver" >/dev/null
  starts=()
  screens=()
  closes=()
  previews=()
  previewCloses=()
  for ((run = 1; run <= runs; run++)); do
    clear_temp
    start=$(now)
    "$WINE" "$saver" /s &
    pid=$!
    # A photograph has tens of thousands of colours, the black window one. The photograph was
    # there when the picture that shows it was taken: its counting is no part of the time.
    while :; do
      shown=$(now)
      colours=$(screenshot root "$work/start-$count.png")
      ((colours > 5000)) && break
      awk -v s="$(elapsed "$shown" "$start")" 'BEGIN { exit !(s > 120) }' && fail "no photograph on the screen after two minutes ($count photographs)"
    done
    show=$(wait_for_window '^Saver$') || fail "no window captioned Saver"
    focus "$show" >/dev/null
    # Some time on the screen, as a person would look at it: the pictures are written meanwhile.
    sleep 1
    key=$(now)
    timeout 10 xdotool key --clearmodifiers space
    while window_shown '^Saver$' && kill -0 "$pid" 2>/dev/null; do :; done
    screen=$(now)
    while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
    ended=$(now)
    wait "$pid" || fail "the show of $count photographs ended with exit code $?"
    [[ -z $(unpacked) ]] || fail "the show left files behind: $(unpacked)"
    starts+=("$(elapsed "$shown" "$start")")
    screens+=("$(elapsed "$screen" "$key")")
    closes+=("$(elapsed "$ended" "$key")")

    # The preview: the host starts it with its window's handle, as the control panel does.
    clear_temp
    start=$(now)
    "$WINE" "$host_program" "$(windows_path "$saver")" >/dev/null &
    host_pid=$!
    until [[ -e $temp/\$saver.dat && ! -e $temp/\$filelist.tmp ]]; do
      awk -v s="$(elapsed "$(now)" "$start")" 'BEGIN { exit !(s > 120) }' && fail "no preview show after two minutes ($count photographs)"
      sleep 0.01
    done
    previews+=("$(elapsed "$(now)" "$start")")
    host=$(wait_for_window '^Preview host$') || fail "the preview host's window did not appear"
    sleep 1
    closing=$(now)
    press "$host" alt+F4 >/dev/null
    while saver_running "$count"; do sleep 0.01; done
    previewCloses+=("$(elapsed "$(now)" "$closing")")
    wait "$host_pid" || fail "the preview host of $count photographs ended with exit code $?"
    [[ -z $(unpacked) ]] || fail "the preview left files behind: $(unpacked)"
  done
  printf "$columns" "$count" "$(($(stat -c %s "$saver") / 1000000)) MB" \
    "$(printf '%s\n' "${starts[@]}" | summary)" "$(printf '%s\n' "${screens[@]}" | summary)" \
    "$(printf '%s\n' "${closes[@]}" | summary)" "$(printf '%s\n' "${previews[@]}" | summary)" \
    "$(printf '%s\n' "${previewCloses[@]}" | summary)"
  rm -f "$saver"
done
echo "program: $program; the last screenshots: $work/start-*.png"
