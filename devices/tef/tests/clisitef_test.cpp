// The CliSiTef binding against libraries of our own, its status texts, and
// the parser of the fields the library returns.
#include <platform/lib/library.h>

#include "devices/tef/clients/clisitef.h"
#include "devices/tef/tefmascara.h"
#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

namespace sys = platform::sys;
namespace lib = platform::lib;

// Both tables return an empty text when there is nothing to report, and a caller can use that to
// decide whether to raise an error. The lists cover fixed texts, texts that carry the number in
// brackets, and codes without a text.
TEST(CliSiTefTextos, StatusTables) {
    const std::pair<int, std::string> inicializacao[] = {
        {1, "Endereço IP inválido ou não resolvido"},
        {3, "Código de terminal inválido"},
        {8, "Não encontrou a CliSiTef ou ela está com problemas na inicialização"},
        {13, "Caminho da Biblioteca é inválido"},
        {9, ""},  // no text: initialisation goes on
        {0, ""},
    };
    for (const auto& [sts, texto] : inicializacao) EXPECT_EQ(TraduzirErroInicializacaoCliSiTef(sts), texto) << sts;
    // The generic texts repeat the status, as in "(-7)" and "(5)", because several codes can share
    // them; the specific ones stand without it.
    const std::pair<int, std::string> transacao[] = {
        {-7, "Erros detectados internamente pela rotina (-7)"},
        {5, "Negada pelo autorizador (5)"},
        {-2, "Operação cancelada pelo operador"},
        {-100, "Result interno do módulo"},
        {-12, "Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi executado "
              "até o final"},
        {0, ""},
    };
    for (const auto& [sts, texto] : transacao) EXPECT_EQ(TraduzirErroTransacaoCliSiTef(sts), texto) << sts;
    // The three known kinds have formats of exact length, and a change of one blank would show
    // here. An unknown kind gives an empty format.
    EXPECT_EQ(TOrviTEFCliSiTefAPI::FormatoEntrada(1).size(), 71u);
    EXPECT_EQ(TOrviTEFCliSiTefAPI::FormatoEntrada(2).size(), 140u);
    EXPECT_EQ(TOrviTEFCliSiTefAPI::FormatoEntrada(3).size(), 72u);
    EXPECT_EQ(TOrviTEFCliSiTefAPI::FormatoEntrada(4), "");
}

// This fixture tests the binding alone, without TOrviTEFD. Each test chooses its simulator with
// Usar before anything else, as roteiro and chamadas are null until then.
class CliSiTefBinding : public ::testing::Test {
protected:
    // The name is mapped before the library is opened, since the constructor looks for the file by
    // its mapped name. The api object under test then reaches the same simulator, so scripts and
    // recorded calls are shared.
    void Usar(const std::string& so) {
        lib::LibraryNames().Set("CliSiTef32I.dll", so);
        controle = std::make_unique<lib::TOrviLibrary>("CliSiTef32I.dll", MV_SIM_LIB_DIR);
        roteiro = controle->BindRequired<void(const char*)>("MvSimRoteiro");
        chamadas = controle->BindRequired<int(char*, int)>("MvSimChamadas");
    }
    void TearDown() override { lib::LibraryNames().Clear(); }
    // The length is asked for with a null buffer, then the text is read into a buffer with one
    // extra place for the terminating zero, which resize removes.
    std::string Chamadas() {
        std::string b(static_cast<std::size_t>(chamadas(nullptr, 0)) + 1, '\0');
        chamadas(b.data(), static_cast<int>(b.size()));
        b.resize(b.size() - 1);
        return b;
    }
    std::unique_ptr<lib::TOrviLibrary> controle;
    void (*roteiro)(const char*) = nullptr;
    // Both pointers lead into the library held by controle and are good for as long as it stays
    // loaded.
    int (*chamadas)(char*, int) = nullptr;
};

