# Sourced by the install scripts that add apt sources. A new source names the archive the
# machine's own apt sources already use for the same distribution: a machine is set up with the
# mirror it may reach (a company's own, another country's), and the project names none.

# The files apt reads its sources from: the one-line format in sources.list and *.list, the
# deb822 format in *.sources.
apt_source_files() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] && echo "$file"
  done
  return 0
}

# The URIs of the archives that the machine installs packages of suite $1 from (binary "deb"
# sources, enabled), each once, in the order the sources list them. Reads the files named after
# the suite, or those of apt_source_files.
apt_archive_uris() {
  local suite=$1 file
  shift
  local files=("$@")
  ((${#files[@]})) || mapfile -t files < <(apt_source_files)
  for file in "${files[@]}"; do
    if [[ $file == *.sources ]]; then
      # Stanzas are separated by blank lines; a field may go on in lines that start with a space
      # (a key block under Signed-By); lines starting with "#" are comments.
      awk -v suite="$suite" '
        BEGIN { RS = ""; FS = "\n" }
        {
          split("", field)
          name = ""
          for (i = 1; i <= NF; i++) {
            if ($i ~ /^#/) continue
            if ($i ~ /^[ \t]/) { if (name != "") field[name] = field[name] " " $i; continue }
            colon = index($i, ":")
            if (colon == 0) continue
            name = tolower(substr($i, 1, colon - 1))
            field[name] = substr($i, colon + 1)
          }
          if (tolower(field["enabled"]) ~ /^[ \t]*no[ \t]*$/) next
          if (!has_word(field["types"], "deb") || !has_word(field["suites"], suite)) next
          count = split(field["uris"], uris, /[ \t]+/)
          for (u = 1; u <= count; u++) if (uris[u] != "") print uris[u]
        }
        function has_word(text, word,    words, n, k) {
          n = split(text, words, /[ \t]+/)
          for (k = 1; k <= n; k++) if (words[k] == word) return 1
          return 0
        }' "$file"
    else
      # deb [options] URI SUITE COMPONENT...; the options in brackets may hold spaces.
      awk -v suite="$suite" '
        {
          sub(/#.*/, "")
          gsub(/\[[^]]*\]/, "")
          if ($1 == "deb" && $3 == suite) print $2
        }' "$file"
    fi
  done | awk '!seen[$0]++'
}
