// The PayGo Web binding, transaction engine, prompts, response mapping and
// client against libraries of our own that replay scripted data requests.
#include "tef_teste.h"

#include <cmath>
#include <map>

#include <platform/lib/library.h>
#include <platform/util/text.h>

#include "devices/tef/clients/paygoweb.h"

namespace devices::tef {
namespace {

namespace sys = platform::sys;
namespace lib = platform::lib;
using namespace pgw;

// The simulator library loaded beside the binding, to script it and read its calls.
struct TSimPGWeb {
    // The name mapping has to be set before anything loads the library, because both this
    // controller and the binding under test look it up by `kBiblioteca`. Passing another `.so`
    // name swaps in a variant that lacks some functions.
    explicit TSimPGWeb(const std::string& so = "libpgweblib.so") {
        lib::LibraryNames().Set(TOrviTEFPGWebAPI::kBiblioteca, so);
        controle = std::make_unique<lib::TOrviLibrary>(TOrviTEFPGWebAPI::kBiblioteca, MV_SIM_LIB_DIR);
        roteiro = controle->BindRequired<void(const char*)>("MvPGWebRoteiro");
        chamadas = controle->BindRequired<int(char*, int)>("MvPGWebChamadas");
        roteiro("");
    }
    // Drops the mapping made by the constructor, so a later test doesn't load a simulator by
    // accident. An instance nested inside a fixture's own takes the fixture's mapping away too, so
    // another must be built before the next load.
    ~TSimPGWeb() { lib::LibraryNames().Clear(); }
    std::string Chamadas() const {
        // The first call passes no buffer and only asks for the length; the second fills a buffer
        // one byte larger, for the terminator, which the resize then cuts off. A log of 10
        // characters gives a buffer of 11 and a string of 10.
        std::string b(static_cast<std::size_t>(chamadas(nullptr, 0)) + 1, '\0');
        chamadas(b.data(), static_cast<int>(b.size()));
        b.resize(b.size() - 1);
        return b;
    }
    // The calls of one function, arguments only.
    std::vector<std::string> De(const std::string& nome) const {
        std::vector<std::string> l;
        // The bar is part of the prefix, so a function whose name merely begins with `nome` isn't
        // taken for it. The line `PW_iAddParam|40=123` yields `40=123`. Order is kept, so `back()`
        // is the latest call.
        for (const auto& x : DividirLinhas(Chamadas()))
            if (x.rfind(nome + "|", 0) == 0) l.push_back(x.substr(nome.size() + 1));
        return l;
    }
    // Compares the whole `code=value` text, so `37=100` doesn't match a logged `37=1000`. It
    // searches the whole log as it stands, not just the last transaction.
    bool Parametro(const std::string& chaveValor) const {
        const auto p = De("PW_iAddParam");
        return std::find(p.begin(), p.end(), chaveValor) != p.end();
    }
    // Owns the loaded library. The two function pointers below come from it and are valid only as
    // long as it lives.
    std::unique_ptr<lib::TOrviLibrary> controle;
    void (*roteiro)(const char*) = nullptr;
    int (*chamadas)(char*, int) = nullptr;
};

TEST(PGWebCodigos, NamesAndTheRecordLayout) {
    EXPECT_EQ(PWRETToString(-2491), "PWRET_CANCEL");
    EXPECT_EQ(PWRETToString(-2599), "PWRET_FROMHOSTPENDTRN");
    EXPECT_EQ(PWRETToString(-2417), "PWRET_OFFINTERNAL21");
    // A code without a name falls back to the family prefix followed by the number, here and for
    // `PWINFO_1` below, so an unknown code still shows up readable in a log.
    EXPECT_EQ(PWRETToString(-2401), "PWRET_-2401");
    EXPECT_EQ(PWRETToString(-400), "PWRET_PPS_TIMEOUT2");
    EXPECT_EQ(PWINFOToString(193), "PWINFO_CARDFULLPAN");
    EXPECT_EQ(PWINFOToString(65500), "PWINFO_CONFTRANSIDENT");
    EXPECT_EQ(PWINFOToString(1), "PWINFO_1");
    EXPECT_EQ(PWOPERToString(252), "PWOPER_VERSION");
    EXPECT_EQ(PWCNFToString(536881), "PWCNF_REV_PWR_AUT");
    EXPECT_EQ(PWDATToString(20), "PWDAT_DSPQRCODE");
    EXPECT_EQ(PWVALToString(6), "PWVAL_DuplaDigitacao");
    EXPECT_EQ(PWTYPToString(7), "PWTYP_AlfaNumEsp");
    EXPECT_EQ(PWDPINToString(14), "PWDPIN_REDIGITE_O_CNPJ");
    EXPECT_EQ(PWINFOCodigos().size(), 159u);
    // The library fills this record through a plain pointer, so its layout must match byte for
    // byte. A changed field size or added padding would shift what follows it, and the two offsets
    // near the end reveal such a shift.
    EXPECT_EQ(sizeof(TPW_GetData), 12500u);
    EXPECT_EQ(offsetof(TPW_GetData, szMsgValidacao), 12065u);
    EXPECT_EQ(offsetof(TPW_GetData, bTipoEntradaCodigoBarras), 12494u);
    // What a log may show of card data and passwords.
    EXPECT_EQ(MascararInfoPGWeb(193, teste::kPAN), "411111******1111");
    // Masking goes by the code, not by the look of the value. The card number keeps its first six
    // and last four digits, expiry and passwords are replaced whole so that not even their length
    // shows, and an amount such as code 37 passes unchanged.
    EXPECT_EQ(MascararInfoPGWeb(194, "1230"), "***");
    EXPECT_EQ(MascararInfoPGWeb(245, "9999"), "***");
    EXPECT_EQ(MascararInfoPGWeb(7992, teste::kTitular), "***");
    EXPECT_EQ(MascararInfoPGWeb(37, "1000"), "1000");
}

TEST(PGWebResposta, MappingOfAmountsInstalmentsReceiptsAndTexts) {
    // One row of the table: the code and value pairs as the library would return them, whether the
    // short customer copy is wanted, and the checks on the mapped properties. Code 0 carries the
    // result of the transaction.
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, std::string>> linhas;
        bool reduzida;
        std::function<void(const TOrviTEFDRespPayGoWeb&)> confere;
    };
    const TDateTime venda = sys::EncodeDateTime(2026, 12, 18, 14, 3, 9);
    const std::vector<Caso> casos = {
        {"37 1500 reads 15,00",
         {{0, "0"}, {37, "1500"}, {38, "840"}},
         false,
         [](const TOrviTEFDRespPayGoWeb& r) {
             // Amounts arrive in cents without a separator, so `1500` is 15.00. Currency 840 maps
             // to `Moeda` 1. No row supplies an operator text, so a successful result brings its
             // own default.
             EXPECT_DOUBLE_EQ(r.ValorTotal, 15.00);
             EXPECT_EQ(r.Moeda, 1);
             EXPECT_TRUE(r.Sucesso);
             EXPECT_EQ(r.TextoEspecialOperador, "TRANSACAO FINALIZADA");
         }},
        {"3 instalments of 100,00 without 79/80",
         {{0, "0"}, {37, "10000"}, {49, "20261218140309"}, {60, "3"}, {69, "777"}},
         false,
         [venda](const TOrviTEFDRespPayGoWeb& r) {
             // 100.00 over 3 gives 33.33 each, and the last instalment takes the remaining cent:
             // 33.33 + 33.33 + 33.34. Due dates count 30 days per instalment from the sale's date
             // with its time of day dropped, hence the `floor`.
             ASSERT_EQ(r.Parcelas.size(), 3u);
             EXPECT_DOUBLE_EQ(r.Parcelas[0].Valor, 33.33);
             EXPECT_DOUBLE_EQ(r.Parcelas[1].Valor, 33.33);
             EXPECT_DOUBLE_EQ(r.Parcelas[2].Valor, 33.34);
             EXPECT_DOUBLE_EQ(r.Parcelas[0].Vencimento, std::floor(venda) + 30);
             EXPECT_DOUBLE_EQ(r.Parcelas[2].Vencimento, std::floor(venda) + 90);
             EXPECT_EQ(r.Parcelas[1].NSUParcela, "777");
         }},
        {"79 50,00 and 80 25,00",
         {{0, "0"}, {37, "10000"}, {60, "3"}, {79, "5000"}, {80, "2500"}},
         false,
         [](const TOrviTEFDRespPayGoWeb& r) {
             // Code 79 is the first instalment and 80 the value of each later one: 50 + 25 + 25
             // makes up the 100.00 of code 37, so no division takes place.
             ASSERT_EQ(r.Parcelas.size(), 3u);
             EXPECT_DOUBLE_EQ(r.Parcelas[0].Valor, 50);
             EXPECT_DOUBLE_EQ(r.Parcelas[1].Valor, 25);
             EXPECT_DOUBLE_EQ(r.Parcelas[2].Valor, 25);
         }},
        {"copies 1 with a merchant receipt keeps the merchant copy",
         {{0, "0"}, {244, "1"}, {83, "LOJA\\x0D\\x0ALINHA"}, {84, "CLIENTE"}},
         false,
         [](const TOrviTEFDRespPayGoWeb& r) {
             // The merchant text goes to the second copy and the customer text to the first, even
             // with a single copy asked for. The row holds the escape as literal characters,
             // `\x0D\x0A`, and the mapping splits the text there into two lines.
             EXPECT_EQ(r.ImagemComprovante2aVia, (std::vector<std::string>{"LOJA", "LINHA"}));
             EXPECT_EQ(r.ImagemComprovante1aVia, (std::vector<std::string>{"CLIENTE"}));
             EXPECT_EQ(r.QtdLinhasComprovante, 2);
         }},
        {"short copy wanted but blank gives the full customer copy",
         {{0, "0"}, {84, "CLIENTE INTEIRA"}, {82, "COMPLETO"}},
         true,
         [](const TOrviTEFDRespPayGoWeb& r) {
             // The short copy is wanted but none was returned, so the customer gets the full text
             // of code 84. With no merchant text in code 83, the second copy falls back to the
             // complete receipt of code 82.
             EXPECT_EQ(r.ImagemComprovante1aVia, (std::vector<std::string>{"CLIENTE INTEIRA"}));
             EXPECT_EQ(r.ImagemComprovante2aVia, (std::vector<std::string>{"COMPLETO"}));
         }},
        {"a failure without the cancel text shows the result message",
         {{0, "-2491"}, {66, "\\x0DTRANSACAO NEGADA"}},
         false,
         [](const TOrviTEFDRespPayGoWeb& r) {
             // A non-zero result in code 0 marks the failure. The operator text then comes from
             // code 66, without the carriage return it starts with.
             EXPECT_FALSE(r.Sucesso);
             EXPECT_EQ(r.TextoEspecialOperador, "TRANSACAO NEGADA");
         }},
        {"a QR-code payment is confirmed without PWINFO_CNFREQ",
         {{0, "0"}, {8055, "00020101021226"}},
         false,
         [](const TOrviTEFDRespPayGoWeb& r) { EXPECT_TRUE(r.Confirmar); }},
        {"VERO and BANRICOMPRAS without authorisation use the NSU",
         {{0, "0"}, {53, "VERO"}, {42, "BANRICOMPRAS"}, {69, "445566"}, {41, "2"}, {59, "4"}},
         false,
         [](const TOrviTEFDRespPayGoWeb& r) {
             // No authorisation code is among the rows, so the NSU stands in for it. Code 41 with
             // 2 marks a debit card, and code 59 with 4 an instalment sale financed by the shop.
             EXPECT_EQ(r.CodigoAutorizacaoTransacao, "445566");
             EXPECT_TRUE(r.Debito);
             EXPECT_EQ(r.ParceladoPor, parcLoja);
             EXPECT_EQ(r.TipoOperacao, opParcelado);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh response for each row, so that no value of the previous case can satisfy the
        // checks of this one.
        TOrviTEFDRespPayGoWeb r;
        for (const auto& [id, v] : c.linhas) r.Conteudo.GravaInformacao(id, 0, v);
        // Must be set before `ConteudoToProperty`, which picks the customer copy while it maps.
        r.ViaClienteReduzida = c.reduzida;
        r.ConteudoToProperty();
        c.confere(r);
    }
}

std::vector<std::string> ListarArquivos(const std::string& pasta) {
    // The folder must exist, as the iterator throws otherwise. Names come in no particular order,
    // so compare them only as a set or for emptiness.
    std::vector<std::string> l;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) l.push_back(e.path().filename().string());
    return l;
}

// The library object alone, with a host recording its prompts.
class PGWebMotor : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the home folder at the temporary one before the object is used, so that files
        // kept there stay out of the real home. `TearDown` takes the variable back.
        setenv("MV_HOME", (pasta.Path() + "home/").c_str(), 1);
        api.SetPathLib(MV_SIM_LIB_DIR);
        api.SetAmbienteUsuario(std::make_shared<TAmbienteTeste>(ambiente));
        // Waits are recorded instead of slept, which keeps polling tests fast and lets them count
        // the pauses.
        api.Dormir = [this](int ms) { esperas.push_back(ms); };
        api.OnGravarLog = [this](const std::string& l, bool&) { log += l + "\n"; };
        api.OnExibeMenu = [this](const std::string& t, const std::vector<std::string>& o, int& item, bool& c) {
            menus.push_back(t);
            opcoes = o;
            // The answer is a zero-based index into the options, not the value behind the option.
            item = itemMenu;
            c = false;
        };
        api.OnObtemCampo = [this](const TOrviTEFPGWebAPIDefinicaoCampo& d, std::string& r, bool& v, bool& c) {
            definicoes.push_back(d);
            titulos.push_back(d.Titulo);
            // Answers are used up in order, one for each prompt. With none left the prompt is
            // cancelled, so a prompt the test didn't expect ends the transaction instead of
            // repeating for ever.
            if (respostas.empty()) {
                c = true;
                return;
            }
            r = respostas.front();
            respostas.erase(respostas.begin());
            // "!" marks an answer the host validated itself.
            if (!r.empty() && r[0] == '!') {
                r.erase(0, 1);
                v = true;
            }
        };
        api.OnExibeMensagem = [this](const std::string& m, TOrviTEFPGWebAPITerminalMensagem t, int ms) {
            // Each message is kept as `type:text:milliseconds`, for example `2:LEIA O QR:-1`.
            // Messages with empty text are left out, so the tests compare only what the operator
            // reads.
            if (!m.empty()) mensagens.push_back(std::to_string(static_cast<int>(t)) + ":" + m + ":" + std::to_string(ms));
        };
        api.OnAguardaPinPad = [this](TOrviTEFPGWebAPIOperacaoPinPad op, bool& cancelar) {
            pinpad.push_back(op);
            // This handler is called while an operation on the pin-pad is awaited; setting the
            // flag is how a test plays the operator giving up.
            cancelar = cancelarPinPad;
        };
    }
    void TearDown() override {
        // Closes the library while the lists the callbacks write to still exist. They are declared
        // after `api`, so they are already destroyed when its destructor runs.
        api.DesInicializar();
        unsetenv("MV_HOME");
        if (HasFailure()) std::cerr << log;
    }
    // Runs a sale transaction with the script's requests.
    bool Transacao(const std::string& script) {
        // The script goes in first, because the start itself already talks to the library and
        // checks the version the script may set. A test that runs a second transaction calls
        // `DesInicializar` in between.
        sim.roteiro(script.c_str());
        api.Inicializar();
        api.IniciarTransacao(PWOPER_SALE);
        return api.ExecutarTransacao();
    }