TEST_F(CliSiTefBinding, CallsTheLibraryWithItsBuffers) {
    Usar("libclisitefsim.so");
    TOrviTEFCliSiTefAPI api;
    // With or without the trailing delimiter the library comes from the folder.
    for (const std::string& pasta : {std::string(MV_SIM_LIB_DIR), std::string(MV_SIM_LIB_DIR) + "/"}) {
        // On the second turn the api has already been initialised, so the check below also shows
        // that setting the path takes it back to the uninitialised state.
        api.SetPathDLL(pasta);
        EXPECT_FALSE(api.Inicializada());
        // A script has one instruction per line: the status of the configuration call, the answer
        // of the pin pad, and the digits it returns.
        roteiro("configura 9\npinpad 0000123.456.789-01\ndigitos 1234");
        EXPECT_EQ(api.ConfiguraIntSiTefInterativo("127.0.0.1", "00000000", "SE000001", 0, "[TipoPinPad=Simulado]"), 9);
        // The status was 9 and not 0, yet the binding counts as initialised: the flag tells that
        // the library is loaded, not that its configuration succeeded.
        EXPECT_TRUE(api.Inicializada());
        // The folder with and without its final slash must give the same file name, with one slash
        // between the two parts.
        EXPECT_EQ(api.NomeArquivo(), std::string(MV_SIM_LIB_DIR) + "/CliSiTef32I.dll");
    }
    // The call goes to the library's Ex function, which takes the extra parameters as its last
    // argument.
    EXPECT_NE(Chamadas().find("ConfiguraIntSiTefInterativoEx|127.0.0.1|00000000|SE000001|0|[TipoPinPad=Simulado]"),
              std::string::npos);

    // Without KeepAlivePinPad the presence check falls back.
    EXPECT_TRUE(api.VerificaPresencaPinPad());
    EXPECT_NE(Chamadas().find("VerificaPresencaPinPad"), std::string::npos);
    std::string v, vi;
    EXPECT_EQ(api.ObtemVersao(v, vi), 0);
    EXPECT_EQ(v, "7.0.117.3");
    EXPECT_EQ(vi, "7.0.117.3i");
    EXPECT_EQ(api.LeDigitoPinPad("SENHA"), "1234");

    // The direct reads cut the result as each kind needs.
    struct Caso {
        int tipo;
        std::string resultado, esperado;
    };
    // The answer begins with four characters that are not part of the value. Kinds 1 and 3 drop
    // just these: "0000123.456.789-01" becomes "123.456.789-01". Kind 2 also loses the "##" in its
    // middle, and kind 7, which is unknown, gives an empty text.
    const Caso casos[] = {{1, "0000123.456.789-01", "123.456.789-01"},
                          {3, "0000(11) 8765-4321", "(11) 8765-4321"},
                          // 19 characters from position 5, then those at 9 and 10 dropped.
                          {2, "000012345678##901234567", "12345678901234567"},
                          {7, "0000123", ""}};
    for (const auto& c : casos) {
        // A new script replaces the pin pad's answer for each case.
        roteiro(("pinpad " + c.resultado).c_str());
        EXPECT_EQ(api.ObtemDadoPinPadDiretoEx(c.tipo, "CHAVE", "ID"), c.esperado) << c.tipo;
        // Kind 7 has no format, so there would be nothing to look for among the calls.
        if (c.tipo != 7) {
            EXPECT_NE(Chamadas().find("|" + TOrviTEFCliSiTefAPI::FormatoEntrada(c.tipo)), std::string::npos) << c.tipo;
        }
    }

    std::string rx;
    short codigo = -1;
    const TDateTime agora = sys::EncodeDateTime(2026, 12, 18, 9, 5, 7);
    // The returned 12 is the library's own result; the reply and its code come back through rx and
    // codigo.
    EXPECT_EQ(api.EnviaRecebeSiTefDireto(1, 2, 3, "DADOS", rx, codigo, 30, "42", true, "OP", agora), 12);
    EXPECT_EQ(rx, "ECO DADOS");
    EXPECT_EQ(codigo, 0);
    // The one date given to the method reaches the library as two texts, 20261218 and 090507, and
    // the true for confirmation as the final 1.
    EXPECT_NE(Chamadas().find("EnviaRecebeSiTefDireto|1|2|3|DADOS|6|20001|30|42|20261218|090507|OP|1"),
              std::string::npos);

    // The dialogue buffer carries the answer in and the step's data out.
    roteiro("passo 21 0 0 0 1:Credito;2:Debito;\nfim 0");
    // 10000 means that the dialogue goes on, so the caller must keep calling
    // ContinuaFuncaoSiTefInterativo until another value comes back.
    EXPECT_EQ(api.IniciaFuncaoSiTefInterativo(3, "10,00", "42", "20261218", "090507", "OP", "[10]"), 10000);
    int comando = 0, campo = 0;
    short minimo = 0, maximo = 0;
    std::string buffer;
    // The first call has no answer to give; it fetches step 21 and fills the command and the
    // buffer.
    EXPECT_EQ(api.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer, 20001, 0), 10000);
    EXPECT_EQ(comando, 21);
    EXPECT_EQ(buffer, "1:Credito;2:Debito;");
    // The same buffer that brought the menu now takes the answer, so its old content must be
    // replaced before the next call. With no step left, the script's "fim 0" ends the dialogue.
    buffer = "1";
    EXPECT_EQ(api.ContinuaFuncaoSiTefInterativo(comando, campo, minimo, maximo, buffer, 20001, 0), 0);
    EXPECT_NE(Chamadas().find("ContinuaFuncaoSiTefInterativo|1|20001|0"), std::string::npos);
    api.SetInicializada(false);
    EXPECT_FALSE(api.Inicializada());
}

