#!/usr/bin/env bash
# The packed demo screensaver under Wine, one start mode per call:
#   unpack    /l leaves the ten carried files and the list file in the temporary folder, no window;
#             with a temporary folder that refuses files, the error box and exit code 1
#   show      /s fills the screen with the first photograph; a key ends it and the unpacked files go
#   about     /c shows the about window, captioned with the settings' title; it deletes nothing
#   preview   /p with the handle of the preview host's window runs the show in miniature there;
#             closing the host ends the preview, which deletes its unpacked files
#   password  /a without a window handle: the error box, then exit code 1
#   motion    /s of a screensaver packed here with the gentle motion: two pictures of one hold
#             differ, and each shows the photograph cut and scaled as the show's report of its
#             framing says (Space pauses the motion while each is taken); Escape still ends
#             the show at once, and nothing is left running
# Keeps pictures of what it shows in the artifact folder.
#
# Runs inside an X server (xvfb-run).
# Usage: screensaver-under-wine.sh MODE PREFIX ARTIFACT_DIR [DEMO_DIR] [PROGRAM_DIR]
#   DEMO_DIR holds the packed Saver.scr, PROGRAM_DIR the bare programs (PreviewHost.exe); by
#   default the ones wine-harness/wine-env.sh picks for this machine's Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/wine-harness/wine-helpers.sh"
mode=$1
export WINEPREFIX=$2
artifacts=$3
demo=${4:-$SAVER_DEMO}
programs=${5:-$SAVER_WINBUILD/bin}
saver=$demo/Saver.scr
pictures=$root/build/demo-pictures
carried=(saver.dat saver.pic 1.jpg 2.jpg 3.jpg 4.jpg 5.jpg 6.jpg 7.jpg 8.JPG)

require_files "$saver"
require_prefix
stop_wine_on_exit
find_temp_folder

# Keeps a picture of window $1 (or "root") as screensaver-$2.png and prints its number of colours.
picture() { screenshot "$1" "$artifacts/screensaver-$2.png"; }

