#!/usr/bin/env python3
"""Times the interpreter benchmark programs side by side, by hand (never from CTest).

Runs each of the seven programs and an empty file through brask-scheme, and through a baseline
brask-scheme when one is given, and fib and tak through lua5.4 and python3 (Debian's, when installed),
all in one run. For each it prints the best CPU time (user + system) and the best wall time over the
runs, the peak resident memory, and the ratios, which are taken on CPU time so that a busy machine
moves them less. ./setup.sh --with-bench installs lua5.4.

    bench/scheme/run.py [--runs N] [--baseline OLD_BRASK_SCHEME] [--programs DIR] [BRASK_SCHEME]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAMS = ["fib", "tak", "nqueens", "msort", "sieve", "deal", "tailcall", "empty"]
SCRATCH = None
EXPECTED = {"fib": "832040", "tak": "7", "nqueens": "92", "msort": "20000", "sieve": "78498",
            "deal": "10893", "tailcall": "#t"}


def measure(command, runs, expected):
    """Best CPU seconds, best wall seconds and the largest peak in MB over the runs."""
    best_cpu = best_wall = float("inf")
    peak_kb = 0
    peak_file = os.path.join(SCRATCH, "peak")
    for _ in range(runs):
        start = time.perf_counter()
        # GNU time reports the peak: a child forked from this script would count the script's own pages.
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = child.stdout.read()
        # Reaped here rather than by Popen, so the child's own resource usage can be read.
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = status
        child.stdout.close()
        wall = time.perf_counter() - start
        text = output.decode(errors="replace")
        if status != 0 or (expected and expected not in text.split()):
            sys.exit(f"{' '.join(command)} failed or printed something else:\n{text}")
        best_cpu = min(best_cpu, usage.ru_utime + usage.ru_stime)
        best_wall = min(best_wall, wall)
        with open(peak_file) as f:
            peak_kb = max(peak_kb, int(f.read().split()[-1]))
    return best_cpu, best_wall, peak_kb / 1024


def cell(m):
    return f"{m[0]:.3f}s ({m[1]:.3f}) {m[2]:.1f}MB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--baseline")
    parser.add_argument("--programs", default=os.path.join(ROOT, "..", "shared", "bench", "scheme"))
    parser.add_argument("brask", nargs="?",
                        default=os.path.join(ROOT, "build", "release", "tools", "brask_scheme", "brask-scheme"))
    args = parser.parse_args()
    if not os.access(args.brask, os.X_OK):
        sys.exit(f"no brask-scheme at {args.brask} (build the release tree first)")
    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("needs GNU time at /usr/bin/time")
    lua = shutil.which("lua5.4")
    python = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else shutil.which("python3")

    global SCRATCH
    with tempfile.TemporaryDirectory() as scratch:
        SCRATCH = scratch
        empty = os.path.join(scratch, "empty.scm")
        open(empty, "w").close()
        print(f"{'program':9} {'brask cpu (wall) peak':>26} {'baseline cpu (wall) peak':>26} {'speed-up':>8}"
              f" {'lua':>7} {'python':>7} {'/lua':>7} {'/python':>7}")
        for name in PROGRAMS:
            path = empty if name == "empty" else os.path.join(args.programs, name + ".scm")
            expected = EXPECTED.get(name)
            mine = measure([args.brask, path], args.runs, expected)
            base = measure([args.baseline, path], args.runs, expected) if args.baseline else None
            row = f"{name:9} {cell(mine):>26} {cell(base) if base else '-':>26}"
            row += f" {base[0] / mine[0]:8.2f}" if base and mine[0] > 0 else f" {'-':>8}"
            others = []
            for tool, extension in ((lua, ".lua"), (python, ".py")):
                if tool and name in ("fib", "tak"):
                    others.append(measure([tool, os.path.join(args.programs, name + extension)], args.runs,
                                          expected)[0])
                else:
                    others.append(None)
            row += "".join(f" {t:7.3f}" if t else f" {'-':>7}" for t in others)
            row += "".join(f" {mine[0] / t:7.2f}" if t else f" {'-':>7}" for t in others)
            print(row, flush=True)


if __name__ == "__main__":
    main()