    struct TAmbienteTeste : TOrviTEFPGWebAmbiente {
        explicit TAmbienteTeste(std::map<std::string, std::string>& v) : valores(v) {}
        // A name not set yet reads as an empty string; `operator[]` also adds it to the map.
        std::string Ler(const std::string& n) override { return valores[n]; }
        bool Gravar(const std::string& n, const std::string& v) override {
            valores[n] = v;
            return true;
        }
        // A reference to the fixture's map, not a copy, so a test can change the environment
        // during a run and see what the object wrote to it. The map must outlive this object,
        // which the order of the members below ensures.
        std::map<std::string, std::string>& valores;
    };

    sys::TempFolder pasta{"pgweb"};
    TSimPGWeb sim;
    std::map<std::string, std::string> ambiente;
    TOrviTEFPGWebAPI api;
    std::vector<int> esperas;
    std::string log;
    std::vector<std::string> menus, opcoes, titulos, respostas, mensagens;
    std::vector<TOrviTEFPGWebAPIDefinicaoCampo> definicoes;
    std::vector<TOrviTEFPGWebAPIOperacaoPinPad> pinpad;
    int itemMenu = 0;
    bool cancelarPinPad = false;
};

TEST_F(PGWebMotor, StartChecksEventsVersionAndSettings) {
    // One handler missing is enough to refuse the start. It is put back below, so that the next
    // attempt gets as far as the version check.
    api.OnAguardaPinPad = nullptr;
    try {
        api.Inicializar();
        FAIL();
    } catch (const EOrviTEFPayGoWeb& e) {
        EXPECT_STREQ(e.what(), "Evento OnAguardaPinPad não atribuido");
    }
    api.OnAguardaPinPad = [](TOrviTEFPGWebAPIOperacaoPinPad, bool&) {};
    // One revision below the minimum, 0002 against 0003, with the other groups equal: the
    // comparison has to reach the last group to refuse it.
    sim.roteiro("versao 0004.0000.0082.0002");
    try {
        api.Inicializar();
        FAIL();
    } catch (const EOrviTEFPayGoWeb& e) {
        EXPECT_EQ(std::string(e.what()), "Biblioteca " + std::string(MV_SIM_LIB_DIR) +
                                             "/PGWebLib.dll tem versão 0004.0000.0082.0002, inferior a "
                                             "0004.0000.0082.0003");
    }
    // The refused start has already turned the library's self-update off in the user environment.
    // It stays off until `DesInicializar` sets it back, which is why that call is needed even
    // after a start that failed.
    EXPECT_EQ(ambiente["PGWebLibPermiteAtualiza"], "False");
    api.DesInicializar();
    EXPECT_EQ(ambiente["PGWebLibPermiteAtualiza"], "True");
    // Environment -1 never sets the environment; a newer version starts.
    sim.roteiro("versao 0004.0000.0082.0010");
    api.Inicializar();
    EXPECT_TRUE(api.Inicializada());
    EXPECT_TRUE(sim.De("PW_iSetEnvironment").empty());
    EXPECT_EQ(sim.De("PW_iInit").size(), 1u);
    try {
        // The path can be changed only before the start; once the library is in use a new one
        // would have no effect on it, so the setter throws.
        api.SetPathLib("/tmp");
        FAIL();
    } catch (const EOrviTEFPayGoWeb& e) {
        EXPECT_STREQ(e.what(), "Biblioteca PGWebLib já foi inicializada");
    }
    // The capability sum with the defaults.
    EXPECT_EQ(api.Capacidades(), 396);
}

