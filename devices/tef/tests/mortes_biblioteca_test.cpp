// A card sale of each library client killed (SIGKILL) at random instants,
// then settled by the next start, in each confirmation order. The libraries
// of our own keep the payment program's memory in a file (MV_SIM_LIVRO):
// every approved transaction must end with exactly one confirmation when its
// coupon closed and one undo when it did not; a repeat of a settled one is a
// no-op at the program, counted apart, and a second start settles nothing.
#include <platform/lib/library.h>

#include "devices/tef/clients/clisitef.h"
#include "devices/tef/clients/paygoweb.h"
#include "devices/tef/tests/tef_teste.h"

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <random>

namespace devices::tef {
namespace {

namespace lib = platform::lib;
using teste::TEFTeste;

// Handler for the timer set in Venda. It turns SIGALRM into SIGKILL, so a delayed death looks to
// the parent just like an immediate one, and no destructor or exit handler runs. raise may be
// called from a signal handler.
void MorrerAgora(int) { ::raise(SIGKILL); }

// A library client and the script of an approval of round `r` (its linked
// document 1000 + r); the start's script is `partida`. A library without a
// script function is set by `preparar` (r = 0 for the start).
struct TClienteBiblioteca {
    const char* nome;
    TOrviTEFDTipo tipo;
    // The name under which the client loads its library; `so` is the simulator file that Usar
    // registers for that name.
    const char* dll;
    const char* so;
    // Null when the library has no script function. `preparar` must then be set, because Venda and
    // Retomar call it in place of the script.
    const char* funcaoRoteiro;
    std::function<void(TOrviTEFD&)> ligar;
    std::function<std::string(int)> venda;
    std::string partida;
    std::function<void(lib::TOrviLibrary&, int)> preparar = nullptr;
};

// The DPOSDRV.DLL answers: the receipt and the log with the authorisation at 167.
const char* kPastaDPOS = "C:\\DPOS\\";
void PrepararDPOS(lib::TOrviLibrary& l, int) {
    auto configurar = l.BindRequired<void(const char*, const char*, const char*, const char*, const char*, int, int)>(
        "MvSimDpos");
    // Offsets count from 0 here, so 166 is position 167 counted from 1. Both replacements keep
    // their length (3 for 3, 6 for 6), so the log stays at 258 characters.
    std::string log(258, ' ');
    log.replace(10, 3, "CCR");
    log.replace(166, 6, "AUT123");
    const std::string pasta = platform::sys::MapWindowsPath(kPastaDPOS);
    std::filesystem::create_directories(pasta);
    configurar(pasta.c_str(), "001", "VIA CLIENTE\r\nNSU D-TEF 1\r\nVIA LOJA\r\nVALOR 10,50\r\n", log.c_str(), "", 0, 0);
}

std::vector<TClienteBiblioteca> Clientes() {
    std::vector<TClienteBiblioteca> v;
    // Menu and field events are answered at once and without input, since the sale runs in a child
    // process with no operator to wait for.
    v.push_back({"CliSiTef", gpCliSiTef, "CliSiTef32I.dll", "libclisitefsim.so", "MvSimRoteiro",
                 [](TOrviTEFD& tef) {
                     auto& c = tef.TEFCliSiTef();
                     c.SetPathDLL(MV_SIM_LIB_DIR);
                     c.EnderecoIP = "127.0.0.1";
                     c.CodigoLoja = "00000000";
                     c.NumeroTerminal = "SE000001";
                     c.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& i, bool&) { i = 0; };
                     c.OnObtemCampo = [](const std::string&, int, int, int, TOrviTEFDCliSiTefOperacaoCampo,
                                         std::string& r, bool& d, bool&) {
                         r.clear();
                         d = true;
                     };
                 },
                 [](int r) {
                     // The numbers grow with the round, so that approvals can be told apart in the
                     // ledger: round 7 gives 600007, 700007 and AUT7. The doubled backslash leaves
                     // a literal \n inside a receipt, because a real line break ends a script
                     // command.
                     return "configura 0\n"
                            "passo 0 133 0 0 " + std::to_string(600000 + r) + "\n"
                            "passo 0 134 0 0 " + std::to_string(700000 + r) + "\n"
                            "passo 0 135 0 0 AUT" + std::to_string(r) + "\n"
                            "passo 0 100 0 0 0200\n"
                            "passo 0 121 0 0 VIA CLIENTE\\nVALOR 10,50\n"
                            "passo 0 122 0 0 VIA LOJA\\nVALOR 10,50\n"
                            "fim 0";
                 },
                 "configura 0"});
    v.push_back({"PayGoWeb", gpPayGoWeb, TOrviTEFPGWebAPI::kBiblioteca, "libpgweblib.so", "MvPGWebRoteiro",
                 [](TOrviTEFD& tef) {
                     // An environment that stores nothing: reads give an empty text and writes
                     // report success, so no value passes through it from a killed run to the next
                     // start.
                     struct Ambiente : TOrviTEFPGWebAmbiente {
                         std::string Ler(const std::string&) override { return {}; }
                         bool Gravar(const std::string&, const std::string&) override { return true; }
                     };
                     tef.SuportaSaque = tef.SuportaDesconto = false;
                     auto& c = tef.TEFPayGoWeb();
                     c.PGWebAPI().SetPontoCaptura("5566");
                     c.SetPathDLL(MV_SIM_LIB_DIR);
                     auto& api = c.PGWebAPI();
                     api.SetAmbienteUsuario(std::make_shared<Ambiente>());
                     api.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& i, bool&) { i = 0; };
                     api.OnObtemCampo = [](const TOrviTEFPGWebAPIDefinicaoCampo&, std::string& r, bool&, bool& c) {
                         c = true;
                         r.clear();
                     };
                     api.OnExibeMensagem = [](const std::string&, TOrviTEFPGWebAPITerminalMensagem, int) {};
                     api.OnAguardaPinPad = [](TOrviTEFPGWebAPIOperacaoPinPad, bool&) {};
                 },
                 [](int r) {
                     const std::string n = std::to_string(r);
                     return "exec 0\n"
                            "resultado 53=REDE TESTE\n"
                            "resultado 69=" + std::to_string(800000 + r) + "\n"
                            "resultado 70=AUT" + n + "\n"
                            "resultado 68=FIN" + n + "\n"
                            "resultado 50=77\n"
                            "resultado 54=LOJA01\n"
                            "resultado 41=1\n"
                            "resultado 59=1\n"
                            "resultado 67=1\n"
                            "resultado 49=20261218140309\n"
                            "resultado 84=VIA CLIENTE\\nVALOR 10,50\n"
                            "resultado 83=VIA LOJA\n";
                 },
                 ""});
    // No script function here: `venda` is null and PrepararDPOS does the work, with the same data
    // in each round. Rounds differ through the clock, which Venda moves on by `rodada` seconds.
    v.push_back({"CliDTEF", gpCliDTEF, "DPOSDRV.DLL", "libdposdrv.so", nullptr,
                 [](TOrviTEFD& tef) {
                     auto& c = tef.TEFCliDTEF();
                     c.PathDLL = MV_SIM_LIB_DIR;
                     c.SetArqResp(kPastaDPOS);
                     c.NumeroTerminal = "001";
                     c.OnObtemInformacao = [](int& item) { item = 1; };
                     c.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& item, bool&) { item = -1; };
                 },
                 nullptr, "", PrepararDPOS});
    return v;
}

