#!/usr/bin/env python3
"""Self-play match of two builds or two styles, stopped early by a sequential
probability ratio test.

Plays batches of games through the shared match kit (xboard under Xvfb), each
batch from the next openings of its file (from the first, or from
--first-opening N, so that a second gauntlet plays fresh openings), and after each batch prints the games
so far, the score, Elo with its 95% error and the log-likelihood ratio of
H1 (Elo = elo1) against H0 (Elo = elo0). It stops when the ratio leaves
[ln(beta / (1 - alpha)), ln((1 - beta) / alpha)] or at --max-games.

    tools/sprt.py --engine1 build/tenby --opt1 Style=Strong \\
                  --engine2 build/tenby --opt2 Style=Classic --out /tmp/sprt

Both engines run from their own folder (the folder of the executable), where
they find their book; an engine given as a bare command (phalanx, stockfish)
is found on the PATH and runs from here. With --concurrency N, N batches play
at once: each game's two engines take turns on one core, so N below half the
cores keeps the clocks honest. Exit status 0 whatever the verdict; 2 on a bad argument
or a failed match.
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys


def openings(path):
    """The games of a PGN file, as text."""
    with open(path) as f:
        text = f.read()
    games = re.split(r'\n\s*\n(?=\[Event )', text.strip())
    return [g.strip() + '\n' for g in games if g.strip()]


def score_stats(w, d, l):
    n = w + d + l
    s = (w + d / 2) / n
    var = (w * (1 - s) ** 2 + d * (0.5 - s) ** 2 + l * s ** 2) / n
    return n, s, var


def expected_score(elo):
    return 1 / (1 + 10 ** (-elo / 400))


def llr(w, d, l, elo0, elo1):
    """The log-likelihood ratio of elo1 against elo0, by the normal
    approximation of the trinomial model."""
    n, s, var = score_stats(w, d, l)
    if n == 0 or var <= 0:
        return 0.0
    s0, s1 = expected_score(elo0), expected_score(elo1)
    return n * (s1 - s0) * (2 * s - s0 - s1) / (2 * var)


def elo_of(s):
    s = min(max(s, 1e-6), 1 - 1e-6)
    return -400 * math.log10(1 / s - 1)


def elo_and_error(w, d, l):
    n, s, var = score_stats(w, d, l)
    se = math.sqrt(var / n) if n else 0
    lo, hi = elo_of(s - 1.96 * se), elo_of(s + 1.96 * se)
    return elo_of(s), (hi - lo) / 2


def engine_path(engine):
    """An engine named by a path runs from its own folder, where it finds its
    book; one named by a bare command (phalanx) is looked up on the PATH."""
    if os.sep in engine:
        engine = os.path.abspath(engine)
        return engine, os.path.dirname(engine)
    return engine, os.getcwd()


def start_batch(a, match, lines, batch):
    """Starts the match of one batch; returns the process and its folder."""
    first = (a.first_opening - 1 + batch * a.batch // 2) % len(lines)
    chosen = [lines[(first + i) % len(lines)] for i in range(a.batch // 2)]
    out = os.path.join(a.out, f'batch{batch:03d}')
    os.makedirs(out, exist_ok=True)
    opening_file = os.path.join(out, 'openings.pgn')
    with open(opening_file, 'w') as f:
        f.write('\n'.join(chosen))
    engine1, dir1 = engine_path(a.engine1)
    engine2, dir2 = engine_path(a.engine2)
    cmd = [match, '--engine1', engine1, '--proto1', a.proto1 or a.proto,
           '--engine2', engine2, '--proto2', a.proto2 or a.proto,
           '--dir1', dir1, '--dir2', dir2,
           '--name1', a.name1, '--name2', a.name2,
           '--games', str(a.batch), '--tc', a.tc, '--openings', opening_file,
           '--out', out]
    if a.opt1:
        cmd += ['--opt1', a.opt1]
    if a.opt2:
        cmd += ['--opt2', a.opt2]
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return proc, out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    kit_default = os.path.normpath(os.path.join(here, '..', '..', 'shared', 'match'))
    p = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    p.add_argument('--engine1', required=True)
    p.add_argument('--engine2', required=True)
    p.add_argument('--opt1', default='')
    p.add_argument('--opt2', default='')
    p.add_argument('--name1', default='Tenby-1')
    p.add_argument('--name2', default='Tenby-2')
    p.add_argument('--proto', default='xboard', choices=['xboard', 'uci'])
    p.add_argument('--proto1', choices=['xboard', 'uci'], help='engine1 protocol (--proto)')
    p.add_argument('--proto2', choices=['xboard', 'uci'], help='engine2 protocol (--proto)')
    p.add_argument('--concurrency', type=int, default=1,
                   help='batches played at once; keep it below half the cores')
    p.add_argument('--tc', default='-tc 0:10 -mps 40')
    p.add_argument('--elo0', type=float, default=0)
    p.add_argument('--elo1', type=float, default=10)
    p.add_argument('--alpha', type=float, default=0.05)
    p.add_argument('--beta', type=float, default=0.05)
    p.add_argument('--batch', type=int, default=20, help='games per batch (even)')
    p.add_argument('--max-games', type=int, default=400)
    p.add_argument('--first-opening', type=int, default=1,
                   help="the opening of the kit's file that the first batch starts from (1 up)")
    p.add_argument('--kit', default=kit_default, help='folder of match.sh')
    p.add_argument('--out', required=True)
    a = p.parse_args()
    if a.batch < 2 or a.batch % 2:
        p.error('--batch must be even and at least 2')
    if a.concurrency < 1:
        p.error('--concurrency must be at least 1')
    if a.first_opening < 1:
        p.error('--first-opening must be at least 1')
    match = os.path.join(a.kit, 'match.sh')
    if not os.path.exists(match):
        sys.exit(f'sprt.py: no match kit at {a.kit}')
    lines = openings(os.path.join(a.kit, 'openings.pgn'))
    lower = math.log(a.beta / (1 - a.alpha))
    upper = math.log((1 - a.beta) / a.alpha)
    os.makedirs(a.out, exist_ok=True)
    print(f'SPRT elo0 {a.elo0:g} elo1 {a.elo1:g} alpha {a.alpha:g} beta {a.beta:g}: '
          f'bounds {lower:.2f} .. {upper:.2f}; {a.tc}; batches of {a.batch}', flush=True)
    w = d = l = 0
    abnormal = {}
    batch = 0
    verdict = 'no verdict'
    while w + d + l < a.max_games:
        # A round plays --concurrency batches at once, each from the next
        # openings, each opening played with both colours.
        left = (a.max_games - (w + d + l) + a.batch - 1) // a.batch
        running = []
        for _ in range(max(1, min(a.concurrency, left))):
            running.append((batch, start_batch(a, match, lines, batch)))
            batch += 1
        for number, (proc, out) in running:
            proc.wait()
            summary = os.path.join(out, 'summary.json')
            if proc.returncode != 0 or not os.path.exists(summary):
                print(f'sprt.py: the match of batch {number} failed (see {out})', file=sys.stderr)
                sys.exit(2)
            with open(summary) as f:
                js = json.load(f)
            w, d, l = w + js['wins'], d + js['draws'], l + js['losses']
            for kind, per in js['abnormal'].items():
                for engine, count in per.items():
                    abnormal[(kind, engine)] = abnormal.get((kind, engine), 0) + count
        ratio = llr(w, d, l, a.elo0, a.elo1)
        elo, err = elo_and_error(w, d, l)
        print(f'games {w + d + l}: +{w} ={d} -{l}  score {(w + d / 2) / (w + d + l):.3f}  '
              f'Elo {elo:+.1f} +- {err:.1f}  LLR {ratio:.2f}', flush=True)
        if ratio >= upper:
            verdict = 'H1 accepted: engine1 is stronger'
            break
        if ratio <= lower:
            verdict = 'H0 accepted: no gain shown'
            break
    n = w + d + l
    elo, err = elo_and_error(w, d, l)
    print(f'result: {verdict}; Elo {elo:+.1f} +- {err:.1f} ({n} games, {a.tc}); '
          f'LLR {llr(w, d, l, a.elo0, a.elo1):.2f}')
    bad = {k: v for k, v in abnormal.items() if v}
    print('abnormal endings: ' + (', '.join(f'{k[1]} {k[0]} {v}' for k, v in sorted(bad.items()))
                                  if bad else 'none'))


if __name__ == '__main__':
    main()
