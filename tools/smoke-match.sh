#!/usr/bin/env bash
# A short match under a real GUI: the Release build against Fairy-Max through
# xboard (headless, under Xvfb), two games over the XBoard protocol and two over
# UCI through polyglot, at a fast control. Fails when a game of Tenby's ends
# abnormally (lost on time, an illegal move, a false claim, a crash, silence) or
# when a match does not play all its games, so that a change cannot break the
# dialogue with a GUI unseen.
#
#     tools/smoke-match.sh [--games N] [--tc 'XBOARD TIME CONTROL'] [--out DIR]
#
# Needs the match kit (../shared/match beside the repository, or MATCH_KIT),
# xboard, xvfb-run, polyglot and fairymax, and build/tenby with build/Tbook.bin.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kit="${MATCH_KIT:-$root/../shared/match}"
games=2
tc='-tc 0:05 -mps 40'
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --games) games="$2"; shift 2 ;;
    --tc) tc="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "smoke-match: unknown argument $1" >&2; exit 2 ;;
  esac
done

# Without the kit there is no GUI match to play: said loudly, not failed, since
# its absence is the machine's, not the engine's.
if [ ! -x "$kit/match.sh" ]; then
  echo "smoke-match: SKIPPED: no match kit at $kit (set MATCH_KIT)" >&2
  exit 0
fi
opponent="$(command -v fairymax || echo /usr/games/fairymax)"
[ -x "$opponent" ] || { echo "smoke-match: fairymax is not installed" >&2; exit 2; }
for f in tenby Tbook.bin; do
  [ -f "$root/build/$f" ] || { echo "smoke-match: build/$f is missing (make build)" >&2; exit 2; }
done

work="$(mktemp -d)"
[ -n "$out" ] || out="$work/results"
# The engine plays from a folder of its own, with its book beside it.
mkdir -p "$work/engine" "$out"
cp "$root/build/tenby" "$root/build/Tbook.bin" "$work/engine/"

failed=0
for proto in xboard uci; do
  dir="$out/$proto"
  "$kit/match.sh" --engine1 "$work/engine/tenby" --dir1 "$work/engine" --proto1 "$proto" \
    --name1 Tenby --engine2 "$opponent" --proto2 xboard --name2 Fairy-Max \
    --games "$games" --tc "$tc" --out "$dir" >"$dir.log" 2>&1 || true
  cat "$dir/summary.txt" 2>/dev/null || tail -n 20 "$dir.log"
  # Every game played, none of Tenby's ended abnormally, the match not aborted.
  if ! python3 - "$dir/summary.json" "$games" <<'EOF'; then
import json, sys
try:
    s = json.load(open(sys.argv[1]))
except (OSError, ValueError) as e:
    sys.exit('no summary: %s' % e)
played = s['wins'] + s['draws'] + s['losses']
bad = {k: v['engine1'] for k, v in s['abnormal'].items() if v['engine1']}
problems = []
if played != int(sys.argv[2]):
    problems.append('%d of %s games played' % (played, sys.argv[2]))
if bad:
    problems.append('abnormal endings of Tenby: %s' % bad)
if s['meta'].get('aborted'):
    problems.append('aborted: %s' % s['meta']['aborted'])
if problems:
    sys.exit('; '.join(problems))
EOF
    echo "smoke-match: the $proto match failed; logs in $dir" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "smoke-match: every game ended normally"
exit "$failed"
