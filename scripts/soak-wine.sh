#!/usr/bin/env bash
# The full-screen show under Wine for a long run: a screensaver carrying the eight demo
# photographs, each held 1 second and brought in by a random style, runs its show for MINUTES
# minutes. Every minute the show's GDI and USER object counts, its number of windows and its
# memory are sampled (wine-harness/gui-resources, run in the same Wine) with the resident size Linux
# reports, and whether the screen changed since the last sample; the table is printed as it
# grows. Where the system keeps no USER count (Wine), user is -1 and the windows stand in. At the end a key ends the show, and nothing is
# left running.
#
# The figures count as flat when, from the second minute on, the GDI and USER counts and the
# windows stay at the second minute's values and the floor of the private bytes does not climb
# (see sample and the end).
# Exit code 0 when flat, 1 when something grew or the show did not behave.
#
# Usage: scripts/soak-wine.sh [MINUTES] [WINDOWS_BUILD] [PREFIX]
#   MINUTES        default 20
#   WINDOWS_BUILD  the Windows build with bin/Saver.scr and bin/GuiResources.exe; by default the
#                  one wine-harness/wine-env.sh picks (the 32-bit product where 32-bit Wine starts).
#                  Under 32-bit Wine in a 64-bit prefix the GDI count cannot be read (gdi is -1);
#                  SAVER_WINE_WIDTH=64 runs the twin, whose GDI count this Wine does report.
#   PREFIX         the Wine prefix, made when missing; default build/soak-wine
# Needs the native packing tool (build/native/tools/pack-files, or PACK_FILES), the demo pictures
# (made on the way), xvfb-run and xdotool. Run it nice'd: it takes the minutes it is asked for.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
minutes=${1:-20}
build=$(realpath -m "${2:-$SAVER_WINBUILD}")
export WINEPREFIX=$(realpath -m "${3:-$root/build/soak-wine}")
pack=${PACK_FILES:-$root/build/native/tools/pack-files}
work=$root/build/soak-wine-files

if [[ ${SOAK_INSIDE_X:-} != 1 ]]; then
  [[ -x $pack ]] || fail "no packing tool at $pack (build the native tree, or set PACK_FILES)"
  for program in Saver.scr GuiResources.exe; do
    [[ -f $build/bin/$program ]] || fail "$build/bin/$program is missing; build the Windows programs first"
  done
  # A 64-bit prefix, in which both widths run; an older 32-bit one is made anew.
  grep -qs '^#arch=win64' "$WINEPREFIX/system.reg" ||
    bash "$root/wine-harness/make-wine-prefix.sh" "$WINEPREFIX" >/dev/null

  # The screensaver: the demo's settings, every picture held 1 second after a random style.
  mkdir -p "$work"
  bash "$root/samples/demo/make-demo-pictures.sh" "$root/build/demo-pictures" >/dev/null
  for _ in 1 2 3 4 5 6 7 8; do printf '10\r\n1\r\nRandom\r\n \r\n \r\n'; done >"$work/saver.pic"
  carried=("$root/samples/demo/saver.dat" "$work/saver.pic")
  for name in 1.jpg 2.jpg 3.jpg 4.jpg 5.jpg 6.jpg 7.jpg 8.JPG; do carried+=("$root/build/demo-pictures/$name"); done
  "$pack" append --exe "$build/bin/Saver.scr" --out "$work/Saver.scr" "${carried[@]}" >/dev/null

  SOAK_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$minutes" "$build" "$WINEPREFIX"
fi

stop_wine_on_exit
"$WINESERVER" -k 2>/dev/null || true

# One row of the table: five readings two seconds apart, since the memory rises and falls with
# the picture being decoded and the transition being drawn. The counts are the largest read, the
# memory figures the smallest and largest private bytes and the smallest resident size (the
# floor, where a leak shows), then whether the screen changed since the last row.
sample() {
  local figures gdi_max=-1 user_max=-1 windows_max=-1 private_min= private_max=0 rss rss_min=
  for reading in 1 2 3 4 5; do
    ((reading == 1)) || sleep 2
    figures=$("$WINE" "$build/bin/GuiResources.exe" --window Saver 2>/dev/null | tr -d '\r') ||
      fail "the show's window is gone"
    eval "$figures"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$saver_pid/status")
    ((gdi > gdi_max)) && gdi_max=$gdi
    ((user > user_max)) && user_max=$user
    ((windows > windows_max)) && windows_max=$windows
    [[ -z $private_min ]] || ((private_kb < private_min)) && private_min=$private_kb
    ((private_kb > private_max)) && private_max=$private_kb
    [[ -z $rss_min ]] || ((rss < rss_min)) && rss_min=$rss
  done
  local screen moved=no
  screen=$(import -window root rgb:- | md5sum | cut -c1-8)
  [[ $screen != "$(cat "$work/screen" 2>/dev/null)" ]] && moved=yes
  echo "$screen" >"$work/screen"
  printf '%6s %6s %6s %8s %12s %12s %10s %6s\n' "$1" "$gdi_max" "$user_max" "$windows_max" "$private_min" \
    "$private_max" "$rss_min" "$moved"
}

"$WINE" "$work/Saver.scr" /s &
saver_pid=$!
wait_for_window '^Saver$' >/dev/null || fail "no window captioned Saver appeared"
start=$(date +%s)
echo "The show under Wine for $minutes minutes, 8 pictures held 1 s each, random styles ($(date -u +%H:%M) UTC)"
rm -f "$work/screen"
printf '%6s %6s %6s %8s %12s %12s %10s %6s\n' minute gdi user windows private_min private_max rss_min moved
rows=()
for minute in $(seq 0 "$minutes"); do
  sleep $((start + 60 * minute - $(date +%s) > 0 ? start + 60 * minute - $(date +%s) : 0))
  kill -0 "$saver_pid" 2>/dev/null || fail "the show ended by itself in minute $minute"
  row=$(sample "$minute")
  echo "$row"
  rows+=("$row")
done

# A key ends the show as it always does, and it leaves nothing behind.
timeout 10 xdotool key --clearmodifiers space
expect_exit "$saver_pid" 0 "a key"
expect_nothing_running "the show ended"

# Flat from the second minute on: the same counts in every row, and the floor of the private
# bytes in the later half of the rows on average at most 2 MiB above that of the earlier half.
((minutes >= 4)) || exit 0
verdict=$(printf '%s\n' "${rows[@]:2}" | awk '
  NR == 1 { gdi = $2; user = $3; windows = $4 }
  { if (changed == "" && ($2 != gdi || $3 != user || $4 != windows)) changed = $1
    floor[NR] = $5 }
  END {
    half = int(NR / 2)
    for (i = 1; i <= NR; ++i) if (i <= half) early += floor[i] / half; else late += floor[i] / (NR - half)
    if (changed != "") print "GROWING: the counts changed in minute " changed
    else if (late - early > 2048) printf "GROWING: private bytes floor %d KiB, later %d KiB\n", early, late
    else printf "flat (private bytes floor %d KiB on average in the earlier half, %d KiB in the later)\n", early, late
  }')
echo "from minute 2 on: $verdict"
[[ $verdict == flat* ]]