TEST_F(CliSiTefBinding, KeepAliveIsPreferredAndAMissingLibraryNamesItsFirstFunction) {
    // This simulator also exports KeepAlivePinPad, which the other one lacks, so the optional
    // function can be bound.
    Usar("libclisitefsimka.so");
    {
        TOrviTEFCliSiTefAPI api;
        api.SetPathDLL(MV_SIM_LIB_DIR);
        roteiro("");
        EXPECT_TRUE(api.VerificaPresencaPinPad());
        // The whole list is compared, not searched, which proves that the older presence check is
        // not called as well.
        EXPECT_EQ(Chamadas(), "KeepAlivePinPad\n");
    }
    // An empty folder makes sure that no library can be found under the requested path.
    sys::TempFolder vazia{"clisitef"};
    TOrviTEFCliSiTefAPI ausente;
    ausente.SetPathDLL(vazia.Path());
    try {
        // Setting the flag to true loads the library, so this is where the missing file shows. The
        // error names the first function to be bound and the full file name.
        ausente.SetInicializada(true);
        FAIL();
    } catch (const EOrviTEFCliSiTef& e) {
        EXPECT_EQ(std::string(e.what()), "Erro ao carregar método: ConfiguraIntSiTefInterativoEx da biblioteca: " +
                                             ausente.NomeArquivo());
    }
    // A failed load must leave the flag down, or later calls would go through functions that were
    // not bound.
    EXPECT_FALSE(ausente.Inicializada());
}

// ---- the response fields ----

TOrviTEFDRespCliSiTef Resposta(const std::vector<std::pair<std::string, std::string>>& linhas) {
    // Stores each value under its full key, such as "134-000", and then runs the parser once, just
    // as if the library had returned these fields.
    TOrviTEFDRespCliSiTef r;
    for (const auto& [chave, valor] : linhas) r.Conteudo.GravaInformacao(chave, valor);
    r.ConteudoToProperty();
    return r;
}

