#!/bin/sh
# Prints the terminal port's figures: bytes against a naive encoding on the
# three workloads, write() calls per refresh, and the CPU of a letters step
# on the terminal port as a ratio to the emulated port.
# Usage: bench/terminal/report.sh BUILD_DIR   (a Release build with the benchmarks: make bench)
set -eu
build=${1:-build}
dir="$build/bench/terminal"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$dir/bench_terminal" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true > "$out/t.json" 2>/dev/null
"$dir/bench_terminal_emulated" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true > "$out/e.json" 2>/dev/null
python3 - "$out/t.json" "$out/e.json" <<'PY'
import json, sys
t = json.load(open(sys.argv[1]))["benchmarks"]
e = json.load(open(sys.argv[2]))["benchmarks"]
def get(bs, name, agg="median"):
    for b in bs:
        if b["run_name"].split("/")[0] == name and b.get("aggregate_name", agg) == agg:
            return b
    raise SystemExit("no " + name)
for w, goal in (("Letters", "<= 40%"), ("DemoLetters", "none: the demo's schedule"),
                ("Repaint", "<= 8%"), ("Log", "<= 3x line text")):
    b = get(t, "BM_Bytes_" + w)
    line = "%-11s port %8.1f B/refresh  naive %9.1f B/refresh  port/naive %5.1f%%  writes/refresh %.3f" % (
        w, b["port_bytes/refresh"], b["naive_bytes/refresh"], b["port/naive_%"], b["writes/refresh"])
    if w == "Log":
        line += "  port/line text %.2fx" % b["port_bytes/line_text"]
    print(line + "   (goal " + goal + ")")
i = get(t, "BM_Bytes_Idle")
print("Idle     %d refreshes that change nothing: %d bytes, %d write() calls" % (
    i["refreshes"], i["port_bytes"], i["writes"]))
tc = get(t, "BM_LettersStep_Terminal")["cpu_time"]
ec = get(e, "BM_LettersStep_Emulated")["cpu_time"]
nc = get(t, "BM_LettersStep_TerminalNoSyscall")["cpu_time"]
print("Letters step CPU: terminal %.0f ns, emulated %.0f ns, ratio %.2f" % (tc, ec, tc / ec))
print("                  terminal without the write() system call %.0f ns, ratio %.2f" % (nc, nc / ec))
PY
