#!/usr/bin/env python3
"""Compares two builds of tenby-bench on the bench positions in one run.

    tools/bench-compare.py OLD NEW [--depth D] [--runs N] [--epd FILE]

OLD and NEW are each a tenby-bench executable or a git revision; a revision is
built (Release, the bench target only) into build-bench/<sha>/ in the
source tree and reused on the next call. The two builds run in turn, OLD then
NEW, N times (3 by default), so that both see the same load on the machine. For
each the script prints the node count, and the median of the wall time of the
whole run and of the time the bench reports for its searches (its time to
depth); then the change from OLD to NEW.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CACHE = os.path.join(SOURCE, "build-bench")


def build_revision(rev):
    sha = subprocess.run(["git", "-C", SOURCE, "rev-parse", "--verify", rev + "^{commit}"],
                         check=True, capture_output=True, text=True).stdout.strip()
    root = os.path.join(CACHE, sha[:12])
    exe = os.path.join(root, "build", "tenby-bench")
    if os.path.exists(exe):
        return exe
    src = os.path.join(root, "src")
    os.makedirs(src, exist_ok=True)
    archive = subprocess.Popen(["git", "-C", SOURCE, "archive", sha], stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", src], stdin=archive.stdout, check=True)
    archive.wait()
    build = os.path.join(root, "build")
    print(f"building {rev} ({sha[:12]}) in {build}", file=sys.stderr)
    subprocess.run(["cmake", "-S", src, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                    "-DBUILD_TESTING=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j2", "--target", "tenby-bench"], check=True,
                   stdout=subprocess.DEVNULL)
    return exe


def resolve(name):
    if os.path.isfile(name) and os.access(name, os.X_OK):
        return os.path.abspath(name)
    return build_revision(name)


def run_once(exe, args):
    start = time.monotonic()
    out = subprocess.run([exe] + args, check=True, capture_output=True, text=True).stdout
    wall_ms = (time.monotonic() - start) * 1000.0
    nodes = search_ms = None
    for line in out.splitlines():
        if line.startswith("Nodes searched:"):
            nodes = int(line.split(":")[1])
        elif line.startswith("Time to depth (ms):"):
            search_ms = int(line.split(":")[1])
        elif line.startswith("Total time (ms):") and search_ms is None:
            search_ms = int(line.split(":")[1])  # a build from before the time to depth
    if nodes is None or search_ms is None:
        sys.exit(f"{exe}: no bench summary in its output")
    return nodes, wall_ms, search_ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--depth", type=int, default=None)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--epd", default=None)
    opts = parser.parse_args()
    args = []
    if opts.depth is not None or opts.epd is not None:
        args.append(str(opts.depth if opts.depth is not None else 9))
    if opts.epd is not None:
        args.append(opts.epd)

    builds = {"old": resolve(opts.old), "new": resolve(opts.new)}
    runs = {"old": [], "new": []}
    for i in range(opts.runs):
        for name in ("old", "new"):
            result = run_once(builds[name], args)
            runs[name].append(result)
            print(f"run {i + 1} {name}: nodes {result[0]} wall {result[1]:.0f} ms "
                  f"search {result[2]} ms", file=sys.stderr)

    summary = {}
    for name in ("old", "new"):
        nodes = {r[0] for r in runs[name]}
        if len(nodes) != 1:
            print(f"warning: {name} node counts differ between runs: {sorted(nodes)}")
        wall = statistics.median(r[1] for r in runs[name])
        search = statistics.median(r[2] for r in runs[name])
        summary[name] = (runs[name][0][0], wall, search)
        print(f"{name}: {opts.old if name == 'old' else opts.new}\n"
              f"  nodes {summary[name][0]}  wall {wall:.0f} ms  search {search:.0f} ms"
              f"  nps {summary[name][0] * 1000 / max(search, 1):.0f}  (median of {opts.runs})")
    (n0, w0, s0), (n1, w1, s1) = summary["old"], summary["new"]
    print(f"change: nodes {100.0 * (n1 - n0) / n0:+.1f}%  wall {100.0 * (w1 - w0) / w0:+.1f}%"
          f"  search {100.0 * (s1 - s0) / max(s0, 1):+.1f}%")


if __name__ == "__main__":
    main()
