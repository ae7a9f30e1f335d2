#!/usr/bin/env python3
"""How fast the engine answers commands sent while it thinks.

For each command, starts a long search, waits for its first report, sends the
command and times the answer; prints the median and the worst of the tries.

    tools/latency.py [--engine build/tenby] [--tries 20] [--only NAME]

Cases: UCI isready (answer readyok), UCI stop (bestmove), XBoard ? (move),
UCI go movetime 500 (bestmove, timed from the go), and XBoard moves with
0.3 s left on the clock and under st 1 (timed from the go).
"""
import argparse
import os
import select
import statistics
import subprocess
import sys
import time

UCI_START = "uci\nposition startpos moves h2h3\nposition startpos moves h2h3 h7h6\n"
XBOARD_START = "xboard\nprotover 2\nnew\npost\nlevel 40 10 0\nforce\nh2h3\nh7h6\n"


class Engine:
    def __init__(self, path):
        self.p = subprocess.Popen([os.path.abspath(path)], cwd=os.path.dirname(os.path.abspath(path)),
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, bufsize=0)
        self.buf = b""

    def send(self, text):
        self.p.stdin.write(text.encode())
        self.p.stdin.flush()

    def wait_for(self, prefix, timeout=30.0):
        deadline = time.monotonic() + timeout
        while True:
            while b"\n" in self.buf:
                line, self.buf = self.buf.split(b"\n", 1)
                if line.decode(errors="replace").startswith(prefix):
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(prefix)
            r, _, _ = select.select([self.p.stdout], [], [], left)
            if r:
                chunk = os.read(self.p.stdout.fileno(), 65536)
                if not chunk:
                    raise EOFError(prefix)
                self.buf += chunk

    def close(self):
        try:
            self.send("quit\n")
            self.p.wait(timeout=5)
        except Exception:
            self.p.kill()


def during_search(engine_path, start, think, report, command, answer, after=""):
    e = Engine(engine_path)
    try:
        e.send(start + think)
        e.wait_for(report)
        sent = time.monotonic()
        e.send(command)
        got = e.wait_for(answer)
        if after:
            e.send(after)
        return (got - sent) * 1000.0
    finally:
        e.close()


def movetime(engine_path):
    e = Engine(engine_path)
    try:
        e.send(UCI_START + "isready\n")
        e.wait_for("readyok")
        sent = time.monotonic()
        e.send("go movetime 500\n")
        got = e.wait_for("bestmove")
        return (got - sent) * 1000.0
    finally:
        e.close()


def xboard_move(engine_path, commands):
    e = Engine(engine_path)
    try:
        e.send(XBOARD_START + "ping 1\n")
        e.wait_for("pong")
        sent = time.monotonic()
        e.send(commands)
        got = e.wait_for("move ")
        return (got - sent) * 1000.0
    finally:
        e.close()


CASES = {
    "isready": lambda path: during_search(path, UCI_START, "go infinite\n", "info depth",
                                          "isready\n", "readyok", "stop\n"),
    "stop": lambda path: during_search(path, UCI_START, "go infinite\n", "info depth",
                                       "stop\n", "bestmove"),
    "xboard-?": lambda path: during_search(path, XBOARD_START, "go\n", "3 ", "?\n", "move "),
    "movetime-500": movetime,
    # XBoard with 0.3 s on the engine's clock, and with st 1.
    "xboard-0.3s": lambda path: xboard_move(path, "level 0 5 0\ntime 30\notim 3000\ngo\n"),
    "xboard-st1": lambda path: xboard_move(path, "st 1\ngo\n"),
}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--engine", default="build/tenby")
    ap.add_argument("--tries", type=int, default=20)
    ap.add_argument("--only", choices=sorted(CASES))
    args = ap.parse_args()
    names = [args.only] if args.only else list(CASES)
    for name in names:
        ms = [CASES[name](args.engine) for _ in range(args.tries)]
        print(f"{name:14s} median {statistics.median(ms):7.1f} ms   worst {max(ms):7.1f} ms"
              f"   ({args.tries} tries)")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