TEST(CliSiTefResposta, CardKindAmountsReceiptsAndInstalments) {
    struct Caso {
        std::string modalidade;
        bool debito, credito, voucher;
        TOrviTEFRespParceladoPor por;
        TOrviTEFRespTipoOperacao operacao;
    };
    // In these cases the first two digits give the card (01 debit, 02 credit, 03 voucher) and the
    // last two the way of paying: 00 at once, 01 pre-dated, 02 instalments by the shop, 03
    // instalments by the card administrator.
    const Caso casos[] = {{"0203", false, true, false, parcADM, opParcelado},
                          {"0100", true, false, false, parcNenhum, opAvista},
                          {"0202", false, true, false, parcLoja, opParcelado},
                          {"0301", false, false, true, parcNenhum, opPreDatado}};
    for (const auto& c : casos) {
        const auto r = Resposta({{"100-000", c.modalidade}});
        EXPECT_EQ(r.Debito, c.debito) << c.modalidade;
        EXPECT_EQ(r.Credito, c.credito) << c.modalidade;
        EXPECT_EQ(r.Voucher, c.voucher) << c.modalidade;
        EXPECT_EQ(r.ParceladoPor, c.por) << c.modalidade;
        EXPECT_EQ(r.TipoOperacao, c.operacao) << c.modalidade;
        // The four digits are also kept as received, whatever was derived from them.
        EXPECT_EQ(r.Finalizacao, c.modalidade);
    }

    // 899-103 (the client's amount) + withdrawal (130) - discount (4029).
    const auto valor = Resposta({{"899-103", "10000"}, {"130-000", "2000"}, {"4029-000", "500"}});
    // In cents 10000 + 2000 - 500 = 11500, which is 115.
    EXPECT_DOUBLE_EQ(valor.ValorTotal, 115);
    // Amounts alone do not make a transaction successful, and there is nothing to confirm.
    EXPECT_FALSE(valor.Confirmar);
    EXPECT_FALSE(valor.Sucesso);

    // The double backslash puts the escape itself into the field, and the parser turns it into a
    // line break. Both a lone \x0A and the pair \x0D\x0A must split the text.
    const auto recibo = Resposta({{"121-000", "LINHA 1\\x0ALINHA 2\\x0ALINHA 3"}, {"122-000", "A\\x0D\\x0AB"},
                                  {"134-000", "123456"}});
    EXPECT_EQ(recibo.ImagemComprovante1aVia, (std::vector<std::string>{"LINHA 1", "LINHA 2", "LINHA 3"}));
    // The count is that of the first copy; the second has two lines.
    EXPECT_EQ(recibo.QtdLinhasComprovante, 3);
    EXPECT_TRUE(recibo.Confirmar);
    EXPECT_TRUE(recibo.Sucesso);
    // Field 899-110 is enough by itself for success and confirmation, with no receipt and no NSU.
    const auto semRecibo = Resposta({{"899-110", "130"}});
    EXPECT_TRUE(semRecibo.Confirmar);
    EXPECT_TRUE(semRecibo.Sucesso);

    const auto parcelas =
        Resposta({{"899-103", "10000"}, {"505-000", "3"}, {"105-000", "20261218140309"}, {"134-000", "777"}});
    ASSERT_EQ(parcelas.Parcelas.size(), 3u);
    // 100 divided by 3 is 33.33 rounded, which leaves one cent over; the last instalment takes it,
    // so the three add up to 100 again.
    const double valores[] = {33.33, 33.33, 33.34};
    for (int s = 0; s < 3; ++s) {
        EXPECT_DOUBLE_EQ(parcelas.Parcelas[s].Valor, valores[s]) << s;
        // Instalments fall due 30, 60 and 90 days after the date in 105. The tolerance of 1e-6 of
        // a day is under a tenth of a second.
        EXPECT_NEAR(parcelas.Parcelas[s].Vencimento, sys::EncodeDateTime(2026, 12, 18, 14, 3, 9) + 30.0 * (s + 1), 1e-6);
        EXPECT_EQ(parcelas.Parcelas[s].NSUParcela, "777");
    }

    // A bill sequence 1 met again empties the bills read before it.
    auto cb = Resposta({{"607-001", "1"}, {"601-001", "1500"}, {"624-001", "DOC1"}});
    EXPECT_EQ(cb.CorrespBancarios.Itens.size(), 1u);
    // The same content is parsed a second time. Without the emptying, the list would hold the bill
    // twice.
    cb.ConteudoToProperty();
    ASSERT_EQ(cb.CorrespBancarios.Itens.size(), 1u);
    EXPECT_DOUBLE_EQ(cb.CorrespBancarios.Itens[0].ValorPago, 15);
    EXPECT_EQ(cb.CorrespBancarios.Itens[0].Documento, "DOC1");

    // A strict number: a text in 161 raises.
    EXPECT_ANY_THROW(Resposta({{"161-000", "abc"}}));
    // Expiry and holder never reach a backup copy.
    auto cartao = Resposta({{"1002-000", "1229"}, {"1003-000", teste::kTitular}, {"2021-000", teste::kPAN}});
    // The expiry date stays available in memory for the fiscal document; just the copy made by
    // ConteudoSeguro has to be without it.
    EXPECT_EQ(cartao.NFCeSAT.DataExpiracao, "1229");
    const std::string seguro = ConteudoSeguro(cartao.Conteudo).Texto();
    EXPECT_EQ(seguro.find("1229"), std::string::npos);
    EXPECT_EQ(seguro.find(teste::kTitular), std::string::npos);
    EXPECT_EQ(seguro.find(teste::kPAN), std::string::npos);
}


