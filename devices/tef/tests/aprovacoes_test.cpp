// Answers to a card payment that lack what an approval needs (the result read
// from a field actually present, the NSU, the authorisation, the amount asked),
// for each client that approves: none is a payment; nothing is recorded or
// confirmed, the operator reads what lacks, and the client serves the next sale.
#include <platform/lib/library.h>

#include "devices/tef/clients/clisitef.h"
#include "devices/tef/clients/paygoweb.h"
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

namespace lib = platform::lib;
using teste::TAcaoPeer;
using teste::TPeerArquivos;

// Sells 10.50 through each client against a simulator that answers with something missing, and
// checks that no such answer counts as a payment. A test binds its simulator, initialises the
// client and hands Hostis the bad cases, each paired with the text the operator should read.
// Hostis runs a sale and a coupon closing per case, while a callback from the test searches the
// simulator's record for a confirmation. Each test ends with a whole answer, which the same client
// must still approve. The simulator has to be in place before Inicializar, and the case's answer
// before CRT.
class TEFAprovacoesTeste : public teste::TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
        tef.SetEsperaSTS(60);
        // Closing is left to the explicit FinalizarCupom calls, so the pending list can be
        // examined between the sale and the closing.
        tef.SetAutoFinalizarCupom(false);
    }
    void TearDown() override {
        // roteiro and chamadas point into this library, so neither may be called after the reset.
        controle.reset();
        lib::LibraryNames().Clear();
        TEFTeste::TearDown();
    }
    // A library of our own under its Windows name, its script and call record bound.
    void Usar(const std::string& dll, const std::string& so, const char* fnRoteiro, const char* fnChamadas) {
        // The mapping must exist before the library is opened, because both this handle and the
        // client ask for the Windows name. They then reach the same simulator, which is how a
        // script set here governs the client's calls.
        lib::LibraryNames().Set(dll, so);
        controle = std::make_unique<lib::TOrviLibrary>(dll, MV_SIM_LIB_DIR);
        // With a null name roteiro stays null and must not be called; the CliDTEF test configures
        // its simulator through another function.
        if (fnRoteiro) roteiro = controle->BindRequired<void(const char*)>(fnRoteiro);
        chamadas = controle->BindRequired<int(char*, int)>(fnChamadas);
    }
    std::string Chamadas() {
        // The first call, with no buffer, only returns the length. The buffer gets one byte more
        // for the terminator, and the resize drops it again: a record of 30 characters is read
        // into 31 bytes and returned as 30.
        std::string b(static_cast<std::size_t>(chamadas(nullptr, 0)) + 1, '\0');
        chamadas(b.data(), static_cast<int>(b.size()));
        b.resize(b.size() - 1);
        return b;
    }
    // One sale of 10.50 per case: `preparar` sets the answer, `confirmou` tells from
    // the program whether a confirmation went. Returns the cases taken as approvals.
    int Hostis(TOrviTEFDTipo gp, const std::vector<std::pair<std::string, std::string>>& casos,
               const std::function<void(const std::string&)>& preparar, const std::function<bool()>& confirmou) {
        int aprovadas = 0;
        for (const auto& [nome, falta] : casos) {
            SCOPED_TRACE(nome);
            // Without this, a message from an earlier case could satisfy the search for `falta`
            // below.
            host.mensagens.clear();
            host.estado = 'V';
            host.aPagar = 10.50;
            preparar(nome);
            bool aprovada = false;
            // A client may refuse by returning false or by throwing. The exception text joins the
            // operator's messages, so one search covers both ways.
            try {
                aprovada = tef.CRT(10.50, "01", "50");
            } catch (const EOrviTEFErro& e) {
                host.mensagens.push_back(e.what());
            }
            // A payment left in the pending list counts as approved even when CRT returned false
            // or threw.
            aprovada = aprovada || !tef.RespostasPendentes().Vazia();
            aprovadas += aprovada;
            EXPECT_FALSE(aprovada);
            EXPECT_TRUE(tef.RespostasPendentes().Vazia());
            // Had it been taken, the coupon's closing would confirm it.
            try {
                tef.FinalizarCupom();
                tef.ImprimirTransacoesPendentes();
            } catch (const EOrviTEFErro& e) {
                // Recorded as a failure without leaving the loop, so the remaining cases still
                // run.
                ADD_FAILURE() << e.what();
            }
            EXPECT_FALSE(confirmou()) << "a confirmation went out";
            // One message containing the expected text anywhere is enough; the rest of its wording
            // is free.
            bool disse = false;
            for (const auto& m : host.mensagens) disse = disse || m.find(falta) != std::string::npos;
            EXPECT_TRUE(disse) << "the operator should read: " << falta;
            // Keeps a payment wrongly taken in this case from failing the next one too.
            tef.RespostasPendentes().Clear();
            const std::string copias = Local("C:\\PAF_ECF\\TEFBck");
            // Existence is tested first because is_empty throws on a missing path. Either no
            // backup folder or an empty one proves that nothing was recorded.
            EXPECT_TRUE(!std::filesystem::exists(copias) || std::filesystem::is_empty(copias));
        }
        std::cout << NomeTipo(gp) << ": hostile answers taken as approvals: " << aprovadas << " of " << casos.size()
                  << "\n";
        return aprovadas;
    }
    static std::string NomeTipo(TOrviTEFDTipo gp) {
        switch (gp) {
            case gpTefDial: return "TefDial";
            case gpCliSiTef: return "CliSiTef";
            case gpPayGoWeb: return "PayGoWeb";
            case gpCliDTEF: return "CliDTEF";
            default: return "other";
        }
    }

    TOrviTEFD tef;
    std::unique_ptr<lib::TOrviLibrary> controle;
    // Both are null until Usar binds them.
    void (*roteiro)(const char*) = nullptr;
    int (*chamadas)(char*, int) = nullptr;
};