case $mode in
  unpack)
    clear_temp
    "$WINE" "$saver" /l &
    expect_exit $! 0 "/l"
    list=$temp/\$filelist.tmp
    [[ -f $list ]] || fail "/l wrote no list file; the temporary folder holds: $(unpacked)"
    for name in "${carried[@]}"; do
      source=$pictures/$name
      [[ $name == saver.* ]] && source=$root/samples/demo/$name
      cmp -s "$temp/\$$name" "$source" || fail "\$$name in the temporary folder is not the carried $name"
    done
    # Ten lines in container order, each the unpacked file's full path and CR LF.
    mapfile -t lines <"$list"
    ((${#lines[@]} == 10)) || fail "the list file has ${#lines[@]} lines, not 10"
    folder=${lines[0]%\\*}
    for i in "${!carried[@]}"; do
      [[ ${lines[$i]} == "$folder\\\$${carried[$i]}"$'\r' ]] ||
        fail "line $((i + 1)) of the list file is '${lines[$i]}', not '$folder\\\$${carried[$i]}'"
    done
    [[ $("$WINE" winepath -u "$folder" 2>/dev/null | tr -d '\r') -ef $temp ]] ||
      fail "the list file names the folder $folder, not the temporary folder"
    [[ $(unpacked) == "\$1.jpg \$2.jpg \$3.jpg \$4.jpg \$5.jpg \$6.jpg \$7.jpg \$8.JPG \$filelist.tmp \$saver.dat \$saver.pic " ]] ||
      fail "the temporary folder holds $(unpacked)"
    echo "/l unpacked: $(unpacked)"

    # A temporary folder that refuses every file (Linux's /sys refuses even root): the start ends
    # in the error box, with exit code 1, and the files of the start before stay as they were.
    before=$(unpacked)
    "$WINE" cmd /c "set TEMP=Z:\\sys&& set TMP=Z:\\sys&& $(windows_path "$saver") /l" &
    saver_pid=$!
    box=$(wait_for_window '^Application Error$') || fail "no error box for a temporary folder that refuses files"
    message=$("$WINE" "$programs/WindowTree.exe" "Application Error" | tr -d '\r' | grep -o '"EInOutError: [^"]*"') ||
      true
    [[ $message == '"EInOutError: File access denied."' ]] || fail "the error box says $message, not File access denied"
    press "$box" Return
    expect_exit "$saver_pid" 1 "the error box"
    [[ $(unpacked) == "$before" ]] || fail "the temporary folder holds $(unpacked) after the refused start"
    echo "a temporary folder that refuses files: $message, exit code 1"
    ;;

  show)
    clear_temp
    wine_logging_faults "$artifacts/screensaver-show-faults.log" "$saver" /s
    saver_pid=$!
    show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
    read -r width height < <(xdotool getdisplaygeometry)
    eval "$(xdotool getwindowgeometry --shell "$show")"
    [[ $X == 0 && $Y == 0 && $WIDTH == "$width" && $HEIGHT == "$height" ]] ||
      fail "the show's window is ${WIDTH}x$HEIGHT at $X,$Y, not the whole ${width}x$height screen"
    # The first photograph comes in at once ("Swap"); give Wine a moment to paint it.
    colours=$(screenshot_until_colours "$artifacts/screensaver-show.png" 5000)
    ((colours > 5000)) || fail "the screen shows only $colours colours, no photograph"
    echo "picture of the show: $artifacts/screensaver-show.png ($colours colours)"
    # The photograph, 1920 x 1200, fits the screen's width with its shape kept, centred.
    fitted_height=$((width * 1200 / 1920))
    difference=$(fitted_difference "$pictures/1.jpg" "$artifacts/screensaver-show.png" \
      "${width}x$fitted_height+0+$(((height - fitted_height) / 2))")
    echo "difference from 1.jpg fitted to the screen: $difference (RMSE, 0 to 1)"
    close_enough "$difference" ||
      fail "the screen does not show 1.jpg fitted to the screen (difference $difference)"
    [[ ! -e $temp/\$filelist.tmp ]] || fail "the list file is still there while the show runs"
    press "$show" space
    expect_exit "$saver_pid" 0 "a key"
    expect_no_fault_let_pass "$artifacts/screensaver-show-faults.log" "the show"
    expect_nothing_running "the show ended"
    [[ -z $(unpacked) ]] || fail "the show left unpacked files behind: $(unpacked)"
    ;;

  about)
    clear_temp
    wine_logging_faults "$artifacts/screensaver-about-faults.log" "$saver" /c
    saver_pid=$!
    title=$(sed -n '7s/\r$//p' "$root/samples/demo/saver.dat")
    about=$(wait_for_window "^$title\$") || fail "no about window captioned '$title' appeared"
    sleep 1  # let it paint itself
    colours=$(picture "$about" about)
    ((colours > 100)) || fail "the about window shows only $colours colours, no banner"
    echo "picture of the about window: $artifacts/screensaver-about.png ($colours colours)"
    press "$about" alt+F4
    expect_exit "$saver_pid" 0 "closing the about window"
    expect_no_fault_let_pass "$artifacts/screensaver-about-faults.log" "the about window"
    [[ -f $temp/\$saver.dat && -f $temp/\$filelist.tmp ]] || fail "the about window deleted unpacked files"
    ;;

  preview)
    clear_temp
    host_program=$programs/PreviewHost.exe
    require_files "$host_program"
    report=$(mktemp)
    wine_logging_faults "$artifacts/screensaver-preview-faults.log" "$host_program" "$(windows_path "$saver")" >"$report"
    host_pid=$!
    host=$(wait_for_window '^Preview host$') || fail "the preview host's window did not appear"
    # The preview unpacks, then loads the list file and deletes it once its show has started.
    for _ in $(seq 100); do
      [[ -e $temp/\$saver.dat && ! -e $temp/\$filelist.tmp ]] && break
      sleep 0.2
    done
    [[ -e $temp/\$saver.dat && ! -e $temp/\$filelist.tmp ]] || fail "the preview did not start its show"
    sleep 3  # the first picture and the next transition
    colours=$(picture "$host" preview)
    echo "picture of the preview host: $artifacts/screensaver-preview.png ($colours colours)"
    if ((colours < 1000)); then
      # This Wine draws no child window of another process on the screen; what the preview made
      # inside the host is checked by the host's own account below.
      echo "the screen does not show the miniature (Wine does not draw other processes' child windows)"
    fi
    [[ -z $(xdotool search --onlyvisible --name '^Saver$' 2>/dev/null) ]] || fail "a full-screen show started"
    press "$host" alt+F4
    expect_exit "$host_pid" 0 "closing the preview host"
    expect_no_fault_let_pass "$artifacts/screensaver-preview-faults.log" "the preview"
    echo "what the preview area held:"
    cat "$report"
    # The preview's window fills the area, and so does its view inside it.
    grep -Eq '^window 1 [^ ]+ "Preview" visible 152x112 other'$'\r''?$' "$report" ||
      fail "no visible window captioned Preview of the screensaver's filled the preview area"
    grep -Eq '^window 2 [^ ]+ "" visible 152x112 other'$'\r''?$' "$report" ||
      fail "the preview's view does not fill the preview area"
    rm -f "$report"
    expect_nothing_running "the preview's host window closed"
    [[ -z $(unpacked) ]] || fail "the preview left unpacked files behind: $(unpacked)"
    ;;

  password)
    clear_temp
    "$WINE" "$saver" /a &
    saver_pid=$!
    box=$(wait_for_window '^Application Error$') || fail "no error box captioned Application Error appeared"
    sleep 1
    picture "$box" password-error >/dev/null
    echo "picture of the error box: $artifacts/screensaver-password-error.png"
    press "$box" Return
    expect_exit "$saver_pid" 1 "the error box"
    expect_nothing_running "the error box closed"
    ;;

  motion)
    clear_temp
    work=$(mktemp -d)
    # The demo's settings, then every monitor, from the first picture, moving gently, one picture
    # at a time over the background, no captions, steered by keys (Space pauses the motion while
    # a picture is taken); its first photograph alone, held for 40 s, so that one hold covers
    # both pictures.
    { cat "$root/samples/demo/saver.dat"; printf '0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n'; } >"$work/saver.dat"
    printf '22\r\n40\r\nSwap\r\n \r\n \r\n' >"$work/saver.pic"
    cp "$pictures/1.jpg" "$work/1.jpg"
    # The bare screensaver beside the bare programs, packed as the maker packs one.
    bare=$programs/Saver.scr
    require_files "$bare"
    "$root/build/native/tools/pack-files" append --exe "$bare" --out "$work/Saver.scr" \
      "$work/saver.dat" "$work/saver.pic" "$work/1.jpg" >/dev/null
    report=$work/motion.txt
    export SAVER_MOTION_REPORT
    SAVER_MOTION_REPORT=$(windows_path "$report")
    read -r width height < <(xdotool getdisplaygeometry)
    # Wine learns the size of a new X screen as its desktop starts; a program that starts in
    # the same moment may still be told the size of the screen before (another test's) and lay
    # its window out for that. Such a start is made again: what is measured is the show.
    for attempt in 1 2 3; do
      rm -f "$report"
      wine_logging_faults "$artifacts/screensaver-motion-faults.log" "$work/Saver.scr" /s
      saver_pid=$!
      show=$(wait_for_window '^Saver$') || fail "no window captioned Saver appeared"
      eval "$(xdotool getwindowgeometry --shell "$show")"
      ((WIDTH == width && HEIGHT == height)) && break
      echo "start $attempt: the show's window is ${WIDTH}x$HEIGHT on a ${width}x$height screen; starting again"
      "$WINESERVER" -k 2>/dev/null || true
      wait "$saver_pid" 2>/dev/null || true
      clear_temp
    done
    ((WIDTH == width && HEIGHT == height)) || fail "the show's window never covered the screen"
    unset SAVER_MOTION_REPORT
    for _ in $(seq 100); do
      [[ -s $report ]] && break
      sleep 0.2
    done
    [[ -s $report ]] || fail "the show reported no frame of motion"
    # The photograph, 1920 x 1200, fits the screen with its shape kept, centred; the motion stays
    # within that area.
    if ((width * 1200 > height * 1920)); then
      fitted_width=$((height * 1920 / 1200)) fitted_height=$height
    else
      fitted_width=$width fitted_height=$((width * 1200 / 1920))
    fi
    area="${fitted_width}x$fitted_height+$(((width - fitted_width) / 2))+$(((height - fitted_height) / 2))"
    # The photograph cut to the framing halfway between reports $1 and $2 (read before and after
    # the picture was taken, the motion paused meanwhile: a picture of the screen takes a while,
    # longer on a busy machine) and scaled to the area, against picture $3. Both are compared at a
    # quarter of their size: the photograph's finest detail would otherwise weigh a fraction of
    # a pixel's difference in where a decoder or a scaler puts its samples.
    framed_difference() {
      local crop
      crop=$(awk '/^framing/ { l += $2 / 2; t += $3 / 2; w += $4 / 2; h += $5 / 2 } /^picture/ { s = 1920 / $2 }
                  END { printf "%dx%d+%d+%d", w * s + 0.5, h * s + 0.5, l * s + 0.5, t * s + 0.5 }' "$1" "$2")
      picture_difference \( "$pictures/1.jpg" -crop "$crop" +repage -resize "${area%%+*}!" -resize 25% \) \
        \( "$3" -crop "$area" +repage -resize 25% \)
    }
    still_difference() {
      picture_difference \( "$pictures/1.jpg" -resize "${area%%+*}!" -resize 25% \) \( "$1" -crop "$area" +repage -resize 25% \)
    }
    sleep 5
    for shot in 1 2; do
      press "$show" space
      sleep 0.5
      cp "$report" "$work/before-$shot.txt"
      screenshot root "$artifacts/screensaver-motion-$shot.png" >/dev/null
      cp "$report" "$work/after-$shot.txt"
      press "$show" space
      cat "$work/after-$shot.txt"
      framed=$(framed_difference "$work/before-$shot.txt" "$work/after-$shot.txt" "$artifacts/screensaver-motion-$shot.png")
      still=$(still_difference "$artifacts/screensaver-motion-$shot.png")
      echo "picture $shot: $artifacts/screensaver-motion-$shot.png, difference from the framing $framed," \
        "from the still photograph $still"
      close_enough "$framed" || fail "picture $shot does not show the photograph as framed (difference $framed)"
      ((shot == 2)) || sleep 8
    done
    moved=$(picture_difference "$artifacts/screensaver-motion-1.png" "$artifacts/screensaver-motion-2.png")
    echo "the two pictures differ by $moved"
    awk -v d="$moved" 'BEGIN { exit !(d != "" && d + 0 > 0.01) }' || fail "the picture did not move (difference $moved)"
    awk -v a="$framed" -v b="$still" 'BEGIN { exit !(a + 0 < b + 0) }' ||
      fail "the second picture is nearer the still photograph ($still) than its framing ($framed)"
    echo "frames a second during the hold at ${width}x$height, as the show counts them: $(sed -n 's/^fps //p' "$report")"
    press "$show" Escape
    expect_exit "$saver_pid" 0 "Escape" 5
    expect_no_fault_let_pass "$artifacts/screensaver-motion-faults.log" "the moving show"
    expect_nothing_running "the moving show ended"
    [[ -z $(unpacked) ]] || fail "the moving show left unpacked files behind: $(unpacked)"
    rm -rf "$work"
    ;;

  *)
    fail "unknown mode $mode"
    ;;
esac
echo "PASS"