// A killed child takes its memory with it, so what the test compares afterwards lives in files:
// the printer's state and the library's ledger.
class TEFMortesBibliotecaTeste : public TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        impressora.SetArquivo(raiz.Path() + "impressora");
        livro = raiz.Path() + "livro";
        // Set before a library is loaded and inherited by the forked child, so sales and restarts
        // write to one ledger.
        setenv("MV_SIM_LIVRO", livro.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("MV_SIM_LIVRO");
        controle.reset();
        lib::LibraryNames().Clear();
        TEFTeste::TearDown();
    }

    // Switches to another client's library. The old handle goes first, then the names are
    // replaced, and the load comes last because it looks the DLL name up among them.
    void Usar(const TClienteBiblioteca& c) {
        controle.reset();
        lib::LibraryNames().Clear();
        lib::LibraryNames().Set(c.dll, c.so);
        controle = std::make_unique<lib::TOrviLibrary>(c.dll, MV_SIM_LIB_DIR);
        roteiro = c.funcaoRoteiro ? controle->BindRequired<void(const char*)>(c.funcaoRoteiro) : nullptr;
    }

    void Configurar(TOrviTEFD& tef, const TClienteBiblioteca& c, bool confirmarAntes) {
        Preparar(tef);
        // Venda closes the coupon and prints by itself, so automatic closing inside CRT is off.
        tef.SetAutoFinalizarCupom(false);
        tef.ConfirmarAntesDosComprovantes = confirmarAntes;
        c.ligar(tef);
    }

    // The sale in a child; it dies at its `passo`-th step (log line or printer
    // command) plus `atrasoUs`, or runs whole with passo 0. Returns the steps counted.
    int Venda(const TClienteBiblioteca& c, bool confirmarAntes, int rodada, int passo, int atrasoUs) {
        // The child's memory is not shared with the parent, so the step count comes back through a
        // file.
        const std::string contagem = raiz.Path() + "passos";
        // Empties the output buffers before fork; otherwise the child would hold a copy of text
        // still waiting and could print it twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            std::signal(SIGALRM, MorrerAgora);
            if (c.preparar) c.preparar(*controle, rodada);
            else roteiro(c.venda(rodada).c_str());
            // Each sale at its own time: the DPOSDRV.DLL's control is the time of day.
            relogio.agora = relogio.agora.load() + rodada / 86400.0;
            TOrviTEFD filho;
            Configurar(filho, c, confirmarAntes);
            int passos = 0;
            auto passou = [&] {
                // The count starts at 1, so passo 0 matches no step and the sale runs whole.
                if (++passos != passo) return;
                // No delay means dying on the spot. The timer could not do that, because setitimer
                // with a zero value disarms instead of firing.
                if (atrasoUs <= 0) ::raise(SIGKILL);
                itimerval t{};
                // it_interval stays zero, so the timer fires once. The callers pass less than 4000
                // microseconds, well under the limit of one million for tv_usec.
                t.it_value.tv_usec = atrasoUs;
                ::setitimer(ITIMER_REAL, &t, nullptr);
            };
            filho.OnGravarLog = [&](TOrviTEFDTipo, const std::string&, bool&) { passou(); };
            impressora.Ligar(filho, host, passou);
            host.estado = 'V';
            host.aPagar = 10.50;
            // The open coupon is on disk before the first step that can kill, so Retomar finds a
            // printer state even after the earliest death.
            impressora.Gravar(host);
            filho.Inicializar(c.tipo);
            if (filho.CRT(10.50, "11", std::to_string(1000 + rodada))) {
                filho.FinalizarCupom();
                filho.ImprimirTransacoesPendentes();
            }
            // Reached just by a child that lived to the end. _exit then leaves without
            // destructors, so the test objects copied by fork are not torn down twice.
            teste::EscreverAtomico(contagem, std::to_string(passos));
            ::_exit(0);
        }
        int estado = 0;
        waitpid(pid, &estado, 0);
        // A child that finishes before its timer fires counts as a whole run and returns its
        // steps; -1 means killed.
        if (WIFEXITED(estado)) return std::atoi(teste::LerTexto(contagem).c_str());
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
        return -1;
    }

    // The next start of the station, with the printer as the kill left it.
    void Retomar(const TClienteBiblioteca& c, bool confirmarAntes) {
        // The printer's state is read back first, because Inicializar decides between confirming
        // and undoing by the state of the coupon.
        impressora.Retomar(host);
        if (c.preparar) c.preparar(*controle, 0);
        else roteiro(c.partida.c_str());
        TOrviTEFD retomada;
        Configurar(retomada, c, confirmarAntes);
        retomada.Inicializar(c.tipo);
    }

    // A ledger that does not exist yet gives an empty list, as it does before the first sale of a
    // setting.
    std::vector<std::string> Livro() const {
        std::vector<std::string> l;
        std::ifstream in(livro);
        for (std::string x; std::getline(in, x);) l.push_back(x);
        return l;
    }
    std::string Cupom() const { return impressora.Cupom(); }
    std::set<std::string> Aprovadas() const {
        std::set<std::string> a;
        // "APROVADA " has 9 characters, so substr(9) is the transaction's key.
        for (const auto& l : Livro())
            if (l.rfind("APROVADA ", 0) == 0) a.insert(l.substr(9));
        return a;
    }

    teste::TImpressoraEmDisco impressora;
    std::string livro;
    std::unique_ptr<lib::TOrviLibrary> controle;
    // Points into the library held by `controle` and is no longer valid once that is reset, so
    // Usar binds it again after each load.
    void (*roteiro)(const char*) = nullptr;
};