// Drops the lines that begin with the key. rfind with position 0 matches only at the start, so a
// key appearing inside a value removes nothing. The list comes in by value and the caller's own
// stays whole.
std::vector<std::string> Sem(std::vector<std::string> campos, const std::string& chave) {
    campos.erase(std::remove_if(campos.begin(), campos.end(), [&](const std::string& l) { return l.rfind(chave, 0) == 0; }),
                 campos.end());
    return campos;
}

TEST_F(TEFAprovacoesTeste, FileClient) {
    // Captured by reference: the callback given to Hostis sets it before each sale, and the peer
    // reads it when the request arrives.
    std::string caso;
    auto& c = tef.TEFDial();
    TPeerArquivos peer(Local(c.ArqReq()), Local(c.ArqSTS()), Local(c.ArqResp()),
                       [&](const std::string& h, const TOrviTEFArquivo&) {
                           // Only the sale is scripted; any other request gets the default action.
                           if (h != "CRT") return TAcaoPeer();
                           // Each case starts from a full approval and spoils one thing, so a
                           // refusal can be traced to that field. "999" reads as 9.99 against the
                           // 10.50 asked, and "status only" replaces every field with a lone
                           // status of zero.
                           TAcaoPeer a = teste::Aprovar("321001");
                           if (caso == "no NSU") a.campos = Sem(a.campos, "012-000");
                           if (caso == "no authorisation") a.campos = Sem(a.campos, "013-000");
                           if (caso == "no amount") a.semValor = true;
                           if (caso == "another amount") a.valor = "999";
                           if (caso == "status only") a.campos = {"009-000 = 0"};
                           return a;
                       });
    relogio.pedidoPendente = peer.PedidoPendente();
    tef.Inicializar(gpTefDial);
    // For this client a confirmation is a request with the header CNF among those the peer
    // received.
    auto confirmou = [&] {
        const auto h = peer.Headers();
        return std::find(h.begin(), h.end(), "CNF") != h.end();
    };
    EXPECT_EQ(Hostis(gpTefDial,
                     {{"no NSU", "sem NSU"},
                      {"no authorisation", "sem autorização"},
                      {"no amount", "sem valor"},
                      {"another amount", "diferente do valor"},
                      {"status only", "sem NSU, autorização"}},
                     [&](const std::string& n) { caso = n; }, confirmou),
              0);
    // The name matches none of the conditions in the peer, so the full approval goes out
    // untouched.
    caso = "whole";
    host.aPagar = 10.50;
    EXPECT_TRUE(tef.CRT(10.50, "01", "51"));
    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
}