// ---- the client against the simulator library ----

class CliSiTefCliente : public teste::TEFTeste {
protected:
    // The library name and path are set before any test calls Inicializar, because that is when
    // the client loads and configures the library.
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
        lib::LibraryNames().Set("CliSiTef32I.dll", "libclisitefsim.so");
        controle = std::make_unique<lib::TOrviLibrary>("CliSiTef32I.dll", MV_SIM_LIB_DIR);
        roteiro = controle->BindRequired<void(const char*)>("MvSimRoteiro");
        chamadas = controle->BindRequired<int(char*, int)>("MvSimChamadas");
        auto& c = tef.TEFCliSiTef();
        c.SetPathDLL(MV_SIM_LIB_DIR);
        c.ArqLOG = "C:\\PAF_ECF\\CliSiTef.log";
        c.EnderecoIP = "127.0.0.1";
        c.CodigoLoja = "00000000";
        c.NumeroTerminal = "SE000001";
        // Records the title and the number of options, then chooses itemMenu, which counts from 0:
        // the first option of "1:Credito;2:Debito;" is item 0. The flag for going back is left as
        // it came.
        c.OnExibeMenu = [this](const std::string& t, const std::vector<std::string>& o, int& item, bool&) {
            menus.push_back(t + ":" + std::to_string(o.size()));
            item = itemMenu;
        };
        c.OnObtemCampo = [this](const std::string& t, int, int, int, TOrviTEFDCliSiTefOperacaoCampo, std::string& r,
                                bool& digitado, bool&) {
            // The text that comes in with the question is recorded before the answer overwrites
            // it.
            campos.push_back(t + ":" + r);
            // Answers are used in order, one per question; once they run out the answer is empty.
            // The front is copied before it is erased.
            r = respostas.empty() ? "" : respostas.front();
            if (!respostas.empty()) respostas.erase(respostas.begin());
            digitado = true;
        };
    }
    void TearDown() override {
        // The client has to finish while the library is still loaded. The base class comes last,
        // as its TearDown looks through the files for card data and needs what the client wrote up
        // to the end.
        tef.DesInicializar(gpCliSiTef);
        controle.reset();
        lib::LibraryNames().Clear();
        TEFTeste::TearDown();
    }
    std::string Chamadas() {
        std::string b(static_cast<std::size_t>(chamadas(nullptr, 0)) + 1, '\0');
        chamadas(b.data(), static_cast<int>(b.size()));
        b.resize(b.size() - 1);
        return b;
    }
    // Returns the calls that begin with the given name, in the order made. It is a prefix match,
    // so a name also finds longer ones that start with it. Loading a new script begins a new list,
    // so index 0 is the first call since then.
    std::vector<std::string> Linhas(const std::string& nome) {
        std::vector<std::string> l;
        for (const auto& x : DividirLinhas(Chamadas()))
            if (x.rfind(nome, 0) == 0) l.push_back(x);
        return l;
    }
    // The log is written in Windows-1252 and is converted here, so that it can be compared with
    // the UTF-8 texts of the tests.
    std::string Log() { return sys::Cp1252ToUtf8(teste::LerTexto(Local("C:\\PAF_ECF\\CliSiTef.log"))); }

    TOrviTEFD tef;
    std::unique_ptr<lib::TOrviLibrary> controle;
    void (*roteiro)(const char*) = nullptr;
    int (*chamadas)(char*, int) = nullptr;
    std::vector<std::string> menus, campos, respostas;
    int itemMenu = 0;
};

