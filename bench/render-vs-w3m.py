#!/usr/bin/env python3
"""Times `tessalyn --render PAGE` against `w3m -dump PAGE` as whole processes.

The two run in turn, A B A B ..., after one warm-up run each, so that a drift
of the shared machine's speed touches both alike. Prints the median wall time
of each and the median of the ratios pair by pair. Needs w3m
(./scripts/setup.sh w3m). Usage: bench/render-vs-w3m.py [--runs N] PROGRAM [PAGE]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(command):
    """Wall seconds of one run of command."""
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} failed with exit status {status}")
    return wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("program")
    parser.add_argument("page", nargs="?", default="examples/index.htm")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "page.png")
        render = [options.program, "--render", options.page, "-o", picture]
        dump = ["w3m", "-dump", options.page]
        run(render)
        run(dump)
        renders, dumps = [], []
        for _ in range(options.runs):
            renders.append(run(render))
            dumps.append(run(dump))
    ratios = [r / d for r, d in zip(renders, dumps)]
    for name, runs in (("--render", renders), ("w3m -dump", dumps)):
        print(f"{name:10} median {statistics.median(runs) * 1e3:6.1f} ms")
    print(f"ratio      median {statistics.median(ratios):6.2f}   "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f}, {options.runs} pairs)")


if __name__ == "__main__":
    main()
