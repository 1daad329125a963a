#!/usr/bin/env python3
"""Runs scripts/check_one_definition.py on small trees made in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_one_definition.py")

CASES = [
    ("one name twice in one namespace, in two headers", {
        "backoffice/finance/contas.h": "namespace backoffice::finance {\n\nstruct Linha {\n    int a;\n};\n\n}  // namespace backoffice::finance\n",
        "backoffice/finance/extrato.h": "#pragma once\nnamespace backoffice::finance {\nclass Linha final : public Base {\n};\n}  // namespace backoffice::finance\n",
    }, 1, ["backoffice::finance::Linha: backoffice/finance/contas.h:3, backoffice/finance/extrato.h:3"]),
    ("other namespaces, nested ones, out-of-line members, declarations and indented types pass", {
        "backoffice/sales/a.h": "namespace backoffice::sales {\nstruct Linha {};\nstruct Forma;\n}  // namespace backoffice::sales\n",
        "backoffice/stock/a.h": "namespace backoffice::stock {\nstruct Linha {};\nnamespace detail {\nstruct Linha {};\n}  // namespace detail\n}  // namespace backoffice::stock\n",
        "backoffice/stock/b.h": "namespace backoffice::stock {\nstruct Forma;\nstruct Relatorio::Linha {\n};\nclass Tela {\n    struct Linha {};\n};\n}  // namespace backoffice::stock\n",
        "backoffice/stock/c.cpp": "namespace backoffice::stock {\nstruct Linha {};\n}  // namespace backoffice::stock\n",
    }, 0, []),
]


class CheckOneDefinition(unittest.TestCase):
    def test_cases(self):
        for name, files, code, lines in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for rel, text in files.items():
                    path = os.path.join(root, rel)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                r = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
                self.assertEqual(r.returncode, code, r.stdout + r.stderr)
                self.assertEqual(r.stdout.splitlines(), lines)


if __name__ == "__main__":
    unittest.main()