TEST_F(PGWebMotor, SingleCalls) {
    // Makes the confirmation call further down answer -2482, which the object turns into the text
    // about a transaction that doesn't exist or was confirmed before.
    sim.roteiro("confirmacao -2482");
    api.Inicializar();
    // Counted after the start, so that parameters already sent by then don't upset the comparison.
    const std::size_t antes = sim.De("PW_iAddParam").size();
    api.AdicionarParametro("40=123");
    // This and the next two are dropped without an error: a parameter needs a numeric code before
    // the equals sign. Only `40=123` reaches the library, so the count grows by exactly one.
    api.AdicionarParametro("=5");
    api.AdicionarParametro("X=5");
    api.AdicionarParametro("sem igual");
    ASSERT_EQ(sim.De("PW_iAddParam").size(), antes + 1);
    EXPECT_EQ(sim.De("PW_iAddParam").back(), "40=123");
    api.ExibirMensagemPinPad("LINHA 1|LINHA 2");
    // The bar separates lines for the caller and becomes a carriage return for the pin-pad. The
    // raw log is searched because the text itself holds that line-break character.
    EXPECT_NE(sim.Chamadas().find("PW_iPPDisplay|LINHA 1\rLINHA 2\n"), std::string::npos);
    api.DefinirMensagemPinPad(" OLA ", "LOGO");
    // The message loses its outer blanks, while the image name is padded with blanks to eight
    // characters: `LOGO` plus four.
    EXPECT_EQ(sim.De("PW_iPPSetIdleImage").back(), "OLA|LOGO    ");
    // A menu without options has nothing to choose, so the answer is -1.
    EXPECT_EQ(api.MenuPinPad("T", {}, 1000), -1);
    EXPECT_EQ(api.VerificarPresencaPinPad(), 3);
    try {
        api.FinalizarTransacao(PWCNF_CNF_AUTO, "1", "2", "3", "4", "5");
        FAIL();
    } catch (const EOrviTEFPayGoWeb& e) {
        EXPECT_STREQ(e.what(), "A transação informada para confirmação não existe ou já foi confirmada anteriormente");
    }
    EXPECT_NE(log.find("EOrviTEFPayGoWeb: A transação informada"), std::string::npos);
    EXPECT_EQ(api.ObterInfo(9999), "");  // no data: no error
    std::vector<TOrviTEFPGWebOperacao> ops;
    api.ObterOperacoes(1, ops);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1].Nome + "/" + ops[1].Rede + "/" + ops[1].Valor, "DEBITO/REDE B/2");
    EXPECT_TRUE(ops[0].RedePreferencial);
    EXPECT_EQ(sim.De("PW_iGetOperationsEx").back(), "1|11|65");
}

