#!/usr/bin/env python3
"""Runs the benchmarks of two builds in one run, alternating, and compares them.

On a shared machine the load moves by the minute: two builds measured one
after the other compare the load, not the code. Here every round runs each
benchmark once in each build, the order swapped from round to round, and each
round gives a ratio of its own; the medians and ranges of the times and of
the ratios are printed.

  paired_runs.py prepare COMMIT FOLDER [--bench running_cost_bench]
      A worktree of COMMIT in FOLDER (outside the repository) with this
      tree's benchmark source, built with VRK_BENCH_WHOLE_RUNS_ONLY (the
      benchmarks of the whole runs only: an earlier tree may lack what the
      others call). Prints the binary's path.
  paired_runs.py run --before BIN --after BIN [--filter REGEX] [--rounds N]
      Each benchmark both binaries list (and the filter matches), N rounds.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def prepare(args):
    folder = os.path.abspath(args.folder)
    if os.path.commonpath([folder, ROOT]) == ROOT:
        sys.exit("the worktree belongs outside the repository")
    if not os.path.isdir(folder):
        subprocess.run(["git", "-C", ROOT, "worktree", "add", "--detach", folder, args.commit], check=True)
    source = os.path.join("tests", "bench", args.bench + ".cpp")
    shutil.copyfile(os.path.join(ROOT, source), os.path.join(folder, source))
    cmake_lists = os.path.join(folder, "tests", "bench", "CMakeLists.txt")
    line = "target_compile_definitions(%s PRIVATE VRK_BENCH_WHOLE_RUNS_ONLY)" % args.bench
    with open(cmake_lists, encoding="utf-8") as f:
        text = f.read()
    if line not in text:
        with open(cmake_lists, "a", encoding="utf-8") as f:
            f.write("\nif(TARGET %s)\n  %s\nendif()\n" % (args.bench, line))
    env = dict(os.environ)
    env.setdefault("CCACHE_DIR", os.path.join(os.environ.get("HOME", "/tmp"), ".cache", "vrk-ccache"))
    env["CCACHE_BASEDIR"] = folder
    build = os.path.join(folder, "build")
    subprocess.run(["cmake", "-S", folder, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", os.environ.get("VRK_JOBS", "3"), "--target", args.bench],
                   check=True, env=env)
    print(os.path.join(build, "bench", args.bench))


def listed(binary, pattern):
    out = subprocess.run([binary, "--benchmark_list_tests=true"], check=True, capture_output=True, text=True).stdout
    return [name for name in out.split() if re.search(pattern, name)]


def once(binary, name):
    """The real and CPU time of one run of the benchmark, in its own unit."""
    base = name.split("/")[0]
    out = subprocess.run([binary, "--benchmark_filter=^%s(/|$)" % re.escape(base), "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b["name"] == name:
            if b.get("error_occurred"):
                sys.exit("%s: %s in %s" % (name, b.get("error_message"), binary))
            return b["real_time"], b["cpu_time"], b["time_unit"]
    sys.exit("%s did not run in %s" % (name, binary))


def spread(values):
    return "%.0f (%.0f-%.0f)" % (statistics.median(values), min(values), max(values))


def run(args):
    names = [n for n in listed(args.after, args.filter) if n in set(listed(args.before, args.filter))]
    print("%-58s %-22s %-22s %s" % ("benchmark (real time)", "before", "after", "ratio after/before"))
    for name in names:
        times = {"before": [], "after": []}
        ratios = []
        unit = ""
        for r in range(args.rounds):
            order = ["before", "after"] if r % 2 == 0 else ["after", "before"]
            got = {}
            for which in order:
                real, _, unit = once(getattr(args, which), name)
                got[which] = real
                times[which].append(real)
            ratios.append(got["after"] / got["before"])
        print("%-58s %-22s %-22s median %.2f, %.2f-%.2f; of medians %.2f" %
              (name + " [" + unit + "]", spread(times["before"]), spread(times["after"]), statistics.median(ratios),
               min(ratios), max(ratios), statistics.median(times["after"]) / statistics.median(times["before"])))
        sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("prepare")
    p.add_argument("commit")
    p.add_argument("folder")
    p.add_argument("--bench", default="running_cost_bench")
    r = sub.add_parser("run")
    r.add_argument("--before", required=True)
    r.add_argument("--after", required=True)
    r.add_argument("--filter", default=".")
    r.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    prepare(args) if args.command == "prepare" else run(args)


if __name__ == "__main__":
    main()
