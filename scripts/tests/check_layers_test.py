#!/usr/bin/env python3
"""Runs scripts/check_layers.py on small trees made in a temporary folder, one per case."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_layers.py")

# (name, {file: text}, expected exit code, expected output lines)
CASES = [
    ("allowed includes pass", {
        "platform/sys/ini.h": '#pragma once\n#include <string>\n',
        "platform/db/query.h": '#include "platform/sys/ini.h"\n',
        "db/testing/temp_database.h": '#include <platform/db/query.h>\n',
        "common/dialog.h": '#include "platform/db/query.h"\n#include "db/testing/temp_database.h"\n',
        "fiscal/paf/rfd.h": '#include "fiscal/paf/ead.h"\n#include "common/dialog.h"\n',
        "fiscal/paf/ead.h": '#pragma once\n',
        "boleto/boleto.h": '#include "fiscal/paf/ead.h"\n',
        "devices/ecf/ecf.h": '#include "fiscal/paf/rfd.h"\n#include "../../boleto/boleto.h"\n',
        "pos/sale/venda.cpp": '#include "pos/sale/venda.h"\n#include "devices/ecf/ecf.h"\n#include "tabela.h"\n',
        "pos/sale/tabela.h": '#pragma once\n',
        "backoffice/forms.cpp": '#include <gtest/gtest.h>\n#include "detail/x.h"\n',
        "scenario/dia_test.cpp": '#include "pos/sale/venda.h"\n#include <backoffice/forms.h>\n',
        # Not module code: never read.
        "scripts/tests/x.cpp": '#include "pos/sale/venda.h"\n',
        "build-demo/y.cpp": '#include "pos/sale/venda.h"\n',
        ".git/z.h": '#include "pos/sale/venda.h"\n',
        "Report/r.h": '#include "pos/sale/venda.h"\n',
    }, 0, []),
    ("a lower layer including a higher one is named by file and line", {
        "fiscal/paf/rfd.h": '#pragma once\n// The journal.\n#include <string>\n\n#include "devices/ecf/component/ecf.h"\n',
        "devices/ecf/component/ecf.h": '#pragma once\n',
    }, 1, ["fiscal/paf/rfd.h:5: fiscal includes devices/ecf/component/ecf.h (a higher layer: devices)"]),
    ("every layer pair, angle and quoted, relative and missing headers", {
        "platform/ui/form.h": '#include <common/dialog.h>\n',
        "db/testing/t.h": '  #  include "fiscal/nfe/nfe.h"\n',
        "common/x.cpp": '#include "../pos/core/sessao.h"\n',
        "boleto/tests/b_test.cpp": '#include "devices/tef/tef.h"\n',
        "devices/tef/tef.h": '#include "scenario/harness.h"\n',
        "pos/core/sessao.h": '#include "scenario/harness.h"\n',
    }, 1, [
        "boleto/tests/b_test.cpp:1: boleto includes devices/tef/tef.h (a higher layer: devices)",
        "common/x.cpp:1: common includes pos/core/sessao.h (a higher layer: the programs)",
        "db/testing/t.h:1: db includes fiscal/nfe/nfe.h (a higher layer: boleto and fiscal)",
        "devices/tef/tef.h:1: devices includes scenario/harness.h (a higher layer: scenario)",
        "platform/ui/form.h:1: platform includes common/dialog.h (a higher layer: common)",
        "pos/core/sessao.h:1: pos includes scenario/harness.h (a higher layer: scenario)",
    ]),
    ("one program including another, a test included", {
        "backoffice/forms_notas.cpp": '#include "backoffice/forms.h"\n#include <nfeprogram/send_email_form.h>\n',
        "nfeprogram/tests/i_test.cpp": '#include "backoffice/purchases/tests/compras_fixture.h"\n',
        "pos/sale/tests/e.cpp": '\n\n#include "../../../backoffice/stock/recalculo.h"\n',
        "backoffice/stock/recalculo.h": '#pragma once\n',
    }, 1, [
        "backoffice/forms_notas.cpp:2: backoffice includes nfeprogram/send_email_form.h (another program)",
        "nfeprogram/tests/i_test.cpp:1: nfeprogram includes backoffice/purchases/tests/compras_fixture.h (another program)",
        "pos/sale/tests/e.cpp:3: pos includes backoffice/stock/recalculo.h (another program)",
    ]),
    ("comments and other text are not includes", {
        "common/a.h": '// #include "pos/x.h"\n/* old: */ int x; // #include <pos/y.h>\nconst char* s = "#include \\"pos/z.h\\"";\n',
    }, 0, []),
    ("folders that include each other round are a cycle, each step named", {
        # Two folders both ways; three round through each other; a program's own files and
        # its folder; the steps are listed by folder.
        "pos/cash/caixa.h": '#include "pos/core/impressora.h"\n',
        "pos/core/impressora.cpp": '#include "pos/core/impressora.h"\n#include "pos/cash/caixa.h"\n',
        "pos/core/impressora.h": '#pragma once\n',
        "backoffice/stock/a.h": '#include "backoffice/products/b.h"\n',
        "backoffice/products/b.h": '#include "backoffice/reports/c.h"\n',
        "backoffice/reports/c.cpp": '#include "backoffice/stock/a.h"\n',
        "backoffice/reports/c.h": '#pragma once\n',
        "kitchen/main.cpp": '#include "kitchen/monitor/tela.h"\n',
        "kitchen/monitor/tela.cpp": '#include "kitchen/dm.h"\n',
        "kitchen/dm.h": '#pragma once\n',
    }, 1, [
        "folder cycle: backoffice/products, backoffice/reports, backoffice/stock",
        "    backoffice/products/b.h:1 includes backoffice/reports/c.h",
        "    backoffice/reports/c.cpp:1 includes backoffice/stock/a.h",
        "    backoffice/stock/a.h:1 includes backoffice/products/b.h",
        "folder cycle: kitchen, kitchen/monitor",
        "    kitchen/main.cpp:1 includes kitchen/monitor/tela.h",
        "    kitchen/monitor/tela.cpp:1 includes kitchen/dm.h",
        "folder cycle: pos/cash, pos/core",
        "    pos/cash/caixa.h:1 includes pos/core/impressora.h",
        "    pos/core/impressora.cpp:2 includes pos/cash/caixa.h",
    ]),
    ("a folder's own subfolders, its detail part, tests and one-way includes are no cycle", {
        "devices/ecf/driver/d.cpp": '#include "devices/ecf/protocol/p.h"\n',
        "devices/ecf/protocol/p.cpp": '#include "devices/ecf/driver/d.h"\n',
        "boleto/titulo.cpp": '#include "boleto/detail/campos.h"\n',
        "boleto/detail/campos.cpp": '#include "boleto/types.h"\n',
        "pos/sale/venda.cpp": '#include "pos/core/sessao.h"\n',
        "pos/core/tests/sessao_test.cpp": '#include "pos/sale/venda.h"\n',
        "pos/core/bench/b.cpp": '#include "pos/sale/venda.h"\n',
        "pos/core/venda_test.cpp": '#include "pos/sale/venda.h"\n',
        "scenario/dia_test.cpp": '#include "pos/sale/venda.h"\n',
    }, 0, []),
    ("a folder of sources with no layer is refused", {
        "vendas/x.cpp": '#include "pos/x.h"\n',
        "docs/readme.txt": 'no sources here\n',
    }, 1, ["vendas/: a folder of source files with no layer; add it to LAYERS in scripts/check_layers.py"]),
]


def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, files, code, lines in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                r = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
                self.assertEqual(r.returncode, code, r.stdout + r.stderr)
                self.assertEqual(r.stdout.splitlines(), lines)
                if code:
                    self.assertIn("problem(s) with the layers", r.stderr)

    def test_not_a_folder(self):
        with tempfile.TemporaryDirectory() as root:
            r = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "none")], capture_output=True, text=True)
            self.assertEqual(r.returncode, 2)
            self.assertIn("not a folder", r.stderr)


if __name__ == "__main__":
    unittest.main()