// Where the library is looked for: the application's folder, else the user
// environment's PathPGWebLib; the debug switch moves that path.
TEST_F(PGWebMotor, LibraryLocation) {
    // A separate object, since the fixture's own has had its path set in `SetUp` and that would
    // hide the search being tested.
    TOrviTEFPGWebAPI outra;
    outra.SetAmbienteUsuario(std::make_shared<TAmbienteTeste>(ambiente));
    ambiente["PathPGWebLib"] = std::string(MV_SIM_LIB_DIR) + "/PGWebLib.dll";
    EXPECT_EQ(outra.LibFullName(), std::string(MV_SIM_LIB_DIR) + "/PGWebLib.dll");
    outra.LoadDLLFunctions();
    EXPECT_TRUE(outra.Carregada());
    ambiente["PathPGWebLib"] = "/nao/existe/PGWebLib.dll";
    // A path in the environment that leads nowhere is ignored, and the bare file name is used
    // instead.
    EXPECT_EQ(outra.LibFullName(), "PGWebLib.dll");

    // Windows paths are mapped below this folder, so the two library files can be created without
    // touching a real installation. A dummy content will do: the debug switch only needs the files
    // to exist.
    setenv("MV_DATA", pasta.Path().c_str(), 1);
    for (const char* w : {"C:\\PGWebLib\\PGWebLib.dll", "C:\\PGWebLib\\DEBUG\\PGWebLib.dll"}) {
        std::filesystem::create_directories(std::filesystem::path(sys::MapWindowsPath(w)).parent_path());
        std::ofstream(sys::MapWindowsPath(w)) << "x";
    }
    ambiente["PathPGWebLib"] = "C:\\PGWebLib\\PGWebLib.dll";
    outra.SetIsDebug(true);
    // Switching debug on inserts the `DEBUG` folder before the file name and writes the result to
    // the environment; switching it off takes the folder out again.
    EXPECT_EQ(ambiente["PathPGWebLib"], "C:\\PGWebLib\\DEBUG\\PGWebLib.dll");
    outra.SetIsDebug(false);
    EXPECT_EQ(ambiente["PathPGWebLib"], "C:\\PGWebLib\\PGWebLib.dll");
    std::filesystem::remove(sys::MapWindowsPath("C:\\PGWebLib\\DEBUG\\PGWebLib.dll"));
    try {
        outra.SetIsDebug(true);
        FAIL();
    } catch (const EOrviTEFPayGoWeb& e) {
        EXPECT_STREQ(e.what(), "Biblioteca não encontrada: C:\\PGWebLib\\DEBUG\\PGWebLib.dll");
    }
    // The switch fails as a whole: with the debug file missing it throws, and the flag stays off.
    EXPECT_FALSE(outra.IsDebug());
    unsetenv("MV_DATA");
}

TEST_F(PGWebMotor, RequiredAndOptionalFunctions) {
    {
        // Replaces the mapping made by the fixture's `sim`, and must exist before `Inicializar`,
        // where the library is loaded. This variant lacks optional functions: each is noted in the
        // log and the start goes on.
        TSimPGWeb semOpcionais("libpgweblibsemopcionais.so");
        api.Inicializar();
        EXPECT_TRUE(api.Carregada());
        EXPECT_NE(log.find("     Método não obrigatório: PW_iPPCommTest não encontrado na biblioteca: "),
                  std::string::npos);
        // Lets go of this variant before its mapping disappears, so that the next start loads the
        // other one afresh.
        api.DesInicializar();
    }
    TSimPGWeb semOcioso("libpgweblibsemocioso.so");
    try {
        api.Inicializar();
        FAIL();
    } catch (const EOrviTEFPayGoWeb& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Erro ao carregar método: PW_iIdleProc da biblioteca: " + std::string(MV_SIM_LIB_DIR) + "/PGWebLib.dll");
    }
    // A missing required function leaves the object unloaded, not half bound.
    EXPECT_FALSE(api.Carregada());
}

TEST_F(PGWebMotor, AutomaticAnswersPollingAndData) {
    api.SetPontoCaptura("12345");
    api.EnderecoIP = "10.0.0.9";
    // In these scripts a `pedido` line describes a data request, the `exec` after it is the result
    // of one `PW_iExecTransac` call, and -2497 there means that data is wanted. The two requests
    // are answered from the properties set above, which is why no title was recorded.
    ASSERT_TRUE(Transacao("pedido 17 2 prompt=PONTO DE CAPTURA\n"
                          "pedido 27 2 prompt=ENDERECO\n"
                          "exec -2497\n"
                          "exec -2493\n"
                          "exec -2493\n"
                          "exec 0\n"
                          "resultado 500=A\\x\n"
                          "resultado 82=LINHA1\rLINHA2"));
    EXPECT_TRUE(titulos.empty());
    EXPECT_TRUE(sim.Parametro("17=12345"));
    // The address was given without a port, so the default 17502 is appended, and `PortaTCP`
    // reports the same one.
    EXPECT_TRUE(sim.Parametro("27=10.0.0.9:17502"));
    EXPECT_EQ(api.PortaTCP, "17502");
    EXPECT_TRUE(sim.Parametro("36=396"));
    EXPECT_TRUE(sim.Parametro("243=OrviTEFPGWebAPI 1.0.1"));
    // The first call, two "nothing" answers each with a 300 ms wait, the last.
    EXPECT_EQ(sim.De("PW_iExecTransac").size(), 4u + 1u);  // + the version transaction
    EXPECT_EQ(std::count(esperas.begin(), esperas.end(), 300), 2);
    // A control character inside a value is stored as visible text, so a receipt of several lines
    // still fits in one record line.
    EXPECT_EQ(api.DadosDaTransacao().ValueInfo(82), "LINHA1\\x0DLINHA2");
    EXPECT_EQ(api.DadosDaTransacao().ValueInfo(0), "0");
}

TEST_F(PGWebMotor, UnknownRequestKindEndsTheTransactionWithItsText) {
    EXPECT_FALSE(Transacao("pedido 500 7\nexec -2497\nresultado 67=1\nresultado 50=9"));
    ASSERT_FALSE(mensagens.empty());
    // The text ends at `Tipo de Dado: 7`. The 5000 after it is the display time in milliseconds
    // added by the fixture's handler, not the code of the field, which is 500.
    EXPECT_EQ(mensagens.front(), "1:Não sei tratar Tipo de Dado: 7:5000");
    // The library asked for a confirmation: the transaction is undone.
    ASSERT_EQ(sim.De("PW_iConfirmation").size(), 1u);
    EXPECT_EQ(sim.De("PW_iConfirmation")[0].substr(0, 8), "274737|9");
    // The result stored for the caller is the object's own refusal, since the library only ever
    // asked for data here.
    EXPECT_EQ(api.DadosDaTransacao().ValueInfo(0), sys::IntToStr(PWRET_INVCALL));
}