TEST_F(CliSiTefCliente, CardPaymentThroughTheDialogueIsRecordedPrintedAndConfirmed) {
    // A step gives the command, the field, the minimum and maximum length and then the data: "30
    // 512 1 19" asks for field 512 with 1 to 19 characters. Command 0 just delivers a field.
    // Inside the data a written \n stands for a line break, since a real one would end the step.
    roteiro(("configura 0\n"
             "passo 4 0 0 0 Forma de pagamento\n"
             "passo 21 0 0 0 1:Credito;2:Debito;\n"
             "passo 30 512 1 19 Digite o numero do cartao\n"
             "passo 0 134 0 0 654321\n"
             "passo 0 135 0 0 A1B2C3\n"
             "passo 0 100 0 0 0203\n"
             "passo 0 121 0 0 VIA CLIENTE\\nCARTAO " + teste::kPAN + "\\nVALOR 10,50\n"
             "passo 0 122 0 0 VIA LOJA\\nVALOR 10,50\n"
             "passo 0 1003 0 0 " + teste::kTitular + "\n"
             "passo 0 2021 0 0 " + teste::kPAN + "\n"
             "fim 0").c_str());
    respostas = {std::string(20, '9'), teste::kPAN};  // the first is longer than the field's 19
    // Without this the response could be settled within CRT and there would be nothing pending to
    // examine.
    tef.SetAutoFinalizarCupom(false);
    tef.Inicializar(gpCliSiTef);
    ASSERT_TRUE(tef.CRT(10.50, "01", "42"));

    const auto inicia = Linhas("IniciaFuncaoSiTefInterativo");
    ASSERT_EQ(inicia.size(), 1u);
    // The function is 0, the amount has a decimal comma, and the date and time come from the test
    // clock. The operator is empty because none was set.
    EXPECT_EQ(inicia[0], "IniciaFuncaoSiTefInterativo|0|10,50|42|20261218|140309||[10]");
    // The title was sent by step 4, before the menu itself, so the client must remember it until
    // step 21 arrives.
    EXPECT_EQ(menus, (std::vector<std::string>{"Forma de pagamento:2"}));
    EXPECT_EQ(campos.size(), 2u);  // the long answer was refused and asked again
    const auto continua = Linhas("ContinuaFuncaoSiTefInterativo");
    ASSERT_GE(continua.size(), 4u);
    // The first two calls fetch the title and the menu; this third one carries the choice and
    // fetches the card number question.
    EXPECT_EQ(continua[2], "ContinuaFuncaoSiTefInterativo|1|20001|0");  // the menu line up to ":"
    // The very next call has the good card number, so the answer that was too long was turned down
    // inside the client and did not reach the library.
    EXPECT_EQ(continua[3], "ContinuaFuncaoSiTefInterativo|" + teste::kPAN + "|20001|0");

    ASSERT_EQ(tef.RespostasPendentes().Count(), 1);
    const TOrviTEFDResp& r = tef.RespostasPendentes()[0];
    EXPECT_EQ(r.NSU, "654321");
    EXPECT_EQ(r.CodigoAutorizacaoTransacao, "A1B2C3");
    EXPECT_TRUE(r.Credito);
    // This comes from 0203 in field 100, the same rule as in the parser's test.
    EXPECT_EQ(r.ParceladoPor, parcADM);
    EXPECT_DOUBLE_EQ(r.ValorTotal, 10.50);
    EXPECT_EQ(r.ImagemComprovante1aVia.size(), 3u);
    EXPECT_EQ(r.ImagemComprovante2aVia, (std::vector<std::string>{"VIA LOJA", "VALOR 10,50"}));
    EXPECT_TRUE(r.TransacaoAprovada());

    tef.FinalizarCupom();
    tef.ImprimirTransacoesPendentes();
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    const auto finaliza = Linhas("FinalizaFuncaoSiTefInterativo");
    // One call in all: closing the coupon and then printing must not confirm the same document
    // twice.
    ASSERT_EQ(finaliza.size(), 1u);
    // The 1 is the confirmation and 42 the document given to CRT. Just the beginning is compared.
    EXPECT_EQ(finaliza[0].rfind("FinalizaFuncaoSiTefInterativo|1|42|", 0), 0u) << finaliza[0];
    // The typed card number is not in the log (the TearDown checks every file).
    EXPECT_NE(Log().find("*** IniciaFuncaoSiTefInterativo. Modalidade: 0 Valor: 10,50 Documento: 42"),
              std::string::npos);
}

