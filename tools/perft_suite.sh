#!/usr/bin/env bash
# perft_suite.sh PERFT DEPTH FILE: runs the perft tool on every position of an EPD
# file (FEN ;D1 n ;D2 n ...) at DEPTH, or at the deepest depth a position gives
# when that is less, and compares the leaf counts. Exits 1 on any difference.
set -euo pipefail
perft=$1 depth=$2 file=$3
[ -r "$file" ] || { echo "cannot read $file" >&2; exit 1; }

positions=0 failed=0 total=0
start=$(date +%s%N)
while IFS= read -r line || [ -n "$line" ]; do
  [ -n "${line// /}" ] || continue
  fen=${line%%;*}
  fen=${fen%"${fen##*[! ]}"}
  d=0 expected=
  IFS=';' read -ra fields <<<"${line#*;}"
  for f in "${fields[@]}"; do
    read -r tag count <<<"$f"
    n=${tag#D}
    if [ "$n" -le "$depth" ] && [ "$n" -gt "$d" ]; then d=$n expected=$count; fi
  done
  [ "$d" -gt 0 ] || { echo "no counts: $fen" >&2; failed=$((failed + 1)); continue; }
  got=$("$perft" "$d" "$fen" 2>/dev/null | sed -n 's/^Nodes searched: //p')
  positions=$((positions + 1))
  total=$((total + ${got:-0}))
  if [ "$got" = "$expected" ]; then
    printf 'ok    D%d %12s  %s\n' "$d" "$got" "$fen"
  else
    printf 'FAIL  D%d %12s  expected %s  %s\n' "$d" "${got:-none}" "$expected" "$fen"
    failed=$((failed + 1))
  fi
done <"$file"
ms=$((($(date +%s%N) - start) / 1000000))
echo "$positions positions, $failed failed, $total leaves in $ms ms"
[ "$positions" -gt 0 ] && [ "$failed" -eq 0 ]