TEST_F(PGWebMotor, PinPadCancelAbortsAndFallbackAsksTheTypedCard) {
    cancelarPinPad = true;
    // The event -2493 means that nothing has happened yet, so the object stays in its waiting loop
    // and asks the handler, which cancels. That must lead to one abort on the pin-pad and to a
    // cancelled result.
    EXPECT_FALSE(Transacao("pedido 0 6\nexec -2497\nevento -2493\nresultado 116=CANCELADA"));
    EXPECT_EQ(sim.De("PW_iPPAbort").size(), 1u);
    EXPECT_EQ(pinpad, (std::vector<TOrviTEFPGWebAPIOperacaoPinPad>{ppGetPIN}));
    EXPECT_EQ(api.DadosDaTransacao().ValueInfo(0), sys::IntToStr(PWRET_CANCEL));
    api.DesInicializar();
    cancelarPinPad = false;
    mensagens.clear();
    respostas = {teste::kPAN, "13/99", "12/30"};
    // The card is first asked for at the pin-pad; the event -2486 sends the object to typed entry.
    // The scripted answers then serve the card number, an expiry with month 13, which is refused,
    // and a valid one.
    ASSERT_TRUE(Transacao("pedido 0 3 entrada=2;vencimento=0;prompt=DIGITE O CARTAO\nexec -2497\nexec 0\n"
                          "evento -2486"));
    EXPECT_EQ(sim.De("PW_iPPGetCard").size(), 1u);
    // One prompt for the number and two for the expiry. The count relies on the cancelled
    // transaction before having asked for no typed field.
    ASSERT_EQ(definicoes.size(), 3u);
    EXPECT_EQ(definicoes[0].TiposEntradaPermitidos, PWTYP_Numerico);
    EXPECT_EQ(definicoes[1].Titulo, "VENCIMENTO CARTAO");
    EXPECT_EQ(definicoes[1].MascaraDeCaptura, "@@/@@");
    EXPECT_TRUE(sim.Parametro("193=" + teste::kPAN));
    // The slash of the mask is for the operator only; the library gets the four digits.
    EXPECT_TRUE(sim.Parametro("194=1230"));
    // Neither the card number nor the expiry reach the log.
    EXPECT_EQ(log.find(teste::kPAN), std::string::npos);
    EXPECT_EQ(log.find("1230"), std::string::npos);
    EXPECT_NE(log.find("PW_iAddParam( PWINFO_CARDFULLPAN, 411111******1111 )"), std::string::npos);
}

TEST_F(PGWebMotor, QrCodeAndCardRemoval) {
    std::vector<std::string> qr;
    api.OnExibeQRCode = [&](const std::string& d) { qr.push_back(d); };
    ASSERT_TRUE(Transacao("pedido 0 5\nexec -2497\npedido 8100 20 prompt=LEIA O QR\nexec -2497\n"
                          "pedido 0 13\nexec -2497\nexec 0\nresultado 8055=QRDADOS"));
    EXPECT_EQ(qr, (std::vector<std::string>{"QRDADOS", ""}));
    EXPECT_TRUE(sim.Parametro("8100="));
    EXPECT_NE(std::find(mensagens.begin(), mensagens.end(), "2:LEIA O QR:-1"), mensagens.end());
    // The card read at the pin-pad is asked out once.
    EXPECT_EQ(std::count(mensagens.begin(), mensagens.end(), "0:REMOVER O CARTAO:-1"), 1);
    EXPECT_EQ(sim.De("PW_iPPRemoveCard").size(), 1u);
    // Of the three requests, only the one that shows the QR code goes through the waiting handler.
    EXPECT_EQ(pinpad, (std::vector<TOrviTEFPGWebAPIOperacaoPinPad>{ppLerQRCode}));
}

TEST_F(PGWebMotor, MenuWithShortcutsAndAnOutOfRangeChoice) {
    // Index 1 is the second option, LOJA. What is sent is its entry in `valores`, 4, and neither
    // the index nor the shortcut number 2 shown to the operator.
    itemMenu = 1;
    ASSERT_TRUE(Transacao("pedido 59 1 prompt=FINANCIAMENTO;atalho=1;opcoes=A VISTA|LOJA|ADM;valores=1|4|2\n"
                          "exec -2497\nexec 0"));
    EXPECT_EQ(opcoes, (std::vector<std::string>{"1 - A VISTA", "2 - LOJA", "3 - ADM"}));
    EXPECT_TRUE(sim.Parametro("59=4"));
    api.DesInicializar();
    // The valid indexes are 0 to 2, so 3 is one past the end. It counts as a cancellation and is
    // never used to look up a value.
    itemMenu = 3;
    EXPECT_FALSE(Transacao("pedido 59 1 prompt=FINANCIAMENTO;atalho=1;opcoes=A VISTA|LOJA|ADM;valores=1|4|2\n"
                           "exec -2497\nexec 0"));
    EXPECT_EQ(api.DadosDaTransacao().ValueInfo(0), sys::IntToStr(PWRET_CANCEL));
}

TEST_F(PGWebMotor, PasswordsAreHiddenAndNeverLogged) {
    respostas = {"8642"};
    // The request brings neither a prompt nor a hidden mark. The code 245 alone supplies the title
    // and makes the entry hidden.
    ASSERT_TRUE(Transacao("pedido 245 2\nexec -2497\nexec 0"));
    ASSERT_EQ(definicoes.size(), 1u);
    EXPECT_EQ(definicoes[0].Titulo, "INFORME A SENHA DO GERENTE");
    EXPECT_EQ(definicoes[0].ValidacaoDado, 100);
    EXPECT_TRUE(definicoes[0].OcultarDadosDigitados);
    EXPECT_TRUE(sim.Parametro("245=8642"));
    EXPECT_EQ(log.find("8642"), std::string::npos);
    // A hidden field of any code.
    api.DesInicializar();
    // Emptied so that the search below covers only the second transaction.
    log.clear();
    respostas = {"segredo"};
    // The library echoes it among the transaction data (PWINFO_MERCHADDDATA1).
    ASSERT_TRUE(Transacao("pedido 240 2 oculto=1\nexec -2497\nexec 0"));
    EXPECT_TRUE(sim.Parametro("240=segredo"));
    // Hiding concerns the log alone: the caller still gets the real value, even though the
    // library's echo of it passes through the logging as well.
    EXPECT_EQ(api.DadosDaTransacao().ValueInfo(240), "segredo");
    EXPECT_EQ(log.find("segredo"), std::string::npos);
}

TEST_F(PGWebMotor, IdleTimerIsCappedAtFiveMinutes) {
    api.Relogio = [] { return sys::EncodeDateTime(2026, 12, 18, 14, 0, 0); };
    // Code 32516 holds the next due time as year, month, day, hour, minute and second: 18 December
    // 2026, 14:30. From the fixed clock at 14:00 that is 1,800,000 ms away, which the cap cuts to
    // 300,000.
    ASSERT_TRUE(Transacao("exec 0\nresultado 32516=261218143000"));
    EXPECT_EQ(api.IntervaloTimerOcioso(), 300000);
    api.ProcessarOcioso();
    EXPECT_TRUE(sim.De("PW_iIdleProc").empty());
    // Five minutes on, the capped interval has run out, so the idle call is made although the
    // library's own time of 14:30 is still ahead.
    api.Relogio = [] { return sys::EncodeDateTime(2026, 12, 18, 14, 5, 0); };
    api.ProcessarOcioso();
    EXPECT_EQ(sim.De("PW_iIdleProc").size(), 1u);
}

