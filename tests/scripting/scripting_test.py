#!/usr/bin/env python3
"""The programs as scripts use them: lcfilter-calc --json against its shipped
schema, the sweep's progress line on a terminal and off it, and the bash
completion of the three programs.

Usage: scripting_test.py BIN_DIR SOURCE_DIR
"""
import json
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import unittest

BIN = SOURCE = None

try:
    import jsonschema
except ImportError:  # Debian: python3-jsonschema (scripts/setup.sh test)
    jsonschema = None


def run(args, env=None, **kwargs):
    base = dict(os.environ, LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="offscreen")
    base.pop("LC_ALL", None)
    base.update(env or {})
    return subprocess.run(args, capture_output=True, text=True, env=base, timeout=120, **kwargs)


def calc(*args, env=None):
    return run([os.path.join(BIN, "lcfilter-calc"), *args], env)


@unittest.skipIf(jsonschema is None, "python3-jsonschema is not installed")
class JsonSchema(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SOURCE, "share/lcfilter/lcfilter-calc.schema.json"), encoding="utf-8") as f:
            cls.schema = json.load(f)
        jsonschema.Draft202012Validator.check_schema(cls.schema)
        cls.validator = jsonschema.Draft202012Validator(cls.schema)

    def valid(self, text, label):
        doc = json.loads(text)
        errors = [f"{'/'.join(map(str, e.absolute_path))}: {e.message}" for e in self.validator.iter_errors(doc)]
        self.assertEqual(errors, [], label)
        return doc

    def test_designs_and_failures_match_the_schema(self):
        cases = [
            ("converter", [], 0),
            ("mains, checked", ["--mode", "mains", "--voltage", "24", "--current", "5", "--checked"], None),
            ("checked, no data accepted", ["--checked", "--accept-no-data"], None),
            ("mains, optimal, pareto", ["--mode", "mains", "--voltage", "24", "--current", "5", "--optimal", "--pareto"], None),
            ("entries out of range", ["--voltage", "400"], 1),
            ("minimal current above nominal", ["--min-current", "20", "--current", "10"], 1),
            ("not a number", ["--voltage", "1.5"], 3),
            ("no catalogues", ["--catalogs", tempfile.gettempdir() + "/lcfilter-no-such-folder"], 3),
            ("bad usage", ["--pulses", "5"], 64),
        ]
        if shutil.which("ngspice"):
            cases.append(("verified", ["--verify"], 0))
        kinds = set()
        for label, args, status in cases:
            with self.subTest(label):
                r = calc(*args, "--json")
                if status is not None:
                    self.assertEqual(r.returncode, status, r.stdout)
                self.assertEqual(r.stderr, "", "a failure is reported once, in the JSON")
                doc = self.valid(r.stdout, label)
                self.assertEqual(doc["schema_version"], 1)
                if "error" in doc:
                    kinds.add(doc["error"]["kind"])
                else:
                    self.assertTrue(all(c["unit_si"].isascii() for c in doc["check"]))
        self.assertEqual(kinds, {"input", "calculation", "usage"})

    def test_the_schema_refuses_what_the_program_never_writes(self):
        doc = json.loads(calc("--json").stdout)
        for change in (lambda d: d["design"].pop("Gap"), lambda d: d["check"][0].update(unit_si="Тл"),
                       lambda d: d.update(schema_version=2), lambda d: d["design"].update(Turns=1.5)):
            broken = json.loads(json.dumps(doc))
            change(broken)
            self.assertFalse(self.validator.is_valid(broken))