// The host's direct calls through the client reach the library, and the three
// that touch the network or the pin pad are in the client's log first.
TEST_F(CliSiTefCliente, DirectCallsOfTheHostAreLoggedAndReachTheLibrary) {
    roteiro("configura 0");
    tef.Inicializar(gpCliSiTef);
    auto& c = tef.TEFCliSiTef();
    c.Operador = "OP";
    std::string rx;
    short codigo = -1;
    // The method of the client takes no operator and no date, unlike that of the api; the operator
    // is set on the client beforehand.
    EXPECT_EQ(c.EnviaRecebeSiTefDireto(1, 2, 3, "DADOS", rx, codigo, 30, "42", false), 12);
    EXPECT_EQ(rx, "ECO DADOS");
    EXPECT_NE(Chamadas().find("EnviaRecebeSiTefDireto|1|2|3|DADOS|6|20001|30|42|"), std::string::npos);
    short tipo = 0;
    c.ValidaCampoCodigoEmBarras("12345", tipo);
    EXPECT_TRUE(c.VerificaPresencaPinPad());
    const std::string log = Log();
    // The texts must match the log letter for letter, including "TimeOut30" without a separator
    // and "NAO" without its accent. The false passed above is what gives "NAO Confirmar".
    for (const char* linha : {"EnviaRecebeSiTefDireto -> Rede:1, Funcao:2, OffSetCartao:3, DadosTX:DADOS, TimeOut30 "
                              "Cupom:42, NAO Confirmar",
                              "ValidaCampoCodigoEmBarras -> Dados:12345", "VerificaPresencaPinpad"})
        EXPECT_NE(log.find(linha), std::string::npos) << linha << "\n" << log;
}

TEST_F(CliSiTefCliente, RefusalsUndoAndSettings) {
    // Initialisation: a status with a text raises it; 9 has none and goes on.
    roteiro("configura 2");
    try {
        tef.Inicializar(gpCliSiTef);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Código da loja inválido");
    }
    // After the refusal the client is not initialised, which lets the second Inicializar below
    // really configure the library again.
    EXPECT_FALSE(tef.Inicializado(gpCliSiTef));
    auto& c = tef.TEFCliSiTef();
    // The port and the two registration numbers are put into the parameters when the library is
    // configured, so they are set before that call.
    c.PortaPinPad = 3;
    c.CNPJEstabelecimento = "11222333000181";
    c.CNPJSoftwareHouse = "44555666000199";
    roteiro("configura 9");
    tef.Inicializar(gpCliSiTef);
    // Each setting has its own brackets and a semicolon between them; the establishment is entry 1
    // and the software house entry 2 of ParmsClient.
    EXPECT_EQ(Linhas("ConfiguraIntSiTefInterativoEx")[0],
              "ConfiguraIntSiTefInterativoEx|127.0.0.1|00000000|SE000001|0|[PortaPinPad=3];[ParmsClient=1="
              "11222333000181;2=44555666000199]");
    EXPECT_THROW(c.AtivarGP(), EOrviTEFDErro);

    // A refused function: failure, the text shown only when asked for.
    c.ExibirErroRetorno = true;
    // The refusal comes from the opening call, before any step of a dialogue. CRT then returns
    // false and does not throw, unlike a failed initialisation.
    roteiro("inicia -6");
    host.aPagar = 5;
    EXPECT_FALSE(tef.CRT(5, "01", "43"));
    EXPECT_EQ(host.mensagens.back(), "Operação cancelada pelo usuário no PinPad");
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());

    // Empty restrictions: ADM sends none; the undo of a document is sent once.
    roteiro("fim 0");
    EXPECT_TRUE(tef.ADM(gpCliSiTef));
    // ADM is function 110 with amount 0,00. It was given no document number, so the time 140309
    // stands in for it and appears twice, around the date. The last two texts, operator and
    // restrictions, are empty.
    EXPECT_EQ(Linhas("IniciaFuncaoSiTefInterativo")[0].substr(std::string("IniciaFuncaoSiTefInterativo|110|").size()),
              "0,00|140309|20261218|140309||");
    c.NCN("", "", "", 0, "44");
    // The second request for document 44 changes nothing, so a host that repeats the undo does not
    // send it to the library again.
    c.NCN("", "", "", 0, "44");
    EXPECT_EQ(Linhas("FinalizaFuncaoSiTefInterativo").size(), 1u);
    EXPECT_EQ(host.mensagens.back(), "Transação T.E.F. não efetuada.\r\nFavor reter o Cupom");
}


