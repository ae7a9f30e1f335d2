#!/usr/bin/env bash
# A short match under a real GUI: the Release build against Fairy-Max through
# xboard (headless, under Xvfb), games over the XBoard protocol and over UCI
# through polyglot, at a fast control. Fails when a game of Tenby's ends
# abnormally (lost on time, an illegal move, a false claim, a crash, silence),
# when a match does not play all its games, or when the GUI, the adapter or the
# opponent is missing, so that a change cannot break the dialogue with a GUI
# unseen.
#
#     tools/smoke-match.sh [--games N] [--tc 'XBOARD TIME CONTROL'] [--out DIR]
#
# Needs xboard, xvfb-run, polyglot and fairymax (Debian installs them in
# /usr/games), and build/tenby with build/Tbook.bin.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export PATH="$PATH:/usr/games"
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

for tool in xboard xvfb-run polyglot fairymax python3 timeout; do
  command -v "$tool" >/dev/null || { echo "smoke-match: FAILED: $tool is not installed" >&2; exit 1; }
done
for f in tenby Tbook.bin; do
  [ -f "$root/build/$f" ] || { echo "smoke-match: FAILED: build/$f is missing (make build)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out="$work/results"
# The engine plays from a folder of its own, with its book beside it.
mkdir -p "$work/engine" "$work/home" "$out"
cp "$root/build/tenby" "$root/build/Tbook.bin" "$work/engine/"
read -r -a tcargs <<<"$tc"

# Fairy-Max 5.0b now and then dies at the start of a game (a segmentation fault
# on xboard's opening commands, half the time here with no Tenby in sight:
# "Error writing to second chess program", or its flag falling before its first
# move). A match cut short by the opponent alone is played again, up to ATTEMPTS
# times, and then only warned about; a game that Tenby loses abnormally fails at
# once.
ATTEMPTS=3
failed=0
for proto in xboard uci; do
 for attempt in $(seq "$ATTEMPTS"); do
  pgn="$out/$proto.pgn"
  rm -f "$pgn"
  uci=()
  [ "$proto" = uci ] && uci=(-fUCI)
  # Far more than the games need: a hung engine or GUI fails the match.
  ( cd "$work" && HOME="$work/home" timeout -k 5 $((games * 60 + 60)) \
      xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" \
      xboard -noGUI -mg "$games" -fcp "$work/engine/tenby" -fd "$work/engine" "${uci[@]}" \
      -fn Tenby -scp fairymax -sn Fairy-Max \
      -adapterCommand 'polyglot -noini -ec "%fcp" -ed "%fd"' \
      "${tcargs[@]}" -sgf "$pgn" \
      -autoCallFlag true -testLegality true -testClaims true -checkMates true \
      -materialDraws true -trivialDraws false -ponderNextMove false -smpCores 1 \
      -defaultHashSize 16 -egtFormats "" -reuseFirst true -reuseSecond true \
      -popupExitMessage false -popupMoveErrors false -soundProgram "" \
      -saveSettingsOnExit false -matchPause 200 ) >"$out/$proto.log" 2>&1 || true
  # When the opponent hangs it, xboard can outlive xvfb-run and the timeout, and
  # spin on, deaf to SIGTERM: end whatever is left of this match (its command
  # lines name $work).
  pkill -KILL -f -- "$work/engine/tenby" 2>/dev/null || true
  # Every game played to a result, none of Tenby's lost abnormally. Exit 3:
  # too few games, which the opponent may have cut short.
  status=0
  python3 - "$pgn" "$games" "$proto" <<'EOF' || status=$?
import re, sys
path, wanted, proto = sys.argv[1], int(sys.argv[2]), sys.argv[3]
try:
    text = open(path, errors='replace').read()
except OSError as e:
    sys.exit('no games: %s' % e)
problems, score = [], [0, 0, 0]
abnormal = re.compile(r'time|flag|illegal|invalid|forfeit|false|crash|exit|disconnect|'
                      r'respon|error', re.I)
games = re.split(r'\n(?=\[Event )', text.strip()) if text.strip() else []
for n, game in enumerate(games, 1):
    tags = dict(re.findall(r'^\[(\w+) "(.*)"\]', game, re.M))
    result = tags.get('Result', '*')
    if result not in ('1-0', '0-1', '1/2-1/2'):
        problems.append('game %d has no result' % n)
        continue
    tenby_white = tags.get('White') == 'Tenby'
    lost = (result == '0-1') == tenby_white and result != '1/2-1/2'
    won = not lost and result != '1/2-1/2'
    score[0 if won else 2 if lost else 1] += 1
    ending = re.findall(r'\{([^}]*)\}\s*(?:1-0|0-1|1/2-1/2)\s*$', game)
    why = ending[-1] if ending else ''
    if lost and abnormal.search(why):
        problems.append('game %d lost abnormally: %s' % (n, why))
print('smoke-match %s: %d games, Tenby +%d =%d -%d' % (proto, len(games), *score))
if problems:
    sys.exit('; '.join(problems))
if len(games) != wanted:
    print('%d of %d games played' % (len(games), wanted), file=sys.stderr)
    sys.exit(3)
EOF
  [ "$status" -eq 0 ] && break
  # Played again only when the opponent is what went wrong: its pipe broke, or
  # Tenby won a game on its flag.
  if [ "$status" -eq 3 ] &&
     grep -qE 'second chess program|White wins on time|Black wins on time' \
       "$out/$proto.log" "$pgn" 2>/dev/null; then
    if [ "$attempt" -lt "$ATTEMPTS" ]; then
      echo "smoke-match: the opponent cut the $proto match short; playing it again" >&2
      continue
    fi
    echo "smoke-match: WARNING: the opponent cut the $proto match short $ATTEMPTS times" >&2
    break
  fi
  echo "smoke-match: FAILED: the $proto match; GUI output in $out/$proto.log" >&2
  tail -n 20 "$out/$proto.log" >&2 || true
  failed=1
  break
 done
done
[ "$failed" -eq 0 ] && echo "smoke-match: every game ended normally"
exit "$failed"
