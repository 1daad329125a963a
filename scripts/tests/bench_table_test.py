#!/usr/bin/env python3
"""Runs scripts/bench-table on the guard probe (its path the first argument),
as a benchmark program of a build: a path within its target holds and the table
exits 0; the same path slowed by the probe's hook trips, in its run and after the
runs, and the table shows both rows as not holding and exits 1."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench-table")
PROBE = None


def table(slowed):
    with tempfile.TemporaryDirectory() as build:
        os.symlink(PROBE, os.path.join(build, "probe_bench"))
        env = dict(os.environ)
        env.pop("MV_BENCH_SO_RESULTADOS", None)
        env.pop("MV_PROBE_LENTO", None)
        if slowed:
            env["MV_PROBE_LENTO"] = "1"
        r = subprocess.run([sys.executable, SCRIPT, "--build", build, "--filter", "BM_Path"], env=env,
                           capture_output=True, text=True, timeout=120)
        return r.returncode, r.stdout


def row(out, bench, ratio):
    for line in out.splitlines():
        cols = line.split()
        if len(cols) >= 5 and cols[0] == "probe_bench" and bench in line and ratio in cols:
            return cols
    return None


class BenchTable(unittest.TestCase):
    def test_path_within_its_target_holds(self):
        code, out = table(False)
        self.assertEqual(code, 0, out)
        self.assertEqual(row(out, "BM_Path", "x_piso")[-2:], ["2", "yes"], out)
        self.assertEqual(row(out, "(after the runs)", "x_caminho_apos")[-2:], ["2", "yes"], out)

    def test_slowed_path_trips_in_its_run_and_after_the_runs(self):
        code, out = table(True)
        self.assertEqual(code, 1, out)
        self.assertEqual(row(out, "BM_Path", "x_piso")[-2:], ["2", "NO"], out)
        self.assertEqual(row(out, "(after the runs)", "x_caminho_apos")[-2:], ["2", "NO"], out)
        self.assertIn("probe_bench: exit 1", out)
        self.assertIn("guard tripped: x_caminho_apos", out)


if __name__ == "__main__":
    PROBE = sys.argv.pop(1)
    unittest.main()
