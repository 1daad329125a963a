#!/usr/bin/env python3
"""scripts/ci-figures on small fixtures: a .ninja_log whose object was compiled
twice counts its last compile only and keeps links apart; a JUnit file gives its
longest entries, longest first."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ci-figures")
_loader = importlib.machinery.SourceFileLoader("ci_figures", SCRIPT)
_spec = importlib.util.spec_from_loader("ci_figures", _loader)
figures = importlib.util.module_from_spec(_spec)
_loader.exec_module(figures)


class CiFigures(unittest.TestCase):
    def test_compiles_count_each_object_once_and_links_apart(self):
        with tempfile.TemporaryDirectory() as build:
            with open(os.path.join(build, ".ninja_log"), "w") as f:
                f.write("# ninja log v5\n"
                        "0\t4000\t1\ta/x.cpp.o\th1\n"
                        "0\t2500\t1\tb/y.cpp.o\th2\n"
                        "4000\t5000\t1\tbin/prog\th3\n"
                        "9000\t10500\t2\ta/x.cpp.o\th4\n")  # x compiled again: 1.5 s, not 4 + 1.5
            self.assertEqual(figures.compiles(build),
                             "2 compiles 4 s of processor time (longest 2 s, b/y.cpp.o); 1 other steps 1 s")

    def test_longest_entries_first(self):
        with tempfile.TemporaryDirectory() as d:
            junit = os.path.join(d, "j.xml")
            with open(junit, "w") as f:
                f.write('<?xml version="1.0"?><testsuite>'
                        '<testcase name="curto" time="1.2"/><testcase name="longo" time="61.4"/>'
                        '<testcase name="medio" time="30"/><testcase name="outro" time="29.9"/></testsuite>')
            self.assertEqual(figures.longest_tests(junit, 3), "longo 61 s, medio 30 s, outro 30 s")


if __name__ == "__main__":
    unittest.main()