TEST_F(CliSiTefCliente, BackCancelAndInterruptionsOfTheDialogue) {
    roteiro("configura 0");
    tef.Inicializar(gpCliSiTef);
    auto& c = tef.TEFCliSiTef();
    bool voltar = false;
    // No option is chosen, so the flag alone tells a step back from a cancellation. It is read by
    // reference and can change from case to case.
    c.OnExibeMenu = [&](const std::string&, const std::vector<std::string>&, int& item, bool& v) {
        item = -1;
        v = voltar;
    };
    struct Caso {
        std::string passo;
        bool voltar, interromper;
        std::string continua;  // the call after the step
        bool finaliza;         // undone at the end of the dialogue
    };
    // Going back sends 1 as the last argument; leaving the menu without a choice or interrupting a
    // wait sends -1. Of these, just the interruption at command 52 also has to undo the
    // transaction when the dialogue ends.
    const Caso casos[] = {
        {"passo 21 0 0 0 1:A;2:B;", true, false, "ContinuaFuncaoSiTefInterativo||20001|1", false},
        {"passo 21 0 0 0 1:A;2:B;", false, false, "ContinuaFuncaoSiTefInterativo||20001|-1", false},
        {"passo 23 0 0 0 AGUARDE", false, true, "ContinuaFuncaoSiTefInterativo||20001|-1", false},
        {"passo 52 0 0 0 AGUARDE", false, true, "ContinuaFuncaoSiTefInterativo||20001|-1", true},
    };
    for (const auto& caso : casos) {
        voltar = caso.voltar;
        tef.OnAguardaResp = [&](const std::string&, int, bool& interromper) { interromper = caso.interromper; };
        // After the step the library ends with -2, so CRT fails in all four cases and the status
        // is kept in UltimoSTS.
        roteiro((caso.passo + "\nfim -2").c_str());
        host.aPagar = 5;
        EXPECT_FALSE(tef.CRT(5, "01", "50")) << caso.passo;
        const auto continua = Linhas("ContinuaFuncaoSiTefInterativo");
        // One call fetches the step and one answers it. The ASSERT protects the index in the next
        // line.
        ASSERT_EQ(continua.size(), 2u) << caso.passo;
        EXPECT_EQ(continua[1], caso.continua) << caso.passo;
        EXPECT_EQ(Linhas("FinalizaFuncaoSiTefInterativo").size(), caso.finaliza ? 1u : 0u) << caso.passo;
        EXPECT_EQ(c.UltimoSTS, -2);
    }

    // A cancellation (field 110) undone with NCN still confirms and says so with the NSU.
    roteiro("passo 0 110 0 0 1\npasso 0 134 0 0 999888\nfim 0");
    EXPECT_TRUE(tef.CNC("", "123", platform::sys::EncodeDate(2026, 12, 17), 7.5));
    // NCN normally undoes, but for a cancellation that went through it sends 1, the confirmation,
    // as the check below shows.
    c.NCN("", "999888", "", 7.5, "77");
    const auto finaliza = Linhas("FinalizaFuncaoSiTefInterativo");
    ASSERT_EQ(finaliza.size(), 1u);
    EXPECT_EQ(finaliza[0].rfind("FinalizaFuncaoSiTefInterativo|1|77|", 0), 0u);
    EXPECT_NE(host.mensagens.back().find("Transação T.E.F. realizada com sucesso."), std::string::npos);
    EXPECT_NE(host.mensagens.back().find("999888"), std::string::npos);
    // The 33 characters end just after the first digit of the amount, which proves function 200
    // and an amount starting with 7.
    EXPECT_EQ(Linhas("IniciaFuncaoSiTefInterativo")[0].substr(0, 33), "IniciaFuncaoSiTefInterativo|200|7");
}

}  // namespace
}  // namespace devices::tef