class SweepProgress(unittest.TestCase):
    """The progress line appears on a terminal only, and is cleared at the end."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="lcfilter-progress-")
        self.csv = os.path.join(self.dir, "rows.csv")
        with open(self.csv, "w") as f:
            f.write("voltage,current\n" + "".join(f"{5 + i % 20},{1 + i % 9}\n" for i in range(40)))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def args(self):
        return [os.path.join(BIN, "lcfilter-calc"), "--sweep", self.csv]

    def test_on_a_terminal(self):
        # Standard error on a terminal, standard output into a file.
        out_path = os.path.join(self.dir, "out.csv")
        master, slave = pty.openpty()
        env = dict(os.environ, LANG="C", LCF_PROGRESS_AFTER_MS="0")
        with open(out_path, "w") as out:
            p = subprocess.Popen(self.args(), stdout=out, stderr=slave, env=env)
        os.close(slave)
        seen = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the terminal's other end closed
                break
            if not chunk:
                break
            seen += chunk
        os.close(master)
        self.assertEqual(p.wait(timeout=120), 0)
        text = seen.decode()
        self.assertIn("\rlcfilter-calc: sweep: ", text)
        self.assertIn(" of 40 rows, ", text)
        self.assertIn(" rows/s", text)
        self.assertTrue(text.endswith("\r\x1b[K"), repr(text[-40:]))
        with open(out_path) as f:
            self.assertEqual(len(f.read().splitlines()), 41, "the output has no trace of it")

    def test_off_a_terminal(self):
        r = run(self.args(), {"LCF_PROGRESS_AFTER_MS": "0"})
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")


class Completion(unittest.TestCase):
    """Each completion file, sourced into bash, completes an option."""

    def complete(self, program, words):
        script = os.path.join(SOURCE, "share/bash-completion", program)
        line = " ".join(words)
        # Not under set -e: compopt fails outside a real completion, by design.
        code = f"""
source {script} || exit 1
COMP_WORDS=({line})
COMP_CWORD=$(({len(words)} - 1))
COMP_LINE="{line}"
COMP_POINT=${{#COMP_LINE}}
func=$(complete -p {program} | sed -E 's/.* -F ([^ ]+) .*/\\1/')
$func {program} "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
        env = {"PATH": BIN + os.pathsep + os.environ["PATH"], "DISPLAY": "", "WAYLAND_DISPLAY": ""}
        r = run(["bash", "-c", code], env, cwd=self.dir)
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout.split()

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="lcfilter-completion-")
        os.mkdir(os.path.join(self.dir, "parts"))
        open(os.path.join(self.dir, "Cap.Db"), "w").close()
        open(os.path.join(self.dir, "notes.txt"), "w").close()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_each_program(self):
        cases = [
            ("lcfilter-calc", ["lcfilter-calc", "--min"], ["--min-current"]),
            ("lcfilter-calc", ["lcfilter-calc", "--mode", "m"], ["mains"]),
            ("lcfilter-calc", ["lcfilter-calc", "--pulses", ""], ["1", "2", "3", "6"]),
            ("lcfilter-calc", ["lcfilter-calc", "--catalogs", "pa"], ["parts"]),
            ("lcfilter-calc", ["lcfilter-calc", "--voltage", "1"], []),
            ("lcfilter-catalog", ["lcfilter-catalog", "ch"], ["check"]),
            ("lcfilter-catalog", ["lcfilter-catalog", "--v"], ["--version"]),
            ("lcfilter-catalog", ["lcfilter-catalog", "list", ""], ["Cap.Db", "parts"]),
            ("lcfilter", ["lcfilter", "--"], ["--help", "--version"]),
        ]
        for program, words, expected in cases:
            with self.subTest(" ".join(words)):
                self.assertEqual(sorted(self.complete(program, words)), sorted(expected))


class WithoutADisplay(unittest.TestCase):
    """--help and --version of the three programs, with no display at all."""

    def test_help_and_version(self):
        env = {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}
        for program in ("lcfilter-calc", "lcfilter-catalog", "lcfilter"):
            for option, start in (("--help", "Usage: " + program), ("--version", program + " ")):
                with self.subTest(f"{program} {option}"):
                    r = run([os.path.join(BIN, program), option], env)
                    self.assertEqual((r.returncode, r.stderr), (0, ""))
                    self.assertTrue(r.stdout.startswith(start), r.stdout[:80])

    def test_bad_usage_exits_64_everywhere(self):
        for args in (["lcfilter-calc", "--bogus"], ["lcfilter-catalog", "frobnicate"],
                     ["lcfilter", "--bogus"]):
            with self.subTest(args[0]):
                r = run([os.path.join(BIN, args[0]), *args[1:]], {"QT_QPA_PLATFORM": "offscreen"})
                self.assertEqual(r.returncode, 64, r.stderr)
                self.assertIn("--help", r.stderr)


if __name__ == "__main__":
    BIN, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    del sys.argv[1:3]
    unittest.main(verbosity=2)
