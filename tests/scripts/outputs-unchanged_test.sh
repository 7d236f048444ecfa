#!/usr/bin/env bash
# The bet and the filter write the same bytes as before their speed work: fixed bets and
# the sixteen common-filter conditions, compared by SHA-256 of "~CurTZ.ltc" and
# "~FltTZ.ltc". The filter runs on all cores and, bound to one core, on one thread.
# So do the validation report, the pair statistics, the prize check, the combination
# statistics and the batch runs, over a bet of 18 numbers (31,824 tickets) on the sample
# lottery of a fixed day, with common-filter, intersection and batch-window plans.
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

output=$home/output.txt
expect_out() { # SHA256 WHAT -- COMMAND...: the command's standard output
  local sum=$1 what=$2
  shift 3
  "$@" >"$output"
  expect "$output" "$sum" "$what"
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

export JDX_TODAY=2026-01-01
rm -rf "$home"
home=$(mktemp -d) # a fresh home for the sample lottery on that day
work=$home/boyuan/JDX
output=$home/output.txt
jdx() { "$cli" --home "$home" --quiet --yes "$@"; }
mixed=$home/mixed.flt
printf '[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:60-150;\r\n%s\r\n%s\r\n\r\n[容错]\r\n%s\r\n' \
  "交集保留=01 02 04 06 08 10 12 14 16 18 20 22 24 26;02 04 06 08 10 12 14 16 18 20 22 24 26 27 28 29 30;" \
  "交集滤除=02 04 06 08 10 12 14 16;01 02 03 04 05 06 07;" "常用过滤=Y|0-1" >"$mixed"
printf '[过滤]\r\n常用过滤=奇号个数:2-5;大号个数:2-5;\r\n' >"$home/p1.flt"
printf '[过滤]\r\n常用过滤=号码和值:80-160;AC值:6-16;\r\n' >"$home/p2.flt"
printf '@1 1 --- --- %s\r\n@1 1 --- --- %s\r\n' "$home/p1.flt" "$home/p2.flt" >"$home/two.byb"
printf 'E|1-2\r\n@1 1 --- --- %s\r\n@1 0 --- --- %s\r\n@1 1 --- --- %s\r\n' "$home/p1.flt" \
  "$mixed" "$home/p2.flt" >"$home/window.byb"
jdx info >/dev/null
jdx bet --compound "01 02 04 06 08 10 12 14 16 18 20 22 24 26 27 28 29 30" >/dev/null
cp "$work/~CurTZ.ltc" "$home/bet.ltc"

jdx validate --plan "$plan" --store --out "$home/report.htm" >/dev/null
expect "$home/report.htm" 2747e1cdcaf1a7f0be093820cc947d02b478ec119061d559053f0e6fd08fdf83 "validate --store"
jdx validate --plan "$mixed" --store --out "$home/report.htm" >/dev/null
expect "$home/report.htm" 30f5d4661df01fffa25f46f977dc16e5a17c1bc16896c349c0ec05fdcec0f5f3 "validate --store, intersections"
expect_out 71221dbf3c151e0a0353427a091766df97809bbaa7762941fda87321cb3515c6 "validate --store --tsv" -- jdx validate --plan "$mixed" --store --tsv
jdx validate --plan "$mixed" --store --failed-only --out "$home/report.htm" >/dev/null
expect "$home/report.htm" 1bf98a3f0da35e49714564d7a6e4c8e582e821a3f95b9248dd98eee6e6edace8 "validate --store --failed-only"
jdx validate --plan "$mixed" --history 2016001 2016068 --out "$home/report.htm" >/dev/null
expect "$home/report.htm" b42cc8d18a7a4e9103520e872234d989156ad7a0d830decd1188cc2356fb1366 "validate --history"
expect_out 3a603a2ec7e6a3b666ce6ebe35f6ec250d0f677c5c669c3936471e40e574fc5b "validate --history --efficiency" -- \
  jdx validate --plan "$mixed" --history 2016001 2016068 --efficiency --out "$home/report.htm"
expect "$home/report.htm" 5389c2709bb53b5df9cfbd936167c44470c9908ba82231e13335a7da1a9784c8 "validate --history --efficiency"
expect_out c9d00ecfecf6dffb3cff92a61acfafd3c34a55616989f4e8259fc010527c8537 "pairs stat --count 6" -- jdx pairs stat --count 6
expect_out 3a138f125c16ce90e53787de07886ddccf9290b11ead3be3b8593ecf45d76c41 "pairs stat --count 3" -- jdx pairs stat --count 3
expect_out 99969a16acb218de41d3d6d4601160d02350cf332935d0e15d27849bfe266c27 "stat combos 3" -- jdx stat combos 3
expect_out dc25069cbfd43afd23840fc0b561d1535cad1187a13f305ca29a85eb11f04b5e "stat combos 2 --nonzero --history" -- \
  jdx stat combos 2 --nonzero --history 2016001 2016068
expect_out 408bb59d0be557bc34ac0e3ba8aad320f4b12124c6449689f40f4786e999a5a7 "prize --rows" -- jdx prize --draw "01 04 12 14 26 28 30 + 08" --rows
expect_out 0d9cebaa1b3bfbd75066f764a4ae1b4438ebbf1348696bc843240ec824a5ab6d "prize" -- jdx prize --draw "01 04 12 14 26 28 30 + 08"
expect_out 284c7a05c18c79d5ef2d8ab7e9cec7f64dca955780c7030dcadb64d3bd2cdd4c "prize --issue --rows" -- \
  jdx prize --issue 2016068 --rows --out "$home/prize.txt"
expect "$home/prize.txt" ab2e0f4a1b590c5a68f61853a613eac3d8fa3f2e25885059bdc386b9f94fc2f3 "prize --issue --out"

for cores in all one; do
  run=("$cli" --home "$home" --quiet)
  [[ $cores == one ]] && run=(taskset -c 0 "$cli" --home "$home" --quiet)
  for step in "filter --plan $mixed|95146f011a419c5a4967754573e07b57c7906fd72b80de22e75cfe8bd5f09847|afa5b5a41966706c691fd9b864e97e8f609b53024a7f896e36fe6564ce4ae1a6" \
              "batch run $home/two.byb|4b2c6ca9c0aa64709fe2ae3011a390c9e6d81cfc329d7d91a46a98ecbf6a5f80|7be454b8a3fb7dbf8006e0c4471ef1000dcd30ed6b5b4f5955c3a3fe3dd2ccbc"; do
    IFS='|' read -r command kept removed <<<"$step"
    cp "$home/bet.ltc" "$work/~CurTZ.ltc"
    read -ra words <<<"$command"
    "${run[@]}" "${words[@]}" >/dev/null
    expect "$work/~CurTZ.ltc" "$kept" "$command, $cores core(s)"
    expect "$work/~FltTZ.ltc" "$removed" "$command, $cores core(s)"
  done
  cp "$home/bet.ltc" "$work/~CurTZ.ltc"
  "${run[@]}" batch run "$home/window.byb" >/dev/null
  expect "$work/~CurTZ.ltc" 5b5c77c66d666bf1a62f974c11c43084badc469224720830e9b4762121a6eaf1 "batch run with a window, $cores core(s)"
  expect "$work/~FltTZ.ltc" 2c25426639d0c49b302ab5c820261019e4aaef92cd57cb1cd26a3e106002b744 "batch run with a window, $cores core(s)"
done
exit $status