// The operator prompts' validations: each row a field, the host's answers in
// order and what reaches the library.
TEST_F(PGWebMotor, FieldValidations) {
    // `campos` is the field's part of the script, `enviado` the one value expected at the library,
    // and `avisos` the refusals shown on the way. `titulos` is compared only where it is filled
    // in.
    struct Caso {
        const char* nome;
        std::string campos;
        std::vector<std::string> respostas;
        std::string enviado;
        std::vector<std::string> avisos;
        std::vector<std::string> titulos;
    };
    // Refused answers lead to a new prompt, and separators are stripped before sending. `310226`
    // fails because February has no 31st, while `290224` passes as 2024 is a leap year. In the
    // double entry, `1243` differs from `1234`, and only the confirmation is asked again, not the
    // first entry.
    const std::vector<Caso> casos = {
        {"modulo 10", "val=2;msgval=INVALIDO", {"79927398710", "7992739871-3"}, "79927398713", {"INVALIDO"}, {}},
        {"CPF", "val=3;msgval=DOC", {"111.444.777-36", "111.444.777-35"}, "11144477735", {"DOC"}, {}},
        {"CNPJ", "val=3;msgval=DOC", {"11222333000180", "11.222.333/0001-81"}, "11222333000181", {"DOC"}, {}},
        {"MMAA", "val=4;msgval=DATA", {"13/99", "1/3", "12/30"}, "1230", {"DATA", "DATA"}, {}},
        {"DDMMAA", "val=5;msgval=DATA", {"310226", "290224"}, "290224", {"DATA"}, {}},
        {"range above", "tipos=1;vmax=12;maior=MAIOR;menor=MENOR", {"15", "12"}, "12", {"MAIOR"}, {}},
        {"no upper limit", "tipos=1;vmax=0", {"15"}, "15", {}, {}},
        {"range below", "tipos=1;vmin=5;menor=MENOR", {"3", "5"}, "5", {"MENOR"}, {}},
        {"not empty", "val=1;msgval=VAZIO", {"", "A"}, "A", {"VAZIO"}, {}},
        {"validation without a message still refuses", "val=2", {"123", "79927398713"}, "79927398713", {}, {}},
        {"alert omitted", "val=2;msgval=INVALIDO;omite=1", {"1", "79927398713"}, "79927398713", {}, {}},
        {"host validated", "val=2;msgval=INVALIDO", {"!123"}, "123", {}, {}},
        {"double entry",
         "val=6;prompt=SENHA;msgconf=CONFIRME;msgval=DIFERENTE",
         {"1234", "1243", "1234"},
         "1234",
         {"DIFERENTE"},
         {"SENHA", "CONFIRME", "CONFIRME"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        respostas = c.respostas;
        mensagens.clear();
        titulos.clear();
        ASSERT_TRUE(Transacao("pedido 5000 2 " + c.campos + "\nexec -2497\nexec 0"));
        EXPECT_TRUE(sim.Parametro("5000=" + c.enviado));
        std::vector<std::string> avisos;
        // Keeps the operator's warnings and cuts the type in front and the five characters `:5000`
        // behind: `1:DOC:5000` becomes `DOC`.
        for (const auto& m : mensagens)
            if (m.rfind("1:", 0) == 0) avisos.push_back(m.substr(2, m.size() - 2 - 5));
        EXPECT_EQ(avisos, c.avisos);
        if (!c.titulos.empty()) {
            EXPECT_EQ(titulos, c.titulos);
        }
        // All answers must have been used. One left over would mean that a value was accepted
        // earlier than the row says.
        EXPECT_TRUE(respostas.empty());
        api.DesInicializar();
    }
}

// ---- the client ----

class PayGoWebCliente : public teste::TEFTeste {
protected:
    void SetUp() override {
        // The base prepares the folders and the host first; `Preparar` and the paths below build
        // on them.
        TEFTeste::SetUp();
        Preparar(tef);
        // Neither cashback nor discount: the capability sum of the library's defaults.
        tef.SuportaSaque = tef.SuportaDesconto = false;
        host.aPagar = 10.00;
        auto& c = tef.TEFPayGoWeb();
        c.ArqLOG = "C:\\PAF_ECF\\PayGoWeb.log";
        c.PGWebAPI().SetPontoCaptura("5566");
        c.SetPathDLL(MV_SIM_LIB_DIR);
        auto& api = c.PGWebAPI();
        api.SetAmbienteUsuario(std::make_shared<Ambiente>());
        api.OnExibeMenu = [](const std::string&, const std::vector<std::string>&, int& i, bool&) { i = 0; };
        api.OnObtemCampo = [this](const TOrviTEFPGWebAPIDefinicaoCampo& d, std::string& r, bool&, bool& cancelado) {
            campos.push_back(d.Titulo);
            // Any field the client asks for is noted and cancelled. A sale that succeeds with
            // `campos` empty has therefore answered the library's requests from its settings.
            cancelado = true;
            r.clear();
        };
        api.OnExibeMensagem = [](const std::string&, TOrviTEFPGWebAPITerminalMensagem, int) {};
        api.OnAguardaPinPad = [](TOrviTEFPGWebAPIOperacaoPinPad, bool&) {};
    }
    void TearDown() override {
        // The client is closed before the base class runs its own checks on the files left behind.
        tef.DesInicializar(gpPayGoWeb);
        TEFTeste::TearDown();
    }
    // The log is written in code page 1252; it is converted so that it can be compared with the
    // UTF-8 literals of the tests.
    std::string Log() { return sys::Cp1252ToUtf8(teste::LerTexto(Local("C:\\PAF_ECF\\PayGoWeb.log"))); }
    struct Ambiente : TOrviTEFPGWebAmbiente {
        // Reads nothing and accepts each write without keeping it, so these tests neither depend
        // on nor change the user environment.
        std::string Ler(const std::string&) override { return {}; }
        bool Gravar(const std::string&, const std::string&) override { return true; }
    };

    // Declared before `tef` so that it is destroyed after it: the name mapping and the library
    // must last as long as the client.
    TSimPGWeb sim;
    TOrviTEFD tef;
    std::vector<std::string> campos;
};

// An approved credit sale that asks for a confirmation (67=1). The card number comes twice, in its
// own field and inside the customer receipt, so masking by field code alone would let the second
// one into the log.
const char* kAprovada =
    "pedido 17 2 prompt=PONTO DE CAPTURA\n"
    "exec -2497\n"
    "exec 0\n"
    "resultado 53=REDE TESTE\n"
    "resultado 69=123456\n"
    "resultado 70=AUT01\n"
    "resultado 68=FIN01\n"
    "resultado 50=77\n"
    "resultado 54=LOJA01\n"
    "resultado 41=1\n"
    "resultado 59=1\n"
    "resultado 67=1\n"
    "resultado 49=20261218140309\n"
    "resultado 193=4111111111111111\n"
    "resultado 194=1230\n"
    "resultado 84=VIA CLIENTE\\nCARTAO 4111111111111111\n"
    "resultado 83=VIA LOJA\n";

TEST_F(PayGoWebCliente, CardSaleSendsTheAmountRecordsPrintsAndConfirms) {
    sim.roteiro(kAprovada);
    // The coupon isn't closed automatically, so the test can look at the pending response before
    // closing, printing and confirming.
    tef.SetAutoFinalizarCupom(false);
    tef.Inicializar(gpPayGoWeb);
    ASSERT_TRUE(tef.CRT(10.00, "01", "42"));
    // The amount travels as cents, 10.00 as `1000`; the next two give the currency, 986 for the
    // real, and its two decimal places.
    EXPECT_TRUE(sim.Parametro("37=1000"));
    EXPECT_TRUE(sim.Parametro("38=986"));
    EXPECT_TRUE(sim.Parametro("39=2"));
    EXPECT_TRUE(sim.Parametro("40=42"));
    EXPECT_TRUE(sim.Parametro("36=396"));
    EXPECT_TRUE(sim.Parametro("17=5566"));
    EXPECT_TRUE(campos.empty());
    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    TOrviTEFDResp& r = tef.RespostasPendentes()[0];
    EXPECT_EQ(r.NSU, "123456");
    EXPECT_EQ(r.Rede, "REDE TESTE");
    EXPECT_DOUBLE_EQ(r.ValorTotal, 10.00);
    // Record 899 holds the client's own data beside the library's: index 100 the operation, 102
    // the linked document.
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 100).AsString(), "CRT");
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 102).AsString(), "42");
    // The order matters: the confirmation follows the closed coupon and the printed receipts.
    // Confirming first would leave a charged card without its coupon if the printer failed.
    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    const auto cnf = sim.De("PW_iConfirmation");
    ASSERT_EQ(cnf.size(), 1u);
    // The status comes first, then the values returned for codes 50, 68, 69, 54 and 53. Together
    // they identify the transaction, so each must go back exactly as received.
    EXPECT_EQ(cnf[0], "289|77|FIN01|123456|LOJA01|REDE TESTE");
    EXPECT_TRUE(host.Houve("ImprimeVia trVinculado 1 (2 linhas)")) << Log();
    // The log keeps the card as 6 + 4 digits and no expiry (TearDown checks the files).
    EXPECT_NE(Log().find("411111******1111"), std::string::npos);
    EXPECT_EQ(Log().find("=1230"), std::string::npos);
}

