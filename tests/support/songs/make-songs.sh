#!/usr/bin/env bash
# Makes the test songs of this folder (committed; run again only to change them): sine tones,
# whose steady loudness shows a fade at once, in the forms the maker reads.
set -euo pipefail
cd "$(dirname "$0")"
tone() { ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=$1:sample_rate=$2:duration=$3" "${@:4}"; }
tone 440 44100 3 -af volume=0.5 -ac 2 -c:a libvorbis -q:a 2 tone-440-3s.ogg
tone 880 44100 0.5 -ac 2 -c:a libvorbis -q:a 0 tone-880-short.ogg
tone 220 22050 0.5 -ac 1 -c:a libvorbis -q:a 0 tone-220-short-22k-mono.ogg
tone 440 22050 0.5 -ac 1 tone.wav
tone 440 22050 0.5 -ac 1 tone.flac
tone 440 22050 0.5 -ac 1 -c:a libmp3lame -b:a 32k tone.mp3
