#!/usr/bin/env python3
"""The performance table: bench/targets.txt against the benchmarks' JSON, printed and written into the
README between its markers. usage: table.py BENCH_JSON TARGETS README"""
import json
import os
import re
import sys

TIME = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
BEGIN, END = "<!-- performance table: begin -->", "<!-- performance table: end -->"


def machine(load):
    model = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{os.cpu_count()} cores ({len(os.sched_getaffinity(0))} usable), {model}, load average {load:.1f}"


def number(v):
    if v >= 100:
        return f"{v:,.0f}"
    if v >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}"


def main(bench_json, targets, readme):
    data = json.load(open(bench_json))
    by_name = {b["name"]: b for b in data["benchmarks"] if b.get("run_type", "iteration") == "iteration"}
    rows, failed, notes = [], 0, []
    for line in open(targets):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        name, measure, target, figure = parts[:4]
        note = parts[4] if len(parts) > 4 else ""
        m = re.match(r"(<=|>=|report)\s*([\d.]*)\s*(\S+)", target)
        op, goal, unit = m.group(1), float(m.group(2) or 0), m.group(3)
        b = by_name.get(name)
        if b is None or b.get("error_occurred"):
            why = b.get("error_message", "error") if b else "not run"
            rows.append((figure, target, why, "", "FAIL" if op != "report" else ""))
            failed += op != "report"
            continue
        if measure == "time":
            value = b["real_time"] * TIME[b.get("time_unit", "ns")] / TIME[unit]
        else:
            value = float(b[measure])
        shown = f"{number(value)} {unit}"
        if op == "report":
            rows.append((figure, "(reported)", shown, "", ""))
            continue
        ratio = value / goal if goal else 0
        ok = value <= goal if op == "<=" else value >= goal
        failed += not ok
        if not ok and note:
            notes.append(f"- {figure}: {note}")
        rows.append((figure, f"{op.replace('<=', '≤').replace('>=', '≥')} {number(goal)} {unit}", shown,
                     f"{ratio:.2f}", "pass" if ok else "FAIL"))
    ctx = data.get("context", {})
    # The load while the benchmarks ran, as they recorded it.
    load = (ctx.get("load_avg") or [os.getloadavg()[0]])[0]
    lines = [BEGIN, "", f"Measured {ctx.get('date', '')} on {machine(load)}.", "",
             "| Figure | Target | Measured | Ratio to target | Result |", "|---|---|---|---|---|"]
    lines += [f"| {' | '.join(r)} |" for r in rows]
    if notes:
        lines += [""] + notes
    cores = len(os.sched_getaffinity(0))
    if load > cores / 2:
        lines += ["", f"Other work kept this machine busy while it measured (load average {load:.1f} on "
                  f"{cores} cores): a timing that misses its target here is to be measured again on an idle machine "
                  "before it counts as a regression."]
    lines += ["", END]
    table = "\n".join(lines)
    print(table)
    text = open(readme).read() if os.path.exists(readme) else ""
    if BEGIN in text and END in text:
        text = text[: text.index(BEGIN)] + table + text[text.index(END) + len(END):]
    else:
        text = text.rstrip("\n") + "\n\n## Performance\n\n" + table + "\n"
    open(readme, "w").write(text)
    return failed


if __name__ == "__main__":
    # A missed target is shown in the table, not turned into a failed command.
    main(*sys.argv[1:4])
