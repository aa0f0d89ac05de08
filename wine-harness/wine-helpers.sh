# The small helpers every script that drives the Windows programs under Wine needs: the
# integration tests and the demo source this file. It sources wine-harness/wine-env.sh (which Wine,
# which programs) and expects WINEPREFIX to be set before the helpers that look into the prefix
# are called.
#
# Every wait has a limit: a window that never comes or a program that never ends fails the script
# with a message, instead of hanging until the test runner's own limit.
#
# fail's prefix: "FAIL: " by default (CTest looks for it); a script may set FAIL_PREFIX before
# sourcing this file.

source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
FAIL_PREFIX=${FAIL_PREFIX:-FAIL: }

fail() {
  echo "$FAIL_PREFIX$*" >&2
  exit 1
}

# Fails unless every named file is there.
require_files() {
  local file
  for file in "$@"; do
    [[ -f $file ]] || fail "$file is missing; build and pack first (scripts/build.sh)"
  done
}

require_prefix() {
  [[ -f $WINEPREFIX/system.reg ]] || fail "no Wine prefix at $WINEPREFIX"
}

# Ends every Wine process of the prefix when the script ends, however it ends.
stop_wine_on_exit() {
  trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
}

# The machine field of a PE file's header: 014c for 32-bit x86, 8664 for x86-64.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# The system directory as a program of file $1's width sees it: a 32-bit program in a 64-bit
# prefix (as on 64-bit Windows) is shown syswow64 under the name system32.
system_dir_for() {
  if [[ $(pe_machine "$1") == 014c ]] && grep -q '^#arch=win64' "$WINEPREFIX/system.reg"; then
    echo "$WINEPREFIX/drive_c/windows/syswow64"
  else
    echo "$WINEPREFIX/drive_c/windows/system32"
  fi
}

# A Linux path as Windows programs under Wine see it (drive Z: is the root folder).
windows_path() { echo "Z:${1//\//\\}"; }

# Sets temp to the prefix's temporary folder, where every start of the screensaver unpacks ("$" +
# the entry's name): the user's Temp folder (AppData\Local\Temp in later Wine versions).
find_temp_folder() {
  temp=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 4 -type d -name Temp -not -path '*/Public/*' |
    head -n1)
  [[ -d $temp ]] || fail "no temporary folder in $WINEPREFIX"
}
clear_temp() { rm -f "$temp"/\$*; }
# The unpacked files in the temporary folder, sorted, on one line.
unpacked() { find "$temp" -maxdepth 1 -name '$*' -printf '%f\n' | LC_ALL=C sort | tr '\n' ' '; }

# The id of the first visible window whose title matches $1, waiting up to $2 seconds (60).
# Searches one at a time rather than with xdotool's --sync: a window that goes while xdotool
# looks at it (the miniature ending as the show starts) makes that search fail with BadWindow.
wait_for_window() {
  local deadline=$((SECONDS + ${2:-60})) found
  while ((SECONDS < deadline)); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [[ -n $found ]] && echo "$found" && return 0
    sleep 0.2
  done
  return 1
}

window_shown() { [[ -n $(xdotool search --onlyvisible --name "$1" 2>/dev/null) ]]; }

# Waits up to $2 seconds (20) until no visible window's title matches $1.
wait_for_no_window() {
  local deadline=$((SECONDS + ${2:-20}))
  while ((SECONDS < deadline)); do
    window_shown "$1" || return 0
    sleep 0.2
  done
  return 1
}

# Gives window $1 the keyboard, waiting up to five seconds until it has it. The test screens run
# no window manager, so nothing activates windows; focusing needs none.
focus() {
  local deadline=$((SECONDS + 5))
  while ((SECONDS < deadline)); do
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || true
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
    sleep 0.2
  done
  echo "window $1 did not take the keyboard; typing anyway"
}

# A key (xdotool's name, "space", "alt+F4") for window $1.
press() {
  focus "$1"
  timeout 10 xdotool key --clearmodifiers "$2"
}

# Types $2 into window $1, then Enter.
type_into() {
  focus "$1"
  timeout 30 xdotool type --delay 40 "$2"
  timeout 10 xdotool key --clearmodifiers Return
}