TEST_F(TEFAprovacoesTeste, CliSiTef) {
    Usar("CliSiTef32I.dll", "libclisitefsim.so", "MvSimRoteiro", "MvSimChamadas");
    auto& c = tef.TEFCliSiTef();
    c.SetPathDLL(MV_SIM_LIB_DIR);
    c.EnderecoIP = "127.0.0.1";
    c.CodigoLoja = "00000000";
    c.NumeroTerminal = "SE000001";
    // Menus take their first entry and field prompts get an empty text, so the sale runs with no
    // operator.
    c.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& i, bool&) { i = 0; };
    c.OnObtemCampo = [](const std::string&, int, int, int, TOrviTEFDCliSiTefOperacaoCampo, std::string& r, bool& d,
                        bool&) {
        r.clear();
        d = true;
    };
    // Builds the simulator's script, leaving out step 134 or 135 to remove the NSU or the
    // authorisation. Step 133 stays in both cases, so its value must not stand in for a missing
    // NSU. The doubled backslash puts a literal \n inside the receipt text, while the plain \n
    // ends a script line.
    auto script = [](const std::string& caso) {
        std::string s = "configura 0\npasso 0 133 0 0 600001\n";
        if (caso != "no NSU") s += "passo 0 134 0 0 700001\n";
        if (caso != "no authorisation") s += "passo 0 135 0 0 AUT1\n";
        s += "passo 0 121 0 0 VIA CLIENTE\\nVALOR 10,50\nfim 0";
        // Here the script ends with status zero and no step at all, so success alone must be
        // refused for lacking both fields.
        return caso == "status 0 only" ? std::string("configura 0\nfim 0") : s;
    };
    // Inicializar already runs against the simulator and needs a script before the first case sets
    // its own.
    roteiro("configura 0");
    tef.Inicializar(gpCliSiTef);
    // The first argument tells the two outcomes apart in the call record: 1 is the confirmation
    // searched for here, 0 the undo checked below. The 50 in that check is the document number
    // Hostis passes to CRT.
    auto confirmou = [&] { return Chamadas().find("FinalizaFuncaoSiTefInterativo|1|") != std::string::npos; };
    EXPECT_EQ(Hostis(gpCliSiTef,
                     {{"no NSU", "sem NSU"}, {"no authorisation", "sem autorização"},
                      {"status 0 only", "sem NSU, autorização"}},
                     [&](const std::string& n) { roteiro(script(n).c_str()); }, confirmou),
              0);
    // An undo went for each: none is left pending at the library.
    EXPECT_NE(Chamadas().find("FinalizaFuncaoSiTefInterativo|0|50|"), std::string::npos);
    // The string lives only until the end of this statement, so the simulator must be done with
    // the pointer when roteiro returns.
    roteiro(script("whole").c_str());
    host.aPagar = 10.50;
    EXPECT_TRUE(tef.CRT(10.50, "01", "51"));
    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    // Ends the client while the simulator is still bound; TearDown releases it afterwards.
    tef.DesInicializar(gpCliSiTef);
}

