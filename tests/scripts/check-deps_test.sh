#!/usr/bin/env bash
# scripts/check-deps passes with the real package list and fails, naming the package, for
# a list without one of the packages the configured build uses.
#   check-deps_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$source_dir/scripts/check-deps" "$build_dir"

"$source_dir/scripts/install-deps" --list >"$work/all"
for dropped in qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libsodium-dev; do
  grep -vx "$dropped" "$work/all" >"$work/list"
  if "$source_dir/scripts/check-deps" "$build_dir" "$work/list" 2>"$work/err"; then
    echo "check-deps passed a list without $dropped" >&2
    exit 1
  fi
  grep -q "package $dropped " "$work/err" || {
    echo "check-deps did not name $dropped:" >&2
    cat "$work/err" >&2
    exit 1
  }
done
echo "check-deps: ok"
