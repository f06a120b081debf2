#!/usr/bin/env python3
"""Every command the README shows in a code block is true of the program: the ones safe without a display
are run (--help, --version, the automation script and samples, ./run demo DIR), and the options and
subcommands of the rest must be ones the program and ./run offer. Every key of the window's --help has
its row in the README's table of keys.

usage: readme_test.py SOURCE_DIR BUILD_DIR"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

src, build = sys.argv[1], sys.argv[2]
binary = os.path.join(build, "bin", "lookbook")
failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what)


def code_blocks(text):
    """Indented (four spaces) and fenced blocks, each a list of lines."""
    blocks, cur, fenced = [], [], False
    for line in text.splitlines():
        if line.startswith("```"):
            if fenced:
                blocks.append(cur)
                cur = []
            fenced = not fenced
            continue
        if fenced:
            cur.append(line)
        elif line.startswith("    ") and line.strip():
            cur.append(line[4:])
        elif cur and not line.strip():
            continue
        elif cur:
            blocks.append(cur)
            cur = []
    if cur:
        blocks.append(cur)
    return blocks


def strip_comment(line):
    # A comment starts at " # " (a script's comment) or a leading "#".
    m = re.search(r"\s+#\s", line)
    return (line[: m.start()] if m else line).strip(), (line[m.end():].strip() if m else "")


def run(args, cwd=src, timeout=300, env=None):
    e = dict(os.environ)
    e.pop("DISPLAY", None)
    e.update(env or {})
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=timeout, env=e)


readme = open(os.path.join(src, "README.md"), encoding="utf-8").read()
help_text = run([binary, "--help"]).stdout
run_usage = run([os.path.join(src, "run")]).stdout + run([os.path.join(src, "run")]).stderr
tmp = tempfile.mkdtemp(prefix="lookbook-readme-")
ran = 0

for block in code_blocks(readme):
    first = strip_comment(block[0])[0]
    # An automation script: run as it stands; a comment showing a JSON line must be what it prints.
    if first.split()[:1] == ["device"]:
        script = os.path.join(tmp, "readme-script.txt")
        with open(script, "w") as f:
            f.write("\n".join(strip_comment(l)[0] for l in block) + "\n")
        r = run([binary, "--headless", "--script", script, "--data-dir", os.path.join(tmp, "script-data")])
        ran += 1
        if r.returncode != 0:
            fail(f"the README's script exits {r.returncode}: {r.stderr.strip()}")
        for line in block:
            cmd, comment = strip_comment(line)
            if comment.startswith("{") and comment not in r.stdout:
                fail(f"the README says '{cmd}' prints {comment}; it does not")
        continue
    for line in block:
        cmd, _ = strip_comment(line)
        if not cmd:
            continue
        words = shlex.split(cmd)
        if words[0] == "build/bin/lookbook":
            args = [binary] + words[1:]
            if "--help" in words or "--version" in words:
                r = run(args)
                ran += 1
                if r.returncode != 0 or not r.stdout.strip() or r.stderr:
                    fail(f"'{cmd}' exits {r.returncode} with {r.stderr.strip()!r}")
            elif "--headless" in words:
                # The sample's data folder becomes a fresh one of the test's own.
                if "--data-dir" in words:
                    args[args.index("--data-dir") + 1] = os.path.join(tmp, f"data-{ran}")
                r = run(args)
                ran += 1
                if r.returncode != 0:
                    fail(f"'{cmd}' exits {r.returncode}: {r.stderr.strip()}")
            # Window options are not run here (no display); each must be one the program offers.
            for w in words[1:]:
                if w.startswith("--") and w not in help_text:
                    fail(f"'{cmd}' uses {w}, which --help does not list")
        elif words[0] == "./run":
            sub = words[1] if len(words) > 1 else ""
            if sub and not re.search(r"^\s+" + re.escape(sub) + r"\b", run_usage, re.M):
                fail(f"'{cmd}': ./run has no subcommand {sub}")

# Every key the window's --help lists has its row in the README's table of keys.
help_keys = re.findall(r"^  (\S.*?)  ", help_text.split("In the window:", 1)[-1], re.M)
table_keys = {k.strip() for row in re.findall(r"^\| ([^|]+) \|", readme, re.M) for k in row.split(",")}
for entry in help_keys:
    for key in entry.split(","):
        if key.strip() not in table_keys:
            fail(f"--help lists the key {key.strip()}, the README's table of keys does not")

# ./run demo DIR: only when nothing needs building (the test must not rebuild the tree it runs in).
# A dry run always lists CMake's own glob check; anything else is work to do.
steps = [l for l in run(["ninja", "-C", build, "-n"]).stdout.splitlines()
         if re.match(r"\[\d+/\d+\]", l) and "CMake" not in l and "globbed" not in l]
if "./run demo" in readme and not steps:
    out = os.path.join(tmp, "storyboard")
    r = run([os.path.join(src, "run"), "demo", out], timeout=900)
    ran += 1
    if r.returncode != 0 or not os.path.isfile(os.path.join(out, "storyboard.png")):
        fail(f"./run demo {out} exits {r.returncode} without a storyboard: {r.stderr[-400:]}")
else:
    print("skipped ./run demo: the build is not up to date")

subprocess.run(["rm", "-rf", tmp])
print(f"{ran} commands run")
sys.exit(1 if failures else 0)