TEST_F(PayGoWebCliente, NoLinkedDocumentStoresTheSequenceAndCncCarriesTheOriginal) {
    sim.roteiro(kAprovada);
    tef.SetAutoFinalizarCupom(false);
    tef.Inicializar(gpPayGoWeb);
    ASSERT_TRUE(tef.CRT(10.00, "01"));
    EXPECT_EQ(tef.TEFPayGoWeb().Resp().Conteudo.LeInformacao(899, 102).AsString(),
              tef.TEFPayGoWeb().Resp().Conteudo.LeInformacao(899, 101).AsString());
    sim.roteiro("exec 0\nresultado 67=0");
    ASSERT_TRUE(tef.TEFPayGoWeb().CNC());
    // The void is built from the stored sale: `20261218140309` is split into date `181226` and
    // time `140309`, the amount goes back as cents, and the authorisation code is sent under both
    // 98 and 254.
    for (const char* p : {"53=REDE TESTE", "88=123456", "87=181226", "115=140309", "96=1000", "98=AUT01",
                          "254=AUT01", "120=FIN01", "114=77", "41=1", "54=LOJA01", "59=1"})
        EXPECT_TRUE(sim.Parametro(p)) << p;
    EXPECT_EQ(sim.De("PW_iNewTransac").back(), "34");
}

TEST_F(PayGoWebCliente, StartUpUndoesAnUnconfirmedBackup) {
    // A payment whose confirmation was never sent, left by a sale that stopped.
    TOrviTEFDRespPayGoWeb pendente;
    for (const auto& [id, v] : std::vector<std::pair<int, std::string>>{
             {0, "0"}, {37, "2500"}, {53, "REDE TESTE"}, {69, "987654"}, {68, "FIN9"}, {50, "12"}, {54, "LOJA01"},
             {67, "1"}, {49, "20261218100000"}})
        pendente.Conteudo.GravaInformacao(id, 0, v);
    // The operation is the client's own record, not the library's; it tells the start that this
    // copy is a payment.
    pendente.Conteudo.GravaInformacao(899, 100, "CRT");
    pendente.ConteudoToProperty();
    std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
    TOrviTEFDClass::GravarBackup(pendente, "C:\\PAF_ECF\\TEFBck\\Orvi_PayGoWeb_001.tef");
    tef.TEFPayGoWeb().SetConfirmarTransacoesPendentes(false);
    tef.Inicializar(gpPayGoWeb);
    const auto cnf = sim.De("PW_iConfirmation");
    ASSERT_EQ(cnf.size(), 1u);
    // 536881 is the undo status for a transaction found at power-up, `PWCNF_REV_PWR_AUT`, followed
    // by the identifiers read back from the copy.
    EXPECT_EQ(cnf[0], "536881|12|FIN9|987654|LOJA01|REDE TESTE");
    EXPECT_NE(std::find(host.mensagens.begin(), host.mensagens.end(), "Transação TEF Cancelada.\r\n987654\r\n"),
              host.mensagens.end());
    // The copy goes once it is settled; if it stayed, the next start would undo the same payment
    // again.
    EXPECT_FALSE(std::filesystem::exists(Local("C:\\PAF_ECF\\TEFBck\\Orvi_PayGoWeb_001.tef")));
}

TEST_F(PayGoWebCliente, PendingTransactionReportedByTheLibraryIsUndoneWhenSoSet) {
    std::vector<std::string> avisos;
    tef.TEFPayGoWeb().SetConfirmarTransacoesPendentes(false);
    tef.TEFPayGoWeb().OnAvaliarTransacaoPendente = [&](std::uint32_t& status, const std::string& m, TOrviTEFDResp&) {
        avisos.push_back(std::to_string(status) + ":" + m);
    };
    // Started before the script is set, so that the pending transaction turns up during the sale
    // and not during the start.
    tef.Inicializar(gpPayGoWeb);
    sim.roteiro("exec -2599\nresultado 32517=REDE P\nresultado 32518=LOJA P\nresultado 32519=5\n"
                "resultado 32520=REF P\nresultado 32521=NSU P");
    EXPECT_FALSE(tef.CRT(10.00, "01", "42"));
    // The handler gets the status about to be sent and may change it; here it leaves it, so the
    // same 12849 appears in the call below.
    EXPECT_EQ(avisos, (std::vector<std::string>{"12849:Transação Pendente.\r\nREDE P\r\nNSU: NSU P"}));
    EXPECT_EQ(sim.De("PW_iConfirmation"), (std::vector<std::string>{"12849|5|REF P|NSU P|LOJA P|REDE P"}));
    EXPECT_EQ(tef.RespostasPendentes().Count(), 0);
}

