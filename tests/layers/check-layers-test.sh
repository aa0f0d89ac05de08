#!/usr/bin/env bash
# The layer check on one-file source trees: which includes it lets pass and which it reports,
# with the file and the include. Ends with the count of passed and failed cases.
set -euo pipefail
check=$(dirname "$0")/check-layers.sh
trees=$(mktemp -d)
trap 'rm -rf "$trees"' EXIT

# file | its include line | what the check reports ("" when it lets it pass)
cases=(
  'graphics/bitmap.cpp|#include "common/errors.h"|'
  'container/reader.cpp|#include "show_files/show_fields.h"|'
  'transition/view.h|#include "platform/form.h"|'
  'maker/core/build.cpp|#include "maker/core/options.h"|'
  'codecs/png.cpp|#include <png.h>|'
  'codecs/bmp.cpp|#include "resource_ids.h"|'
  'graphics/canvas.cpp|#include "codecs/jpeg.h"|graphics/canvas.cpp includes "codecs/jpeg.h": codecs is a layer above graphics'
  'common/errors.h|  #  include <platform/window.h>|common/errors.h includes "platform/window.h": platform is a layer above common'
  'platform/win32/window.cpp|#include "../../transition/view.h"|platform/win32/window.cpp includes "../../transition/view.h": transition is a layer above platform'
  'maker/window/form.cpp|#include "screensaver/show/order.h"|maker/window/form.cpp includes "screensaver/show/order.h": maker and screensaver are siblings, neither includes the other'
  'wine-harness/probe/probe.cpp|#include "dev-tools/frame-digest/digest.h"|wine-harness/probe/probe.cpp includes "dev-tools/frame-digest/digest.h": wine-harness and dev-tools are siblings, neither includes the other'
)

passed=0 failed=0
for number in "${!cases[@]}"; do
  IFS='|' read -r file include expected <<<"${cases[number]}"
  tree=$trees/$number
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a source file\n%s\n' "$include" >"$tree/$file"
  status=0
  report=$(bash "$check" "$tree" 2>&1) || status=$?
  if [[ $report == "$expected" && $status == $([[ -z $expected ]] && echo 0 || echo 1) ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $file with $include: exit $status, reported [$report], expected [$expected]"
  fi
done
echo "$passed passed, $failed failed"
((failed == 0))
