#!/usr/bin/env python3
"""Runs scripts/unity_groups.py on small targets made in a temporary folder, one per case."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "unity_groups.py")

HELPER = 'namespace x {\nnamespace {\nstd::string Texto(const char* s) { return s; }\n}  // namespace\n}\n'
OTHER_OVERLOAD = 'namespace x {\nnamespace {\nstd::string Texto(const std::string& s) {\n    return s;\n}\n}\n}\n'
STATIC = 'static int Conta(int a) { return a; }\nint Publica() { return Conta(1); }\n'
STATIC_OTHER = 'namespace y {\nstatic int Conta(long a) { return int(a); }\n}\n'
TYPE = 'namespace {\nstruct Motivo { int codigo; };\nconstexpr Motivo kMotivos[] = {{1}};\n}\n'
TYPE_OTHER = 'namespace {\nstruct Motivo { const char* texto; };\n}\n'
TABLE = 'namespace {\nconstexpr int kMotivos[] = {1, 2};\n}\n'
PUBLIC = 'namespace x {\nint Texto(int a) { return a; }\nstruct Motivo { int a; };\n}\n'
MEMBERS = 'int M(const std::string& s, const x::Item* i) { return s.size() + i->Texto + i->Conta(); }\n'
LOCAL_INSIDE = 'int F() {\n    static int Vezes = 0;\n    auto Um = [] { return 1; };\n    return Vezes + Um();\n}\n'
PUBLIC_OTHER = 'namespace x {\nint Numero(int a) { return a; }\nstruct Outro { int a; };\n}\n'
CALLS_HEADER = '#include "x/texto.h"\nint G() { return x::Texto(1).size(); }\n'
TEXTO_H = 'namespace x { struct Ocorrencia { int c; }; }\n'
INCLUDES_ONLY = '#include <x/texto.h>\nint H() { return 0; }\n'
OWN_OCORRENCIA = 'namespace x {\nusing namespace detail;\nnamespace {\nstruct Ocorrencia { int d; };\n}\n}\n'
NS_CONSTS = 'namespace devices {\nnamespace dev = platform::device;\nusing C = int;\nconstexpr auto Em = 1;\n'\
            'inline int Dobro(int a) { return 2 * a; }\n}\n'
NS_CONSTS_OTHER = 'namespace devices {\nconst int Em = 2;\n}\n'
NS_ALIAS_OTHER = 'namespace devices {\nnamespace dev = platform::other;\ntemplate <class T> constexpr T Dobro(T a) { return a; }\n}\n'
SAME_ALIASES = 'namespace devices {\nnamespace dev  =  platform::device;\nusing C = int;\nint Um() { return dev::Um(); }\n}\n'
USES_DEV = 'namespace devices {\nint Dois() { return dev::Dois(); }\n}\n'
MACRO_FIRST = '#define POINTERHOLDER_TRANSITION 4\n#include <qpdf/QPDF.hh>\nint A() { return 1; }\n'
MACRO = '#include <string>\n#define MV_CAMPO(a) a\nint B() { return MV_CAMPO(2); }\n'
MACRO_AGAIN = '#define MV_CAMPO(a) (a)\n'
USING_GLOBAL = '#include <string>\nusing namespace std;\nint C() { return 3; }\n'
USING_INSIDE = 'namespace boleto {\nusing namespace detail;\nint D() { return 4; }\n}\n'
USING_IN_ANON = '#include <string>\nnamespace {\nusing namespace backoffice;\nint E() { return 5; }\n}\n'
DEFINES_VALORES = 'namespace a::notas {\nstruct Valores { int v; };\n}\n'
BRINGS_VALORES = '#include "a/notas.h"\nnamespace a::compras {\nusing a::notas::Valores;\n}\n'
OWN_VALORES = 'namespace a::compras {\nstruct Valores { int w; };\n}\n'
INCLUDES_BROUGHT = '#include "a/calculo.h"\nint F() { return 6; }\n'
INCLUDES_BROUGHT_TOO = '#include "a/livro.h"\nint G() { return 7; }\n'
INCLUDES_OWN = '#include "a/custos.h"\nint H() { return 8; }\n'
COMMENTED = '// namespace { int Texto() {} }\nconst char* k = "namespace { int Texto(); }";\n'

# (name, [(file, text)] of one target, batch size, expected batch of each file (None: alone))
CASES = [
    ("files with nothing alike share batches up to the size, in order",
     [("a.cpp", HELPER), ("b.cpp", STATIC), ("c.cpp", TYPE), ("d.cpp", PUBLIC)], 3, [0, 0, 0, 1]),
    ("an anonymous helper of one name in two files, whatever its parameters",
     [("a.cpp", HELPER), ("b.cpp", OTHER_OVERLOAD), ("c.cpp", STATIC)], 8, [0, 1, 0]),
    ("statics of one name, in or out of a named namespace",
     [("a.cpp", STATIC), ("b.cpp", STATIC_OTHER)], 8, [0, 1]),
    ("types and tables of one name",
     [("a.cpp", TYPE), ("b.cpp", TYPE_OTHER), ("c.cpp", TABLE)], 8, [0, 1, 1]),
    ("public names, locals inside functions, members and names in comments or strings do not keep files apart",
     [("a.cpp", HELPER), ("b.cpp", PUBLIC_OTHER), ("c.cpp", LOCAL_INSIDE), ("d.cpp", COMMENTED), ("e.cpp", TYPE),
      ("f.cpp", MEMBERS), ("g.cpp", STATIC)], 8, [0, 0, 0, 0, 0, 0, 0]),
    ("a file's own name that another defines in public or calls from a header",
     [("a.cpp", HELPER), ("b.cpp", PUBLIC), ("c.cpp", CALLS_HEADER), ("d.cpp", STATIC)], 8, [0, 1, 1, 0]),
    ("a file's own name that a header another file includes names",
     [("x/texto.h", TEXTO_H), ("a.cpp", OWN_OCORRENCIA), ("b.cpp", INCLUDES_ONLY), ("c.cpp", HELPER)], 8,
     [None, 0, 1, 1]),
    ("names of namespace scope that stay in their file: consts, inline functions, aliases",
     [("a.cpp", NS_CONSTS), ("b.cpp", NS_CONSTS_OTHER), ("c.cpp", NS_ALIAS_OTHER), ("d.cpp", PUBLIC_OTHER)], 8,
     [0, 1, 1, 0]),
    ("aliases naming the same thing in the same words share a batch; another alias of the name, or a file "
     "using the name without giving it, stays apart",
     [("a.cpp", NS_CONSTS), ("b.cpp", SAME_ALIASES), ("c.cpp", NS_ALIAS_OTHER), ("d.cpp", USES_DEV)], 8,
     [0, 0, 1, 2]),
    ("the same with the file using the name first", [("a.cpp", USES_DEV), ("b.cpp", SAME_ALIASES)], 8, [0, 1]),
    ("the same with the caller first", [("a.cpp", CALLS_HEADER), ("b.cpp", HELPER)], 8, [0, 1]),
    ("a macro defined before an include: that file alone; macros of one name apart",
     [("a.cpp", MACRO_FIRST), ("b.cpp", MACRO), ("c.cpp", MACRO_AGAIN)], 8, [None, 0, 1]),
    ("a using directive outside any namespace: that file alone; inside one, batches of the same directives",
     [("a.cpp", USING_GLOBAL), ("b.cpp", USING_INSIDE), ("c.cpp", HELPER), ("d.cpp", USING_INSIDE)], 8,
     [None, 0, 1, 0]),
    ("a using directive in an anonymous namespace outside any other reaches the later files: that file alone",
     [("a.cpp", USING_IN_ANON), ("b.cpp", USING_IN_ANON), ("c.cpp", HELPER)], 8, [None, None, 0]),
    ("headers, at any depth, that define one name of a namespace and bring another there stay apart; "
     "two bringing the same thing do not",
     [("a/notas.h", DEFINES_VALORES), ("a/calculo.h", BRINGS_VALORES), ("a/livro.h", '#include "a/calculo.h"\n'),
      ("a/outra.h", BRINGS_VALORES), ("a/custos.h", OWN_VALORES), ("a.cpp", INCLUDES_BROUGHT),
      ("b.cpp", INCLUDES_OWN), ("c.cpp", INCLUDES_BROUGHT_TOO), ("d.cpp", '#include "a/outra.h"\n')], 8,
     [None, None, None, None, None, 0, 1, 0, 0]),
    ("a file made by the build (not there yet) alone",
     [("a.cpp", HELPER), ("gerado.cpp", None), ("b.cpp", STATIC)], 8, [0, None, 0]),
]


class UnityGroups(unittest.TestCase):
    def run_case(self, files, batch, targets=("t",)):
        with tempfile.TemporaryDirectory() as top:
            manifest = os.path.join(top, "sources.txt")
            with open(manifest, "w") as m:
                for t in targets:
                    for name, text in files:
                        path = os.path.join(top, name)
                        if text is not None:
                            os.makedirs(os.path.dirname(path), exist_ok=True)
                            with open(path, "w") as f:
                                f.write(text)
                        if name.endswith(".cpp"):
                            m.write(f"{t}\t{path}\n")
            r = subprocess.run([sys.executable, SCRIPT, "--batch", str(batch), "--root", top, manifest],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            return [line.split("\t") for line in r.stdout.splitlines()], top

    def test_cases(self):
        for name, files, batch, expected in CASES:
            with self.subTest(name):
                rows, top = self.run_case(files, batch)
                got = {os.path.relpath(src, top): group for _, src, group in rows}
                want = {f: f"t_{g}" for (f, _), g in zip(files, expected) if g is not None and f.endswith(".cpp")}
                self.assertEqual(got, want)

    def test_same_sources_same_batches_per_target(self):
        files = [("a.cpp", HELPER), ("b.cpp", OTHER_OVERLOAD), ("c.cpp", STATIC), ("d.cpp", TYPE)]
        first, _ = self.run_case(files, 2, targets=("lib", "lib_tests"))
        again, _ = self.run_case(files, 2, targets=("lib", "lib_tests"))
        strip = lambda rows: [(t, os.path.basename(s), g) for t, s, g in rows]
        self.assertEqual(strip(first), strip(again))
        self.assertEqual([g for t, _, g in first if t == "lib"], ["lib_0", "lib_1", "lib_0", "lib_1"])
        self.assertEqual([g for t, _, g in first if t == "lib_tests"],
                         ["lib_tests_0", "lib_tests_1", "lib_tests_0", "lib_tests_1"])


if __name__ == "__main__":
    unittest.main()
