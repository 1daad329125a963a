// The CliDTEF client against a DPOSDRV.DLL of our own.
#include <platform/lib/library.h>

#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

namespace lib = platform::lib;
namespace sys = platform::sys;

// A 258-character log with the given texts at their 1-based positions.
std::string Log(const std::vector<std::pair<int, std::string>>& campos) {
    // A text replaces as many blanks as it is long, so the log keeps its 258 characters while each
    // text ends inside it. {11, "CCR"} fills indices 10 to 12. A position of 0 would wrap to a
    // huge index and make replace throw.
    std::string l(258, ' ');
    for (const auto& [p, t] : campos) l.replace(static_cast<std::size_t>(p - 1), t.size(), t);
    return l;
}

// The test and the client open the same simulator library, so what configurar sets here is what
// the client meets, and chamadas reads back the calls the client made.
class CliDTEFTeste : public teste::TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
        lib::LibraryNames().Set("DPOSDRV.DLL", "libdposdrv.so");
        controle = std::make_unique<lib::TOrviLibrary>("DPOSDRV.DLL", MV_SIM_LIB_DIR);
        configurar = controle->BindRequired<void(const char*, const char*, const char*, const char*, const char*, int,
                                                 int)>("MvSimDpos");
        chamadas = controle->BindRequired<int(char*, int)>("MvSimChamadas");
        pasta = raiz.Path() + "dpos/";
        std::filesystem::create_directories(pasta);
        auto& c = tef.TEFCliDTEF();
        c.PathDLL = MV_SIM_LIB_DIR;
        c.SetArqResp(pasta);
        c.NumeroTerminal = "001";
        // The handlers read tipo, itemMenu and voltarMenu when they run, so a test can change an
        // answer between two operations without installing them again.
        c.OnObtemInformacao = [this](int& item) { item = tipo; };
        c.OnExibeMenu = [this](const std::string&, const std::vector<std::string>&, int& item, bool& voltar) {
            item = itemMenu;
            voltar = voltarMenu;
        };
        tef.Identificacao.SetNomeAplicacao("MVNFCe");
        tef.Identificacao.SetVersaoAplicacao("1.0");
    }
    // The client is shut down while the library is still held here and its name still mapped.
    void TearDown() override {
        tef.DesInicializar(gpCliDTEF);
        controle.reset();
        lib::LibraryNames().Clear();
        TEFTeste::TearDown();
    }
    // The first call, with no buffer, gives the length; the second fills a buffer one longer, and
    // the resize drops the terminating zero.
    std::string Chamadas() {
        std::string b(static_cast<std::size_t>(chamadas(nullptr, 0)) + 1, '\0');
        chamadas(b.data(), static_cast<int>(b.size()));
        b.resize(b.size() - 1);
        return b;
    }
    TOrviTEFD tef;
    std::unique_ptr<lib::TOrviLibrary> controle;
    void (*configurar)(const char*, const char*, const char*, const char*, const char*, int, int) = nullptr;
    int (*chamadas)(char*, int) = nullptr;
    std::string pasta;
    int tipo = 1, itemMenu = -1;
    bool voltarMenu = false;
};