TEST_F(TEFAprovacoesTeste, PayGoWeb) {
    // Stands in for the user environment: every read is empty and every write reports success
    // without storing anything.
    struct Ambiente : TOrviTEFPGWebAmbiente {
        std::string Ler(const std::string&) override { return {}; }
        bool Gravar(const std::string&, const std::string&) override { return true; }
    };
    Usar(TOrviTEFPGWebAPI::kBiblioteca, "libpgweblib.so", "MvPGWebRoteiro", "MvPGWebChamadas");
    tef.SuportaSaque = tef.SuportaDesconto = false;
    auto& c = tef.TEFPayGoWeb();
    c.PGWebAPI().SetPontoCaptura("5566");
    c.SetPathDLL(MV_SIM_LIB_DIR);
    auto& api = c.PGWebAPI();
    api.SetAmbienteUsuario(std::make_shared<Ambiente>());
    api.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& i, bool&) { i = 0; };
    api.OnObtemCampo = [](const TOrviTEFPGWebAPIDefinicaoCampo&, std::string& r, bool&, bool& x) {
        x = true;
        r.clear();
    };
    api.OnExibeMensagem = [](const std::string&, TOrviTEFPGWebAPITerminalMensagem, int) {};
    api.OnAguardaPinPad = [](TOrviTEFPGWebAPIOperacaoPinPad, bool&) {};
    // Result 37 carries the amount and is absent from the whole script, which is still approved,
    // so only two cases override it. An empty 37 must read as no amount, and 99900 as one that
    // differs from 10.50. Leaving out 69 or 70 removes the NSU or the authorisation.
    auto script = [](const std::string& caso) {
        std::string s = "exec 0\nresultado 53=REDE TESTE\nresultado 68=FIN1\nresultado 50=77\nresultado 54=LOJA01\n"
                        "resultado 67=1\nresultado 84=VIA CLIENTE\\nVALOR 10,50\n";
        if (caso != "no NSU") s += "resultado 69=800001\n";
        if (caso != "no authorisation") s += "resultado 70=AUT1\n";
        if (caso == "no amount") s += "resultado 37=\n";
        if (caso == "another amount") s += "resultado 37=99900\n";
        return s;
    };
    roteiro("");
    tef.Inicializar(gpPayGoWeb);
    // Either of the two codes counts as a confirmation, so the check holds whichever one the
    // client sends.
    auto confirmou = [&] {
        const std::string ch = Chamadas();
        return ch.find("PW_iConfirmation|289|") != std::string::npos ||
               ch.find("PW_iConfirmation|12833|") != std::string::npos;
    };
    EXPECT_EQ(Hostis(gpPayGoWeb,
                     {{"no NSU", "sem NSU"}, {"no authorisation", "sem autorização"},
                      {"no amount", "sem valor"}, {"another amount", "diferente do valor"}},
                     [&](const std::string& n) { roteiro(script(n).c_str()); }, confirmou),
              0);
    roteiro(script("whole").c_str());
    host.aPagar = 10.50;
    EXPECT_TRUE(tef.CRT(10.50, "01", "51"));
    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    tef.DesInicializar(gpPayGoWeb);
}

TEST_F(TEFAprovacoesTeste, CliDTEF) {
    Usar("DPOSDRV.DLL", "libdposdrv.so", nullptr, "MvSimChamadas");
    auto configurar = controle->BindRequired<void(const char*, const char*, const char*, const char*, const char*, int,
                                                  int)>("MvSimDpos");
    const std::string pasta = raiz.Path() + "dpos/";
    // The folder must exist before the simulator and the client are both pointed at it.
    std::filesystem::create_directories(pasta);
    auto& c = tef.TEFCliDTEF();
    c.PathDLL = MV_SIM_LIB_DIR;
    c.SetArqResp(pasta);
    c.NumeroTerminal = "001";
    c.OnObtemInformacao = [](int& item) { item = 1; };
    // Answers with -1, which is no index in the list, unlike the menus of the other clients.
    c.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& item, bool&) { item = -1; };
    // The same receipt, with its NSU and amount, serves the refused and the approved sale, so only
    // the log tells them apart.
    const std::string recibo = "VIA CLIENTE\r\nNSU D-TEF 090507\r\nVIA LOJA\r\nVALOR 10,50\r\n";
    // Builds a fixed-width record of 258 characters. replace swaps as many characters as it
    // inserts, so the later columns stay put: "AUT123" fills offsets 166 to 171, and an empty text
    // leaves that column blank. A text over 92 characters would lengthen the record.
    auto log = [](const std::string& autorizacao) {
        std::string l(258, ' ');
        l.replace(10, 3, "CCR");
        l.replace(166, autorizacao.size(), autorizacao);
        return l;
    };
    configurar(pasta.c_str(), "001", recibo.c_str(), log("").c_str(), "", 0, 0);
    tef.Inicializar(gpCliDTEF);
    auto confirmou = [&] { return Chamadas().find("ConfirmaCartaoCredito|") != std::string::npos; };
    EXPECT_EQ(Hostis(gpCliDTEF, {{"no authorisation (blank log)", "sem autorização"}},
                     [&](const std::string&) { configurar(pasta.c_str(), "001", recibo.c_str(), log("").c_str(), "", 0, 0); },
                     confirmou),
              0);
    configurar(pasta.c_str(), "001", recibo.c_str(), log("AUT123").c_str(), "", 0, 0);
    host.aPagar = 10.50;
    EXPECT_TRUE(tef.CRT(10.50, "01", "51"));
    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    tef.DesInicializar(gpCliDTEF);
}

}  // namespace
}  // namespace devices::tef
