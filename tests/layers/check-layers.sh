#!/usr/bin/env bash
# Arrows point down only: no file of a layer includes a file of a layer above it, and the
# products (setup, screensaver, maker) and the developers' tools (dev-tools, wine-harness)
# include none of their siblings. bench/ and tests/ may include anything and are not read.
# Prints every offending file with its include, and fails when there is one.
#
#   tests/layers/check-layers.sh [SOURCE_TREE]      (default: the tree this script is in)
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

# One row per layer, bottom up: whether its folders may include one another, then the folders.
layers=(
  "together common container show_files"
  "together graphics"
  "together codecs"
  "together platform"
  "together transition"
  "apart setup screensaver maker"
  "apart dev-tools wine-harness"
)

table= folders=()
for rank in "${!layers[@]}"; do
  read -r sharing names <<<"${layers[rank]}"
  for folder in $names; do
    table+="$folder $rank $sharing "
    [[ -d $folder ]] && folders+=("$folder")
  done
done
((${#folders[@]})) || { echo "no layer folder in $(pwd)" >&2; exit 2; }

# Every include of the layers' source files, as FILE:LINE:TEXT; an include relative to the file
# ("../x.h") counts as the path it names.
{ grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp' --include='*.rc' \
    --include='*.in' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${folders[@]}" || true; } |
  awk -v table="$table" '
    BEGIN {
      count = split(table, cells, " ")
      for (i = 1; i + 2 <= count; i += 3) { rank[cells[i]] = cells[i + 1]; sharing[cells[i]] = cells[i + 2] }
    }
    # The path with "." and ".." segments resolved.
    function normalised(path,    parts, n, i, out, depth, result) {
      n = split(path, parts, "/")
      depth = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == "..") { if (depth > 0) depth--; continue }
        out[++depth] = parts[i]
      }
      result = ""
      for (i = 1; i <= depth; i++) result = result (i > 1 ? "/" : "") out[i]
      return result
    }
    {
      file = $0; sub(/:.*/, "", file)
      line = $0; sub(/^[^:]*:[^:]*:/, "", line)
      included = line
      sub(/^[^<"]*[<"]/, "", included); sub(/[">].*/, "", included)
      path = included
      if (path ~ /^\.\.?\//) { directory = file; sub(/\/[^\/]*$/, "", directory); path = normalised(directory "/" path) }
      if (path !~ /\//) next
      from = file; sub(/\/.*/, "", from)
      to = path; sub(/\/.*/, "", to)
      if (!(to in rank) || to == from) next
      if (rank[to] + 0 > rank[from] + 0) {
        printf "%s includes \"%s\": %s is a layer above %s\n", file, included, to, from
        bad++
      } else if (rank[to] == rank[from] && sharing[from] == "apart") {
        printf "%s includes \"%s\": %s and %s are siblings, neither includes the other\n", file, included, from, to
        bad++
      }
    }
    END { exit bad > 0 }'