// An unconfirmed payment follows its coupon: the printer still holding the
// coupon open means it did not close, so it is undone whatever the setting.
TEST_F(PayGoWebCliente, AnUnsentPaymentFollowsItsCouponAtTheStart) {
    const struct {
        char estado;
        const char* codigo;
    } casos[] = {{'V', "536881"}, {'P', "536881"}, {'L', "12833"}};
    // Each pass writes the same copy and changes only the printer's state: with a coupon in
    // progress the payment is undone, with the printer free it is confirmed.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(1, c.estado));
        TOrviTEFDRespPayGoWeb pendente;
        for (const auto& [id, v] : std::vector<std::pair<int, std::string>>{
                 {0, "0"}, {37, "2500"}, {53, "REDE"}, {69, "987654"}, {68, "FIN9"}, {50, "12"}, {67, "1"}})
            pendente.Conteudo.GravaInformacao(id, 0, v);
        pendente.Conteudo.GravaInformacao(899, 100, "CRT");
        pendente.ConteudoToProperty();
        std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
        TOrviTEFDClass::GravarBackup(pendente, "C:\\PAF_ECF\\TEFBck\\Orvi_PayGoWeb_001.tef");
        sim.roteiro("");
        host.estado = c.estado;
        tef.Inicializar(gpPayGoWeb);
        const auto cnf = sim.De("PW_iConfirmation");
        ASSERT_EQ(cnf.size(), 1u);
        // No code 54 was stored, so its place between the bars stays empty and the network still
        // comes last.
        EXPECT_EQ(cnf[0], std::string(c.codigo) + "|12|FIN9|987654||REDE");
        tef.DesInicializar(gpPayGoWeb);
    }
}

// A transaction the library reports pending that no copy of ours holds was
// never recorded by the point of sale (it died first): no coupon took it.
TEST_F(PayGoWebCliente, APendingTransactionNeverRecordedIsUndone) {
    // Pins the setting the case depends on: with confirmation switched off, the undo below would
    // prove nothing.
    ASSERT_TRUE(tef.TEFPayGoWeb().ConfirmarTransacoesPendentes());
    tef.Inicializar(gpPayGoWeb);
    sim.roteiro("exec -2599\nresultado 32517=REDE P\nresultado 32518=LOJA P\nresultado 32519=5\n"
                "resultado 32520=REF P\nresultado 32521=NSU P");
    EXPECT_FALSE(tef.CRT(10.00, "01", "42"));
    EXPECT_EQ(sim.De("PW_iConfirmation"), (std::vector<std::string>{"12849|5|REF P|NSU P|LOJA P|REDE P"}));
}

// Backup copies: undos and unconfirmed payments first, in the reverse of their
// order; a payment confirmed already but now refused is cancelled with CNC.
TEST_F(PayGoWebCliente, StartUpOrderAndTheCancellationOfAConfirmedPayment) {
    std::filesystem::create_directories(Local("C:\\PAF_ECF\\TEFBck"));
    auto gravar = [&](const std::string& n, const std::string& header, const std::string& nsu, bool enviado) {
        TOrviTEFDRespPayGoWeb r;
        for (const auto& [id, v] : std::vector<std::pair<int, std::string>>{
                 {0, "0"}, {37, "1000"}, {53, "REDE"}, {69, nsu}, {67, "1"}, {49, "20261218100000"}})
            r.Conteudo.GravaInformacao(id, 0, v);
        r.Conteudo.GravaInformacao(899, 100, header);
        r.ConteudoToProperty();
        // Records whether the confirmation had gone out, which decides how the start can undo the
        // payment: by a status if it hadn't, by a void transaction if it had.
        r.SetCNFEnviado(enviado);
        TOrviTEFDClass::GravarBackup(r, "C:\\PAF_ECF\\TEFBck\\Orvi_PayGoWeb_" + n + ".tef");
    };
    gravar("001", "CRT", "111", true);
    gravar("002", "CRT", "222", false);
    gravar("003", "CNC", "333", true);
    gravar("004", "CRT", "444", false);
    std::vector<std::string> ordem;
    tef.TEFPayGoWeb().OnAvaliarTransacaoPendente = [&](std::uint32_t& status, const std::string&, TOrviTEFDResp& r) {
        ordem.push_back(r.NSU);
        // Refuses only the payment already confirmed; for the others the status proposed by the
        // client stands.
        if (r.NSU == "111") status = PWCNF_REV_MANU_AUT;
    };
    sim.roteiro("exec 0\nresultado 67=0");
    host.estado = 'L';  // no coupon left open: the unsent ones may be confirmed
    tef.Inicializar(gpPayGoWeb);
    // The unsent 444 and 222 and the void 333 come first, from the newest to the oldest. The
    // confirmed payment 111 follows last, although its copy was the first written.
    EXPECT_EQ(ordem, (std::vector<std::string>{"444", "333", "222", "111"}));
    // 111 had its confirmation sent: undone by a void transaction of the library.
    EXPECT_EQ(sim.De("PW_iNewTransac").back(), "34");
    EXPECT_TRUE(sim.Parametro("88=111"));
    EXPECT_EQ(sim.De("PW_iConfirmation").size(), 2u);  // 444 and 222, never sent before
    EXPECT_NE(std::find(host.mensagens.begin(), host.mensagens.end(), "Transação TEF Cancelada.\r\n111\r\n"),
              host.mensagens.end());
    EXPECT_TRUE(ListarArquivos(Local("C:\\PAF_ECF\\TEFBck")).empty());
}

TEST_F(PayGoWebCliente, AnOldLibraryIsRefusedAtEveryStart) {
    sim.roteiro("versao 0003.0009.0099.0009");
    // Two attempts, because a refused start must leave nothing behind that would let the next one
    // skip the version check.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            tef.Inicializar(gpPayGoWeb);
            FAIL() << tentativa;
        } catch (const EOrviTEFErro& e) {
            EXPECT_NE(std::string(e.what()).find("tem versão 0003.0009.0099.0009, inferior a 0004.0000.0082.0003"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(tef.TEFPayGoWeb().Inicializado());
        EXPECT_FALSE(tef.TEFPayGoWeb().PGWebAPI().Inicializada());
    }
}

TEST_F(PayGoWebCliente, CustomerDataOnThePinPad) {
    sim.roteiro("dado 12345678909");
    tef.Inicializar(gpPayGoWeb);
    std::string resposta;
    // Type F makes the pin-pad ask the customer for a number, and the scripted answer comes back
    // through `resposta`. A type the client doesn't know throws before anything is returned.
    ASSERT_TRUE(tef.CDP("F", resposta));
    EXPECT_EQ(resposta, "12345678909");
    EXPECT_EQ(sim.De("PW_iPPGetUserData").back(), "7|11|11|30");
    try {
        tef.CDP("Z", resposta);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_STREQ(e.what(), "Captura Tipo: Z não suportada por: TOrviTEFDPayGoWeb");
    }
    EXPECT_THROW(tef.AtivarGP(gpPayGoWeb), EOrviTEFDErro);
}

}  // namespace
}  // namespace devices::tef
