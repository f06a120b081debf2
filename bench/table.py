#!/usr/bin/env python3
"""The performance table: bench/targets.txt against the benchmark suites' JSON files, printed and written
to OUT; with --readme also into the README between its markers.
usage: table.py TARGETS OUT [--readme README] SUITE_JSON..."""
import json
import os
import re
import sys

TIME = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
BEGIN, END = "<!-- performance table: begin -->", "<!-- performance table: end -->"


def machine():
    model = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{os.cpu_count()} cores ({len(os.sched_getaffinity(0))} usable), {model}"


def number(v):
    if v >= 100:
        return f"{v:,.0f}"
    if v >= 10:
        return f"{v:.1f}"
    return f"{v:.3g}"


def seconds(b, kind="real_time"):
    return b[kind] * TIME[b.get("time_unit", "ns")]


def shown_time(s):
    for unit in ("s", "ms", "us", "ns"):
        if s >= TIME[unit] or unit == "ns":
            return f"{number(s / TIME[unit])} {unit}"


def load_suites(paths):
    """Benchmarks by name, each with the load its suite read at its own start."""
    by_name, suites = {}, []
    for p in paths:
        d = json.load(open(p))
        ctx = d.get("context", {})
        load = (ctx.get("load_avg") or [0.0])[0]
        suite = os.path.basename(p).rsplit(".", 1)[0]
        suites.append((suite, load, ctx.get("date", "")))
        for b in d.get("benchmarks", []):
            if b.get("run_type", "iteration") == "iteration":
                b["_suite"] = suite
                by_name[b["name"]] = b
    return by_name, suites


def missed_note(b, other=None):
    """What the measurement itself says about a miss: how far the CPU time alone is from the wall time."""
    parts = []
    for x in [b] + ([other] if other else []):
        real, cpu = seconds(x), seconds(x, "cpu_time")
        if cpu > 0:
            parts.append(f"{x['name']}: real {shown_time(real)}, CPU {shown_time(cpu)}"
                         + (f" (waited {100 * (real / cpu - 1):.0f}% beyond its CPU time)" if real > 1.1 * cpu else ""))
    if other and seconds(other, "cpu_time") > 0:
        parts.append(f"CPU-time ratio {seconds(b, 'cpu_time') / seconds(other, 'cpu_time'):.2f}")
    return "; ".join(parts)


def rows_for(targets, by_name):
    rows, failed, notes, labelled = [], 0, [], set()
    for line in open(targets):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        name, measure, target, figure = parts[:4]
        plan = parts[4] if len(parts) > 4 else ""
        m = re.match(r"(<=|>=|report)\s*([\d.]*)\s*(\S+)", target)
        op, goal, unit = m.group(1), float(m.group(2) or 0), m.group(3)
        ratio_of = measure.split(None, 1)[1] if measure.startswith("ratio ") else None
        b, other = by_name.get(name), by_name.get(ratio_of) if ratio_of else None
        missing = [n for n, x in ((name, b), (ratio_of, other)) if n and (x is None or x.get("error_occurred"))]
        if missing:
            why = "; ".join((by_name[n].get("error_message", "error") if n in by_name else f"{n} not run")
                            for n in missing)
            rows.append((figure, target, why, "", "FAIL" if op != "report" else ""))
            failed += op != "report"
            if op != "report":
                notes.append(f"- {figure}: not measured ({why})." + (f" Plan: {plan}" if plan else ""))
            continue
        if ratio_of:
            value = seconds(b) / seconds(other)
            shown = f"{value:.2f} x ({shown_time(seconds(b))} against {shown_time(seconds(other))})"
        elif measure == "time":
            value = seconds(b) / TIME[unit]
            shown = f"{number(value)} {unit}"
        else:
            value = float(b[measure])
            shown = f"{number(value)} {unit}"
        # What the run itself says it measured (a window's real size, say), on the benchmark's first row.
        if b.get("label") and name not in labelled:
            figure = f"{figure} ({b['label']})"
        labelled.add(name)
        if op == "report":
            rows.append((figure, "(reported)", shown, "", ""))
            continue
        ok = value <= goal if op == "<=" else value >= goal
        failed += not ok
        if not ok:
            # Timings say how far load explains the miss; other figures speak for themselves.
            note = missed_note(b, other) if ratio_of or measure == "time" else f"{shown}"
            notes.append(f"- {figure}: {note}." + (f" Plan: {plan}" if plan else " No plan yet."))
        shown_goal = f"{op.replace('<=', '≤').replace('>=', '≥')} {number(goal)} {unit}"
        rows.append((figure, shown_goal, shown, f"{value / goal:.2f}" if goal else "", "pass" if ok else "FAIL"))
    return rows, failed, notes


def main(argv):
    readme = None
    if "--readme" in argv:
        i = argv.index("--readme")
        readme = argv[i + 1]
        del argv[i:i + 2]
    targets, out, paths = argv[0], argv[1], argv[2:]
    by_name, suites = load_suites(paths)
    rows, failed, notes = rows_for(targets, by_name)
    cores = len(os.sched_getaffinity(0))
    date = next((s[2] for s in suites if s[2]), "")
    lines = [BEGIN, "", f"Measured {date} on {machine()}. Load average read by each suite at its start: "
             + ", ".join(f"{s} {load:.1f}" for s, load, _ in suites) + ".", "",
             "| Figure | Target | Measured | Ratio to target | Result |", "|---|---|---|---|---|"]
    lines += [f"| {' | '.join(r)} |" for r in rows]
    if notes:
        lines += ["", "Missed targets, as measured:"] + notes
    busy = [f"{s} ({load:.1f})" for s, load, _ in suites if load > cores / 2]
    if busy:
        lines += ["", f"Suites that started on a busy machine ({cores} cores): {', '.join(busy)}; their absolute "
                  "timings carry that load, their ratios (measured side by side) much less."]
    lines += ["", END]
    table = "\n".join(lines)
    print(table)
    open(out, "w").write(table + "\n")
    if readme:
        text = open(readme).read() if os.path.exists(readme) else ""
        if BEGIN in text and END in text:
            text = text[: text.index(BEGIN)] + table + text[text.index(END) + len(END):]
        else:
            text = text.rstrip("\n") + "\n\n## Performance\n\n" + table + "\n"
        open(readme, "w").write(text)
    return failed


if __name__ == "__main__":
    # A missed target is shown in the table, not turned into a failed command.
    main(sys.argv[1:])