TEST_F(TEFMortesBibliotecaTeste, NoApprovedCardLostOrSettledTwiceWhateverTheInstantOfTheKill) {
    // A fixed seed repeats the same steps and delays in each run; where a delayed kill lands still
    // depends on the machine's speed.
    std::mt19937 gerador(86);
    // Not reset between clients or orders, so a linked document number, 1000 + rodada, is not used
    // twice.
    int rodada = 0;
    for (const TClienteBiblioteca& c : Clientes()) {
        Usar(c);
        for (const bool confirmarAntes : {false, true}) {
            const std::string nome =
                std::string(c.nome) + (confirmarAntes ? ", confirmation before the receipts" : ", confirmation after the receipts");
            SCOPED_TRACE(nome);
            std::filesystem::remove(livro);  // each setting's own memory, settled by its last sales
            // A whole sale first, to learn how many steps there are to die at. It must succeed,
            // since the modulo below needs a count above zero.
            const int passos = Venda(c, confirmarAntes, ++rodada, 0, 0);
            ASSERT_GT(passos, 5);
            Retomar(c, confirmarAntes);
            {
                // The whole sale: one approval, one confirmation.
                const auto a = Aprovadas();
                ASSERT_EQ(a.size(), 1u);
                const auto l = Livro();
                ASSERT_EQ(std::count(l.begin(), l.end(), "CNF " + *a.begin()), 1);
            }
            int perdidas = 0, dobradas = 0, repetidas = 0, mortas = 0, aprovadas = 0;
            const int rodadas = 60;
            std::map<std::string, std::string> destinos;  // the coupon's fate by the transaction's key
            for (int i = 0; i < rodadas; ++i) {
                ++rodada;
                // The remainder runs from 0 to passos - 1, so adding 1 covers the first to the
                // last step: with 40 steps, 0 gives step 1 and 39 gives step 40.
                const int passo = 1 + static_cast<int>(gerador() % static_cast<unsigned>(passos));
                const int atraso = static_cast<int>(gerador() % 4000);
                // Taken before the sale, so that the approvals this round adds can be told from
                // earlier ones.
                const auto antes = Aprovadas();
                mortas += Venda(c, confirmarAntes, rodada, passo, atraso) < 0;
                // The program's approvals of this round (none when killed before one).
                for (const auto& k : Aprovadas())
                    if (!antes.count(k))
                        destinos[k] = Cupom() + " (step " + std::to_string(passo) + " +" + std::to_string(atraso) + " us)";
                // Comes after the coupon's fate is noted, because the start may change the coupon
                // while settling the sale.
                Retomar(c, confirmarAntes);
                const std::size_t depoisDaPrimeira = Livro().size();
                Retomar(c, confirmarAntes);  // a second start settles nothing more
                EXPECT_EQ(Livro().size(), depoisDaPrimeira);
                const std::string copias = Local("C:\\PAF_ECF\\TEFBck");
                // directory_iterator throws on a missing folder, hence the check. A copy found
                // here is a transaction that two starts left unsettled.
                if (std::filesystem::exists(copias))
                    for (const auto& e : std::filesystem::directory_iterator(copias)) ADD_FAILURE() << "left: " << e.path();
            }
            // The next sales: what a library keeps pending of a killed run it reports then.
            for (int i = 0; i < 2; ++i) {
                Venda(c, confirmarAntes, ++rodada, 0, 0);
                Retomar(c, confirmarAntes);
            }
            const auto l = Livro();
            // Compares whole lines, so "REPETIDA CNF" plus a key is not counted among the plain
            // "CNF" ones.
            const auto n = [&](const std::string& x) { return static_cast<int>(std::count(l.begin(), l.end(), x)); };
            const int cnc = n("CNC");
            EXPECT_EQ(cnc, 0);
            // Never a confirmation of what the program did not approve.
            const auto todas = Aprovadas();
            for (const auto& x : l)
                if (x.rfind("CNF ", 0) == 0) { EXPECT_TRUE(todas.count(x.substr(4))) << x; }
            for (const auto& [k, destino] : destinos) {
                const bool aprovada = true;
                aprovadas += aprovada;
                const int cnf = n("CNF " + k), ncn = n("NCN " + k);
                const int repetidasCNF = n("REPETIDA CNF " + k), repetidasNCN = n("REPETIDA NCN " + k);
                const bool fechado = destino.rfind("fechado", 0) == 0;
                const int esperadas = aprovada ? 1 : 0;
                // The coupon at the kill decides which settlement is due. A closed one with 1 CNF
                // and no NCN passes; a closed one with 1 NCN and no CNF counts as lost and as
                // doubled.
                const int feitas = fechado ? cnf : ncn;
                // What reached the program against the coupon's fate, repeats of the other kind included.
                const int erradas = fechado ? ncn + repetidasNCN : cnf + repetidasCNF;
                const bool perdida = feitas < esperadas;
                const bool dobrada = feitas > esperadas || erradas > 0;
                perdidas += perdida;
                dobradas += dobrada;
                repetidas += repetidasCNF + repetidasNCN;
                EXPECT_FALSE(perdida || dobrada) << "key " << k << ", coupon " << destino << ", approved " << aprovada
                                                 << ": " << cnf << " CNF, " << ncn << " NCN, " << repetidasCNF << "/"
                                                 << repetidasNCN << " repeated CNF/NCN";
            }
            std::cout << nome << ": " << rodadas << " rounds, " << mortas << " killed, " << aprovadas << " approved, "
                      << perdidas << " lost, " << dobradas << " doubled, " << repetidas
                      << " repeats taken as no-ops by the program\n";
        }
    }
}

}  // namespace
}  // namespace devices::tef