TEST_F(CliDTEFTeste, CreditPaymentPassesItsTextsAndIsConfirmed) {
    const std::string recibo = "VIA CLIENTE\r\nCARTAO " + teste::kPAN + "\r\nNSU D-TEF 090507\r\nVIA LOJA\r\nVALOR 1234,56\r\n";
    // "CCR" at 11 with "PC" at 112 must come out as kind 0203; 60 feeds Instituicao and 167 the
    // authorisation code.
    const std::string l = Log({{11, "CCR"}, {14, "18122026"}, {22, "090507"}, {60, "05"}, {112, "PC"}, {167, "AUT123"}});
    const std::string e = Log({{1, "LOGESTENDIDO"}, {75, "0001"}, {120, "01425787000104"}});
    configurar(pasta.c_str(), "001", recibo.c_str(), l.c_str(), e.c_str(), 0, 0);
    relogio.agora = sys::EncodeDateTime(2026, 12, 18, 9, 5, 7);
    // With automatic closing off the response stays pending after CRT, so its fields can be read
    // before FinalizarCupom.
    tef.SetAutoFinalizarCupom(false);
    host.aPagar = 1234.56;
    tef.Inicializar(gpCliDTEF);
    ASSERT_TRUE(tef.CRT(1234.56, "01", "42"));
    const std::string c = Chamadas();
    EXPECT_NE(c.find("InicializaDPOS\nIdentificacaoAutomacaoComercial|MVNFCe|1.0|11\n"), std::string::npos) << c;
    // The amount goes as twelve digits of cents and the document "42" is padded to six.
    EXPECT_NE(c.find("TransacaoCartaoCredito|000000123456|000042|090507\n"), std::string::npos) << c;
    EXPECT_NE(c.find("ObtemLogUltimaTransacao|\nObtemLogUltimaTransacao|LOGESTENDIDO\n"), std::string::npos) << c;

    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    const TOrviTEFDResp& r = tef.RespostasPendentes()[0];
    EXPECT_EQ(r.NSU, "090507");
    EXPECT_EQ(r.ModalidadePagto, "0203");
    EXPECT_EQ(r.ModalidadePagtoExtenso, "Cartão de Crédito");
    EXPECT_EQ(r.CodigoAutorizacaoTransacao, "AUT123");
    EXPECT_EQ(r.Instituicao, "05");
    EXPECT_EQ(r.CodigoBandeiraPadrao, "0001");
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, "01425787000104");
    EXPECT_NEAR(r.DataHoraTransacaoComprovante, sys::EncodeDateTime(2026, 12, 18, 9, 5, 7), 1e-6);
    EXPECT_EQ(r.ImagemComprovante1aVia.size(), 3u);  // up to the line with "NSU D-TEF"
    EXPECT_EQ(r.ImagemComprovante2aVia, (std::vector<std::string>{"VIA LOJA", "VALOR 1234,56"}));
    EXPECT_DOUBLE_EQ(r.ValorTotal, 1234.56);

    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    // Both names are in one search text, so the confirmation must come directly before the end of
    // the transaction.
    EXPECT_NE(Chamadas().find("ConfirmaCartaoCredito|090507\nFinalizaTransacao\n"), std::string::npos) << Chamadas();
    EXPECT_EQ(TOrviTEFDCliDTEF::TextoValor(1234.56), "000000123456");
}

TEST_F(CliDTEFTeste, LogMappingMenuAndRefusals) {
    // Debit with cash-back, pre-dated; discount and CNPJ from the extended log.
    const auto linhas = TOrviTEFDCliDTEF::MontarResposta(
        "123456", {"A", "xx NSU D-TEF 1", "B", "C"},
        Log({{11, "CDB"}, {112, "PD"}, {215, "000000001000"}, {60, "07"}}), Log({{51, "000000000150"}}));
    auto tem = [&](const std::string& l) { return std::find(linhas.begin(), linhas.end(), l) != linhas.end(); };
    EXPECT_TRUE(tem("100-000 = 0101"));
    // Accented letters are written as escaped Windows-1252 bytes, which keeps the line plain
    // ASCII.
    EXPECT_TRUE(tem("101-000 = Cart\\xE3o de D\\xE9bito"));
    // The line holding "NSU D-TEF" closes the first copy; B and C after it form the second.
    EXPECT_TRUE(tem("121-000 = A\\x0D\\x0Axx NSU D-TEF 1"));
    EXPECT_TRUE(tem("122-000 = B\\x0D\\x0AC"));
    // The leading zeros are dropped: 000000001000 at position 215 becomes 1000 cents.
    EXPECT_TRUE(tem("130-000 = 1000"));
    EXPECT_TRUE(tem("131-000 = 07"));
    EXPECT_TRUE(tem("135-000 = 150"));

    configurar(pasta.c_str(), "001", "", "", "", 5, 0);
    tef.Inicializar(gpCliDTEF);
    // Back with item 30 abandons the menu without a call.
    voltarMenu = true;
    itemMenu = 30;
    EXPECT_FALSE(tef.ADM(gpCliDTEF));
    // "Transacao" is also part of FinalizaTransacao and ObtemLogUltimaTransacao, so this rules
    // those calls out too.
    EXPECT_EQ(Chamadas().find("Transacao"), std::string::npos);
    // No card type from the host; a refusal of the library.
    tipo = 0;
    host.aPagar = 10;
    try {
        tef.CRT(10, "01", "1");
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Tipo de cartão não informado");
    }
    // Card type 2 is accepted, so the payment now gets as far as the library, whose status 5 is
    // raised as the error.
    tipo = 2;
    try {
        tef.CRT(10, "01", "1");
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Retorno DTEF -> 5");
    }
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
}

}  // namespace
}  // namespace devices::tef
