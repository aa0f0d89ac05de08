#!/usr/bin/env bash
# The show's music under Wine, played into a capture instead of a speaker: Wine's ALSA output
# into ALSA's file plugin over its null device, whose data this script reads. The null device
# takes samples faster than real time, so a run captures more sound than it lasted; the timing
# of the fades is the headless tests' (tests/screensaver/music_player_test.cpp). One case a call:
#   play      a show with a song: the sound starts with it, ramps up over two seconds, then is
#             the song itself; a key ends the show and the music with it
#   nodevice  the same show where Wine has no audio driver: it runs silently and ends with a key
#   preview   /p inside the preview host: nothing is played
#
# Runs inside an X server (xvfb-run).
# Usage: music-under-wine.sh CASE PREFIX ARTIFACT_DIR SAVER_MAKER [PROGRAM_DIR]
#   SAVER_MAKER is the native saver-maker, which builds the show from the bare Saver.scr in
#   PROGRAM_DIR (by default the one wine-harness/wine-env.sh picks for this machine's Wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
case_name=$1
export WINEPREFIX=$2
artifacts=$3
maker=$4
programs=${5:-$SAVER_WINBUILD/bin}
song=$root/tests/support/songs/tone-440-3s.ogg

require_files "$maker" "$programs/Saver.scr" "$programs/PreviewHost.exe" "$song"
require_prefix
find_temp_folder
work=$(mktemp -d)
# The audio driver is the prefix's: it goes back to Wine's own choice however the script ends.
trap '"$WINESERVER" -k 2>/dev/null || true
      "$WINE" reg delete "HKCU\\Software\\Wine\\Drivers" /v Audio /f >/dev/null 2>&1 || true
      rm -rf "$work"' EXIT

convert -size 320x240 gradient:navy-orange "$work/photo.jpg"
"$maker" build "$work/photo.jpg" --title "Music test" --scr-only --out "$work/Music.scr" \
  --screensaver-program "$programs/Saver.scr" --music "$song" --order first >/dev/null
saver=$work/Music.scr

capture=$work/capture.raw
cat >"$work/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm "null"
  file "$capture"
  format "raw"
}
CONF
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$work/asound.conf
driver=alsa
[[ $case_name == nodevice ]] && driver=""
"$WINE" reg add "HKCU\\Software\\Wine\\Drivers" /v Audio /d "$driver" /f >/dev/null 2>&1
"$WINESERVER" -w

# The loudest sample of each tenth of a second (4410 frames) of 16-bit stereo raw file $1, from
# second $2 to second $3, one a line.
peaks() {
  od -An -v -td2 -w4 "$1" | awk -v from="$2" -v to="$3" '
    { frame = NR - 1; if (frame < from * 44100) next; if (frame >= to * 44100) exit
      for (i = 1; i <= 2; i++) { v = $i < 0 ? -$i : $i; if (v > peak) peak = v }
      if ((frame + 1) % 4410 == 0) { print peak; peak = 0 } }'
}

case $case_name in
  play | nodevice)
    clear_temp
    rm -f "$capture"
    wine_logging_faults "$artifacts/music-$case_name-faults.log" "$saver" /s
    saver_pid=$!
    show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
    sleep 3
    press "$show" Escape  # Space pauses a show that steers, the default
    expect_exit "$saver_pid" 0 "a key"
    expect_no_fault_let_pass "$artifacts/music-$case_name-faults.log" "the show with music"
    expect_nothing_running "the show ended"
    [[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
    if [[ $case_name == nodevice ]]; then
      [[ ! -s $capture ]] || fail "a show without an audio driver played $(stat -c %s "$capture") bytes"
      echo "without an audio driver the show ran silently and ended with the key"
      exit 0
    fi
    [[ -s $capture ]] || fail "the show played nothing into the capture"
    mapfile -t ramp < <(peaks "$capture" 0 3)
    ffmpeg -hide_banner -loglevel error -i "$song" -f s16le -ac 2 -ar 44100 "$work/song.raw"
    mapfile -t original < <(peaks "$work/song.raw" 0 3)
    echo "peaks of the first 3 s, captured: ${ramp[*]}"
    echo "peaks of the song itself:         ${original[*]}"
    ((${#ramp[@]} == 30)) || fail "the capture holds less than 3 s of sound"
    full=${original[25]}
    # From near silence up through the first two seconds, then the song as loud as it is.
    ((ramp[0] < full / 10)) || fail "the sound starts at ${ramp[0]}, not near silence (the song: $full)"
    ((ramp[9] > full * 4 / 10 && ramp[9] < full * 6 / 10)) || fail "after 1 s the sound is at ${ramp[9]}, not half of $full"
    for i in $(seq 1 18); do
      ((ramp[i] > ramp[i - 1])) || fail "the fade in falls at $((i))/10 s: ${ramp[i - 1]} then ${ramp[i]}"
    done
    for i in 22 25 28; do
      difference=$((ramp[i] - original[i]))
      ((${difference#-} <= full / 20)) || fail "at $i/10 s the capture peaks at ${ramp[i]}, the song at ${original[i]}"
    done
    # Past the fade in, sample for sample the song (another decoder's rounding apart).
    largest=$(paste -d' ' <(od -An -v -td2 -w4 "$capture") <(od -An -v -td2 -w4 "$work/song.raw") |
      awk 'NR > 2.2 * 44100 && NR <= 2.4 * 44100 {
             for (i = 1; i <= 2; i++) { d = $i - $(i + 2); if (d < 0) d = -d; if (d > most) most = d } }
           END { print most + 0 }')
    echo "the largest difference from the song's own samples from 2.2 to 2.4 s: $largest"
    ((largest <= 16)) || fail "from 2.2 s on the capture is not the song: samples differ by up to $largest"
    echo "the sound started with the show, ramped up over 2 s and then carried the song; the key ended it"
    ;;

  preview)
    clear_temp
    rm -f "$capture"
    report=$(mktemp)
    wine_logging_faults "$artifacts/music-preview-faults.log" "$programs/PreviewHost.exe" "$(windows_path "$saver")" >"$report"
    host_pid=$!
    host=$(wait_for_window '^Preview host$') || fail "the preview host's window did not appear"
    sleep 3
    grep -q . "$report" || true
    press "$host" alt+F4
    expect_exit "$host_pid" 0 "closing the preview host"
    expect_nothing_running "the preview's host window closed"
    rm -f "$report"
    [[ ! -s $capture ]] || fail "the preview played $(stat -c %s "$capture") bytes"
    echo "the preview played nothing"
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
