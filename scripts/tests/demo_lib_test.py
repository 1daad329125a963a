#!/usr/bin/env python3
"""The demo station's services as scripts/demo starts them (scripts/demo-lib.sh),
on a station in a temporary folder: a second start of the simulators finds the
first ones and leaves them serving, a slow start of theirs is waited for until
they serve, and the station's Firebird server listens
on the loopback only, is shared by every start and ends with the last one.

    demo_lib_test.py <source folder> <build folder> [lentos | resto]
"""
import hashlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE, BUILD = sys.argv[1], sys.argv[2]


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def escuta(porta):
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", porta)) == 0


def ler(caminho, modo="r"):
    with open(caminho, modo, **({} if "b" in modo else {"encoding": "latin-1"})) as f:
        return f.read()


def vivo(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie of ours is gone as far as the station goes.
    with open("/proc/%d/stat" % pid) as f:
        return f.read().split(")")[-1].split()[0] != "Z"


class Estacao:
    """A shell that sources demo-lib.sh, runs the given lines and stays alive
    (holding what it holds) until closed, as scripts/demo's start does."""

    def __init__(self, env, linhas, log, grupo=False, build=BUILD):
        self.log = log
        script = 'source "$0/scripts/demo-lib.sh" || exit 1\n' + linhas + "\necho PRONTO\nexec cat >/dev/null\n"
        with open(self.log, "w") as saida:
            self.p = subprocess.Popen(["bash", "-c", script, SOURCE, build], env=env, stdin=subprocess.PIPE,
                                      stdout=saida, stderr=subprocess.STDOUT, start_new_session=grupo)
        fim = time.time() + 180
        while "PRONTO" not in self.saida():
            if self.p.poll() is not None or time.time() > fim:
                raise AssertionError("the station's shell did not get ready:\n" + self.saida())
            time.sleep(0.1)

    def saida(self):
        return ler(self.log, "rb").decode("utf-8", "replace")

    def fecha(self):
        if self.p.poll() is None:
            self.p.stdin.close()
            self.p.wait(timeout=30)


class DemoLibTest(unittest.TestCase):
    def setUp(self):
        self.raiz = tempfile.mkdtemp(prefix="mv_demo_lib_")
        self.home = os.path.join(self.raiz, "station") + "/"
        self.data = os.path.join(self.raiz, "data") + "/"
        os.makedirs(self.home)
        os.makedirs(self.data)
        self.env = dict(os.environ, MV_HOME=self.home, MV_DATA=self.data,
                        MV_SEFAZ_PORTA=str(porta_livre()), MV_TEF_PORTA=str(porta_livre()),
                        MV_BANCO_PORTA=str(porta_livre()), MV_DEMO_ESCRITA_ASSINCRONA="1")
        self.env.pop("MV_DB_PASSWORD", None)
        self.abertas = []

    def tearDown(self):
        for e in self.abertas:
            e.fecha()
        # A server a failing test left behind goes with its station.
        try:
            pid = int(ler(os.path.join(self.home, "BancoServidor", "pid")))
            if vivo(pid):
                os.kill(pid, signal.SIGTERM)
        except (OSError, ValueError):
            pass
        shutil.rmtree(self.raiz, ignore_errors=True)

    def estacao(self, linhas, grupo=False, build=BUILD):
        e = Estacao(self.env, linhas, os.path.join(self.raiz, "shell-%d.log" % len(self.abertas)), grupo, build)
        self.abertas.append(e)
        return e

    def test_second_simulators_use_the_first(self):
        primeira = self.estacao('demo_station "$1" && demo_simulators "$1"')
        self.assertIn("MvSimuladorSefaz: pronto em", primeira.saida())
        self.assertIn("MvSimuladorTef: pronto em", primeira.saida())
        pfx = os.path.join(self.home, "Certificados", "demonstracao.pfx")
        ca = os.path.join(self.home, "Certificados", "simulador-ca.pem")
        antes = [hashlib.sha256(ler(f, "rb")).hexdigest() for f in (pfx, ca)]
        segunda = self.estacao('demo_simulators "$1"')
        texto = segunda.saida()
        self.assertIn("MvSimuladorSefaz: já em execução nesta estação; pronto em https://127.0.0.1:", texto)
        self.assertIn("MvSimuladorTef: já em execução", texto)
        self.assertNotIn("did not start", texto)
        # The first one's authority and certificate stay: the running server signs with them.
        depois = [hashlib.sha256(ler(f, "rb")).hexdigest() for f in (pfx, ca)]
        self.assertEqual(antes, depois)
        self.assertTrue(escuta(int(self.env["MV_SEFAZ_PORTA"])))
        self.assertTrue(escuta(int(self.env["MV_TEF_PORTA"])))
        # Both starts' lines are kept in the log.
        log = ler(os.path.join(self.home, "simulador-tef.log"), "rb").decode("utf-8")
        self.assertIn("pronto em", log)
        self.assertIn("já em execução", log)

    def test_card_simulator_on_a_taken_port_says_so(self):
        # Whatever holds the port, the register's V&SPague client would not reach the station's host.
        with socket.socket() as s:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            s.bind(("127.0.0.1", int(self.env["MV_TEF_PORTA"])))
            s.listen(1)
            texto = self.estacao('demo_station "$1" && demo_card_simulator "$1"').saida()
        self.assertIn("demo: the card-payment simulator did not start its V&SPague: the port 127.0.0.1:"
                      + self.env["MV_TEF_PORTA"] + " is in use by another program", texto)

    def test_slow_simulators_are_waited_for(self):
        # A busy machine stretches the simulators' start (keys, schemas) many times over,
        # here past what a start used to wait: the programs read the certificate, the
        # services' table and the card host's port once at their own start.
        lento = os.path.join(self.raiz, "build-lento")
        os.makedirs(lento)
        for nome, espera in (("MvSimuladorSefaz", 15), ("MvSimuladorTef", 8)):
            real = next((os.path.join(d, nome) for d, _, fs in os.walk(BUILD) if nome in fs), None)
            if not real:
                self.skipTest(nome + " not built")
            with open(os.path.join(lento, nome), "w") as f:
                f.write('#!/bin/bash\nsleep %d\nexec "%s" "$@"\n' % (espera, real))
            os.chmod(os.path.join(lento, nome), 0o755)
        texto = self.estacao('demo_simulators "$1"', build=lento).saida()
        self.assertIn("demo: MvSimuladorSefaz: pronto em", texto)
        self.assertIn("demo: MvSimuladorTef: pronto em", texto)
        self.assertNotIn("did not start", texto)
        sim = ler(os.path.join(self.home, "simulador.ini"))
        # One certificate per section: the station's own, and the second company's.
        pfx = [l.split("=", 1)[1].strip() for l in sim.splitlines() if l.startswith("ArquivoPFX=")]
        self.assertEqual(len(pfx), 2, sim)
        self.assertTrue(all(os.path.isfile(f) for f in pfx), sim)
        self.assertTrue(os.path.isfile(os.path.join(self.home, "NFeConfig.ini")))
        self.assertIn("VESPAGUE_PORTA=" + self.env["MV_TEF_PORTA"], ler(os.path.join(self.home, "PafEcf.ini")))

    def test_database_server_shared_and_stopped_with_the_last_start(self):
        if not os.access("/usr/sbin/firebird", os.X_OK):
            self.skipTest("Firebird server (/usr/sbin/firebird) not installed")
        linhas = ('demo_db_use\n'
                  'demo_db_running || demo_station "$1" || exit 1\n'
                  'nome="$(demo_db_server)" || exit 1\n'
                  'demo_db_connect "$nome" || exit 1\n'
                  'echo "NOME=$nome"\n')
        a = self.estacao(linhas)
        b = self.estacao(linhas)
        porta = int(self.env["MV_BANCO_PORTA"])
        nomes = [l for e in (a, b) for l in e.saida().splitlines() if l.startswith("NOME=")]
        self.assertEqual(len(nomes), 2, a.saida() + b.saida())
        self.assertEqual(nomes[0], nomes[1])
        self.assertEqual(nomes[0], "NOME=localhost/%d:%sdados/MVDEMO.FDB" % (porta, self.data))
        pasta = os.path.join(self.home, "BancoServidor")
        pid = int(ler(os.path.join(pasta, "pid")))
        self.assertTrue(vivo(pid))
        # Loopback only, on the station's port.
        with open("/proc/net/tcp") as f:
            locais = [l.split()[1] for l in f.readlines()[1:] if l.split()[3] == "0A"]
        self.assertIn("0100007F:%04X" % porta, locais)
        self.assertNotIn("00000000:%04X" % porta, locais)
        self.assertEqual(oct(os.stat(os.path.join(pasta, "senha")).st_mode & 0o777), "0o600")
        senha = ler(os.path.join(pasta, "senha"))
        ini = ler(os.path.join(self.home, "dovuzazodav.ini"))
        self.assertIn("CaminhoBanco=" + nomes[0][5:], ini)
        self.assertNotIn(senha, ini)
        coz = ler(os.path.join(self.home, "ConfigCopa_Cozinha.ini"))
        self.assertIn("SERVIDOR=localhost/%d" % porta, coz)
        # Through the server, with the station's password, while both starts hold it.
        r = subprocess.run(["isql-fb", "-q", nomes[0][5:]], env=dict(os.environ, ISC_USER="SYSDBA", ISC_PASSWORD=senha),
                           input="SELECT COUNT(*) FROM EMPRESA;\n", capture_output=True, text=True, timeout=60)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertRegex(r.stdout, r"COUNT\s+=+\s+[1-9]", r.stdout + r.stderr)
        # The first start ends: the second still holds the server.
        a.fecha()
        time.sleep(1)
        self.assertTrue(vivo(pid))
        b.fecha()
        fim = time.time() + 15
        while vivo(pid) and time.time() < fim:
            time.sleep(0.1)
        self.assertFalse(vivo(pid), "the server outlived the last start")
        self.assertFalse(escuta(porta))

    LINHAS_SERVIDOR = ('demo_db_use\n'
                       'demo_db_running || demo_station "$1" || exit 1\n'
                       'nome="$(demo_db_server)" || exit 1\n')

    def espera_fim(self, pid, porta, por):
        fim = time.time() + 15
        while vivo(pid) and time.time() < fim:
            time.sleep(0.1)
        self.assertFalse(vivo(pid), "the server outlived " + por)
        self.assertFalse(escuta(porta))

    def test_database_server_stopped_after_a_start_killed_with_its_group(self):
        if not os.access("/usr/sbin/firebird", os.X_OK):
            self.skipTest("Firebird server (/usr/sbin/firebird) not installed")
        # As a time-out ends a start: a signal to its whole process group.
        a = self.estacao(self.LINHAS_SERVIDOR, grupo=True)
        pid = int(ler(os.path.join(self.home, "BancoServidor", "pid")))
        self.assertTrue(vivo(pid))
        os.killpg(a.p.pid, signal.SIGTERM)
        a.p.wait(timeout=30)
        self.espera_fim(pid, int(self.env["MV_BANCO_PORTA"]), "a start ended by a signal to its group")

    def test_a_server_that_does_not_end_on_sigterm_is_killed(self):
        if not os.access("/usr/sbin/firebird", os.X_OK):
            self.skipTest("Firebird server (/usr/sbin/firebird) not installed")
        # As a server whose shutdown hangs: stopped, the SIGTERM never acts.
        self.env["MV_BANCO_ESPERA_FIM"] = "2"
        a = self.estacao(self.LINHAS_SERVIDOR)
        pasta = os.path.join(self.home, "BancoServidor")
        pid = int(ler(os.path.join(pasta, "pid")))
        os.kill(pid, signal.SIGSTOP)
        a.fecha()
        self.espera_fim(pid, int(self.env["MV_BANCO_PORTA"]), "a SIGTERM it did not act on")
        self.assertFalse(os.path.exists(os.path.join(pasta, "pid")))

    def test_a_start_finding_the_server_without_its_watcher_gives_it_one(self):
        if not os.access("/usr/sbin/firebird", os.X_OK):
            self.skipTest("Firebird server (/usr/sbin/firebird) not installed")
        pasta = os.path.join(self.home, "BancoServidor")
        a = self.estacao(self.LINHAS_SERVIDOR)
        pid = int(ler(os.path.join(pasta, "pid")))
        vigia = int(ler(os.path.join(pasta, "vigia")))
        os.kill(vigia, signal.SIGKILL)
        fim = time.time() + 5
        while vivo(vigia) and time.time() < fim:
            time.sleep(0.05)
        b = self.estacao(self.LINHAS_SERVIDOR)
        self.assertEqual(int(ler(os.path.join(pasta, "pid"))), pid, "the second start uses the running server")
        self.assertNotEqual(int(ler(os.path.join(pasta, "vigia"))), vigia)
        a.fecha()
        time.sleep(1)
        self.assertTrue(vivo(pid), "the server stopped while a start holds it")
        b.fecha()
        self.espera_fim(pid, int(self.env["MV_BANCO_PORTA"]), "the last start, its first watcher gone")

    def test_another_program_on_the_port_is_not_taken_for_the_server(self):
        if not os.access("/usr/sbin/firebird", os.X_OK):
            self.skipTest("Firebird server (/usr/sbin/firebird) not installed")
        porta = int(self.env["MV_BANCO_PORTA"])
        # A listener left on the station's port (as a server of an earlier run).
        with socket.socket() as outro:
            outro.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            outro.bind(("127.0.0.1", porta))
            outro.listen(16)
            texto = self.estacao('demo_db_use\n'
                                 'demo_station "$1" || exit 1\n'
                                 'if nome="$(demo_db_server)"; then echo "SERVIDOR=$nome"; else echo "RECUSADO"; fi\n'
                                 'demo_db_start && echo "INICIADO" || echo "NAO_INICIADO"\n').saida()
        self.assertIn("RECUSADO", texto)
        self.assertNotIn("SERVIDOR=", texto)
        self.assertIn("in use by another program", texto)
        # The programs are not started on the embedded engine instead.
        self.assertIn("NAO_INICIADO", texto)
        self.assertIn("its programs are not started", texto)
        self.assertNotIn("stays on the embedded engine", texto)
        self.assertNotIn("CaminhoBanco=localhost", ler(os.path.join(self.home, "dovuzazodav.ini")))


# The test that waits out slowed simulators (23 s of sleeps) runs as a CTest entry
# of its own beside the others: a third argument "lentos" runs it alone, "resto"
# every other test, none all of them.
LENTOS = {"test_slow_simulators_are_waited_for"}

if __name__ == "__main__":
    parte = sys.argv[3] if len(sys.argv) > 3 else ""
    todos = unittest.defaultTestLoader.loadTestsFromTestCase(DemoLibTest)
    escolhidos = [t for t in todos if not parte or (t._testMethodName in LENTOS) == (parte == "lentos")]
    resultado = unittest.TextTestRunner(verbosity=2).run(unittest.TestSuite(escolhidos))
    sys.exit(0 if resultado.wasSuccessful() and escolhidos else 1)
