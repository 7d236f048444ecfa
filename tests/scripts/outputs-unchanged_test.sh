#!/usr/bin/env bash
# The bet and the filter write the same bytes as before their speed work: fixed bets and
# the sixteen common-filter conditions, compared by SHA-256 of "~CurTZ.ltc" and
# "~FltTZ.ltc". The filter runs on all cores and, bound to one core, on one thread.
#   outputs-unchanged_test.sh SOURCE_DIR JDX_CLI
set -euo pipefail
source_dir=$1
cli=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
work=$home/boyuan/JDX
plan=$source_dir/bench/data/common16.flt
status=0

expect() { # FILE SHA256 WHAT
  local sum
  sum=$(sha256sum "$1" | cut -d' ' -f1)
  if [[ "$sum" != "$2" ]]; then
    echo "$3: $(basename "$1") has SHA-256 $sum, expected $2" >&2
    status=1
  fi
}

for cores in all one; do
  run=("$cli")
  [[ $cores == one ]] && run=(taskset -c 0 "$cli")
  "${run[@]}" --home "$home" --quiet bet --compound "$(seq -f %02g -s ' ' 1 30)" >/dev/null
  expect "$work/~CurTZ.ltc" 8d6360ce33cd1d62bafb81ebd97cb545baa28d330803e2191d2c94f2218d155e \
    "bet of 30 numbers"
  "${run[@]}" --home "$home" --quiet filter --plan "$plan" >/dev/null
  expect "$work/~CurTZ.ltc" 98b1a20e092b924af1067c976fc818a1c025cd77b7e103ddd7c799e24267eb99 \
    "filter of 30 numbers, $cores core(s)"
  expect "$work/~FltTZ.ltc" be56f3b8320e88b51408bdf7e1c41b0a0a5c5086d0170041ad06a8389d47d5be \
    "filter of 30 numbers, $cores core(s)"

  "${run[@]}" --home "$home" --quiet bet --compound "$(seq -f %02g -s ' ' 3 28)" >/dev/null
  expect "$work/~CurTZ.ltc" e764792efc019edb0b47c05a480d5a232c7d92e2b07da0fb032788ffb481f2b1 \
    "bet of 26 numbers"
  "${run[@]}" --home "$home" --quiet filter --plan "$plan" >/dev/null
  expect "$work/~CurTZ.ltc" 164077b32d69635eb5521964f56d091a7b239901ae1a19e13a2d8014e332080c \
    "filter of 26 numbers, $cores core(s)"
  expect "$work/~FltTZ.ltc" 207f923795b6080ada745c56f43c0ed8fd55c43c8fe1fee72265a341e7089bbc \
    "filter of 26 numbers, $cores core(s)"
done
exit $status