# Waits up to $4 seconds (30) for process $1 to end and fails unless its exit code is $2; $3 says
# after what.
expect_exit() {
  local deadline=$((SECONDS + ${4:-30})) status=0
  while ((SECONDS < deadline)) && kill -0 "$1" 2>/dev/null; do
    sleep 0.2
  done
  kill -0 "$1" 2>/dev/null && fail "the program still runs after $3"
  wait "$1" || status=$?
  [[ $status == "$2" ]] || fail "the program ended with exit code $status after $3, not $2"
}

# Runs the setup program $1, which must unpack the screensaver to $2 before it asks, answers
# "&Yes" (Enter) and checks that the screensaver stays installed there.
install_with_setup() {
  local setup=$1 installed=$2 setup_pid dialog
  rm -f "$installed"
  "$WINE" "$setup" &
  setup_pid=$!
  dialog=$(wait_for_window '^Setup$') || fail "no window captioned Setup appeared"
  [[ -f $installed ]] || fail "the setup program did not unpack $(basename "$installed") into $(dirname "$installed")"
  press "$dialog" Return
  expect_exit "$setup_pid" 0 "Enter (Yes)"
  [[ -f $installed ]] || fail "Yes did not leave $installed"
}

# Runs the rest of the command line under Wine with its faults reported to the file $1, in the
# background (the caller takes $!). A fault inside a window procedure Wine reports and lets pass
# ("ignoring exception"); Windows may end the program there.
wine_logging_faults() {
  local log=$1
  shift
  mkdir -p "$(dirname "$log")"
  WINEDEBUG=-all,err+seh "$WINE" "$@" 2>"$log" &
}

# Fails when the fault log $1 shows a fault that was let pass; $2 says in what.
expect_no_fault_let_pass() {
  if grep -q "ignoring exception" "$1"; then
    fail "$2 met a fault that Wine let pass: $(grep -m1 -B3 'ignoring exception' "$1" | tr '\n' ' ')"
  fi
}

# Nothing of the programs may be left running.
expect_nothing_running() {
  timeout 30 "$WINESERVER" -w || fail "Wine processes still run after $1"
}

# Keeps a picture of window $1 (or "root") as file $2 and prints its number of colours: a
# photograph has tens of thousands, an empty window one.
screenshot() {
  mkdir -p "$(dirname "$2")"
  timeout 30 import -window "$1" "$2" || fail "cannot take a picture of window $1"
  identify -format %k "$2"
}

# Takes pictures of the whole screen as $1 until one shows more than $2 colours, for up to $3
# seconds (10); prints the last count.
screenshot_until_colours() {
  local deadline=$((SECONDS + ${3:-10})) colours
  while :; do
    colours=$(screenshot root "$1")
    ((colours > $2 || SECONDS >= deadline)) && break
    sleep 0.2
  done
  echo "$colours"
}

# How far two pictures of one size differ: the RMSE of their pixels as ImageMagick's compare
# measures it, normalised to 0 (the same) to 1. Prints nothing when they cannot be compared (a
# file missing or no picture), so that no error text passes for a number. The two pictures may
# be given as compare's image sequences, \( FILE operations \).
picture_difference() {
  # compare exits 1 when the pictures differ, which is no failure here; it prints "absolute
  # (normalised)".
  { compare -metric RMSE "$@" null: 2>&1 || true; } | sed -nE 's/^[0-9.e+-]+ \(([0-9.e+-]+)\)$/\1/p'
}

# How far the part WxH+X+Y ($3) of the screen picture $2 is from picture $1 resized to that part's
# size (a photograph as the show fits it into the part); 0 to 1, as picture_difference.
fitted_difference() {
  picture_difference \( "$1" -resize "${3%%+*}!" \) \( "$2" -crop "$3" +repage \)
}

# Whether a difference is small enough for a picture that the show drew from a photograph
# (scaled, and JPEG-coded): under 0.08.
close_enough() { awk -v d="$1" 'BEGIN { exit !(d != "" && d + 0 < 0.08) }'; }
