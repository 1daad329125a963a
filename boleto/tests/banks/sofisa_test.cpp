// Banco Sofisa (637, carteira 121): the modulo-10 digit, the carteira aliases
// worked out without changing the title, the bar code, the CNAB 400 detail
// with the first NF-e's key (444) and the message record, CNAB 240 refused,
// the return reader (reasons up to the first "00", the nosso-número width
// given back) and returns refused before anything changes.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sofisa/bancosofisa.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Keeps one component set to Sofisa with a known payee, and each test adds titles to it, writes a
// remittance from it or reads a return into it. gtest builds a new fixture for every test, so
// changes to the payee, the layout or the title list end with the test that made them.
class Sofisa : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSofisa);
        Beneficiario(b);
        // These ten characters are expected back blank-padded to twenty, from column 27 of the
        // header and column 18 of the detail.
        b.Cedente().CodigoTransmissao = "SOFISA0001";
        b.Cedente().Operacao = "7654321";
    }
    // Hands back a reference to the title held by the component, so a test can go on changing it
    // until the file is written. The fixed due date, 10 March 2027, is the base from which the
    // expected fine and protest days are counted.
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "1000,00") {
        return Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        // The check has to accept a 444-character detail under the width 400, since
        // Remessa400Golden writes one through this method.
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    // Declared ahead of the component, so it is constructed first and destroyed last and covers
    // the component's whole life. The expected records hold literal dates, such as 191226 in the
    // header, which a running clock would break.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Sofisa, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("121", "12345");
    TOrviBancoClass& l = b.Banco().BancoClass();
    // The expected digits agree with a modulo-10 sum over agency 1234, the carteira and the
    // ten-digit number, with weights 2 and 1 from the right and two-digit products reduced to
    // their digit sum. Here the number gives 15, carteira 121 gives 6 and the agency 14: 35 in
    // all, and 5 more reach 40.
    EXPECT_EQ(l.CalcularDigitoVerificador(t), "5");
    const std::string barras = CodigoDeBarras(b, t, "Sofisa 121/12345");
    EXPECT_EQ(barras.substr(0, 4), "6379");
    // The free field is the last 25 of the 44 positions: agency 1234, carteira 121, operation
    // 7654321, number 0000012345 and its digit 5.
    EXPECT_EQ(barras.substr(19), "1234121765432100000123455");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12345/121/0000012345-5");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "12345/4567");
    // Carteira 1 is 121 for the bank; the title keeps what it holds.
    TOrviTitulo& u = Novo("1", "12345");
    // Held as a string of its own, so the later comparison is with the value from before printing.
    const std::string antes = u.Carteira();
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(u), "12345/121/0000012345-5");
    EXPECT_EQ(u.Carteira(), antes) << "printing does not change the title";
    EXPECT_EQ(CodigoDeBarras(b, u, "Sofisa 1/12345"), barras);
    // A letter adds nothing but takes its weight: "D21" gives 0 where "021" would too.
    TOrviTitulo& d = Novo("121", "1");
    d.SetCarteira("D21");
    // With the number 1 the sum for carteira 121 is 2 + 6 + 14 = 22, which gives 8. Losing the
    // leading 1 takes away its doubled value, so the sum is 20 and the digit 0.
    EXPECT_EQ(l.CalcularDigitoVerificador(d), "0");
    d.SetCarteira("121");
    EXPECT_EQ(l.CalcularDigitoVerificador(d), "8");
}

TEST_F(Sofisa, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("1", "12345");
    t1.PercentualMulta = 10;
    // The flag turns the figure into an amount with two decimals, so 10 becomes 1000 in the
    // detail. The second title leaves it unset, and its 2 is written as a percentage with four
    // decimals, 20000.
    t1.MultaValorFixo = true;
    t1.DataMulta = EncodeDate(2027, 3, 12);
    t1.SetDataProtesto(EncodeDate(2027, 3, 20));
    t1.Instrucao1() = "6";
    t1.Mensagem() = {"Não receber após o vencimento", "Juros de 1% ao dia"};
    t1.Sacado().SacadoAvalista.NomeAvalista = "Distribuidora Sol S/A";
    auto n = std::make_unique<TOrviDadosNFe>();
    n->NumNFe = "123";
    n->ChaveNFe = std::string(44, '7');
    t1.ListaDadosNFe().Add(std::move(n));
    TOrviTitulo& t2 = Novo("121", "1", "50,00");
    t2.PercentualMulta = 2;
    t2.EspecieDoc = "DMI";
    t2.SeuNumero = "SEU-2";
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    // The record types in order: header, detail, message, detail, trailer. The empty string in
    // front makes this a concatenation; adding the characters alone would be integer arithmetic.
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0], "01219");
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       SOFISA0001          ");
    EXPECT_EQ(Campo(l[0], 77, 24), "637BANCO SOFISA SA191226");
    ASSERT_EQ(l[1].size(), 444u) << "the NF-e key after the 400 columns";
    EXPECT_EQ(Campo(l[1], 401, 44), std::string(44, '7'));
    EXPECT_EQ(Campo(l[1], 1, 37), "10211222333000181SOFISA0001          ");
    EXPECT_EQ(Campo(l[1], 63, 11), "00000123455");
    EXPECT_EQ(Campo(l[1], 90, 16), "2" "0000000001000" "02") << "a fixed fine of 10.00, two days after";
    EXPECT_EQ(Campo(l[1], 108, 3), "601") << "carteira 1 is 121";
    // Kind 01, the mark N, the date 011226 and two instructions: the title's "6" is padded to 06
    // and the one left empty becomes 00.
    EXPECT_EQ(Campo(l[1], 148, 13), "01N" "011226" "06" "00");
    EXPECT_EQ(Campo(l[1], 352, 30), "DISTRIBUIDORA SOL S/A         ");
    // Columns 392-393 hold the 10 days from the due date to the protest on 20 March, then comes a
    // 0 and the record's sequence number, 000002.
    EXPECT_EQ(Campo(l[1], 392, 9), "100000002");
    // Upper-cased a to z only; the file is Windows-1252.
    EXPECT_EQ(Campo(l[2], 1, 71), "20N\xE3O RECEBER AP\xF3S O VENCIMENTO" + std::string(40, ' '));
    // Each message has 69 columns: the first starts at 3, so the second starts at 72 and a third
    // would start at 141.
    EXPECT_EQ(Campo(l[2], 72, 18), "JUROS DE 1% AO DIA");
    EXPECT_EQ(Campo(l[2], 141, 260), std::string(254, ' ') + "000003");
    // The second title has no NF-e, so its detail ends at column 400 with no filler for the key.
    EXPECT_EQ(l[3].size(), 400u);
    EXPECT_EQ(Campo(l[3], 90, 16), "2" "0000000020000" "01");  // a fine without its date: 1 day
    EXPECT_EQ(Campo(l[3], 148, 2), "DM") << "an unlisted kind is cut to 2";
    EXPECT_EQ(Campo(l[3], 352, 30), "PADARIA ESTRELA LTDA          ") << "no guarantor: the payee";
    EXPECT_EQ(Campo(l[3], 395, 6), "000004");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    EXPECT_EQ(Gerar(), arquivo) << "writing twice gives the same file";
    ExpectGolden(arquivo, "sofisa_remessa400.rem");
}

TEST_F(Sofisa, RefusedRemittances) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*muda)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no due date", [](TOrviTitulo& t) { t.SetVencimento(0); }, "Título NF-1, vencimento: data não informada"},
        {"an NF-e key of 43 characters",
         [](TOrviTitulo& t) {
             auto n = std::make_unique<TOrviDadosNFe>();
             n->ChaveNFe = std::string(43, '7');
             t.ListaDadosNFe().Add(std::move(n));
         },
         "Título NF-1, chave da NF-e: o valor não tem 44 posições"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the title spoiled by the previous case would still be in the list and could
        // raise its own error first.
        b.ListadeBoletos().Clear();
        c.muda(Novo("121", "1"));
        b.LayoutRemessa = c400;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(5, out);
            ADD_FAILURE() << "written";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    // The title with the 43-character key is still listed, yet the error expected is the one about
    // the layout, so the layout has to be refused before the titles are checked.
    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
}

// Builds a five-line return whose bank and payee document can be replaced, so the refusal tests
// differ from the good file in one field only. Just the first detail carries the document; the
// other two leave it blank and must still be read.
std::vector<std::string> RetornoSofisa(const char* banco = "637", const char* cnpj = "11222333000181") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA DO ARQUIVO").at(77, banco).at(95, "181226")
            .at(109, "00042").at(395, "000001"),
        Linha(400).at(1, "102").at(4, cnpj).at(38, "  SEU-1").at(63, "00000123455").at(83, "121")
            .at(95, "CORRESP000001").at(108, "6").at(109, "16161226").at(117, "NF-1").at(147, "100327")
            .at(153, "0000000100000").at(169, "43215").at(174, "02").at(378, "AA00BB").at(395, "000002"),
        Linha(400).at(1, "1").at(63, "00000000018").at(109, "06").at(254, "0000000005000").at(386, "171226")
            .at(378, "14").at(395, "000003"),
        Linha(400).at(1, "1").at(63, "0000000002").at(109, "77").at(378, "0000").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST_F(Sofisa, Retorno400) {
    const auto linhas = RetornoSofisa();
    TOrviBancoClass& l = b.Banco().BancoClass();
    // With the flag on, the number keeps all eleven characters from column 63, digit included,
    // which is more than the layout's usual ten.
    b.LerNossoNumeroCompleto = true;
    l.LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10) << "the width is given back";
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "without LeCedenteRetorno the payee stays";
    EXPECT_EQ(b.Cedente().Agencia(), "1234");
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.SeuNumero.view(), "SEU-1");
    EXPECT_EQ(t.NossoNumero(), "00000123455") << "eleven characters with LerNossoNumeroCompleto";
    EXPECT_EQ(t.NossoNumeroCorrespondente(), "CORRESP000001");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoInstrucaoRejeitada);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "Instrução Rejeitada");
    EXPECT_EQ(t.EspecieDoc, "NP");
    // The reason columns hold AA, 00 and BB: reading goes two characters at a time, so BB after
    // the 00 must not appear.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u) << "the list ends at the first 00";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "AA Serviço de cobrança inválido");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(u.ValorRecebido, Money("50,00"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 17));
    // The line does carry a reason, 14, but for a liquidation the entry is kept with an empty
    // text.
    ASSERT_EQ(u.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(u.DescricaoMotivoRejeicaoComando[0], "") << "a liquidation has no reason list";
    const TOrviTitulo& w = b.ListadeBoletos()[2];
    EXPECT_EQ(w.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(w.MotivoRejeicaoComando.size(), 0u);
    // Occurrence 77 is read without complaint as the catch-all type, but asking for that type's
    // description raises.
    try {
        l.TipoOcorrenciaToDescricao(w.OcorrenciaOriginal.Tipo);
        ADD_FAILURE() << "described";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código de tipo de ocorrência identerminado!");
    }
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, "14"), "14 Registro em duplicidade");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, "ZZ"), "Código de motivo não reconhecido!");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRemessaRejeitada, "AB"),
              "AB Serviço de \"0\" ou \"5\" e banco cobrador <> zeros");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(98), toRemessaNaoProtestar);
    b.LerNossoNumeroCompleto = false;
    l.LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    // The title is fetched again because the second read replaces the list, so the references
    // taken above must not be used from here on. Ten characters are kept now and the digit 5 is
    // dropped.
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "0000012345");

    // The CNAB 240 tables raise while the component is on CNAB 240.
    b.LayoutRemessa = c240;
    EXPECT_THROW(l.TipoOcorrenciaToCod(toRetornoLiquidado), platform::sys::Exception);
    EXPECT_THROW(l.CodOcorrenciaToTipo(6), platform::sys::Exception);
    EXPECT_THROW(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, "14"), platform::sys::Exception);
    b.LayoutRemessa = c400;

    // With the payee from the file, through the component: carteira 121 at 83-85 picks this layout.
    TOrviBoleto f;
    // Starting from another bank shows that reading the file is what changes the layout.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoSofisa);
    EXPECT_EQ(f.Cedente().Nome, "PADARIA DO ARQUIVO");
    // Columns 169-173 of the first detail hold 43215, split into agency 4321 and digit 5.
    EXPECT_EQ(f.Cedente().Agencia(), "4321");
    EXPECT_EQ(f.Cedente().AgenciaDigito, "5");
}

TEST_F(Sofisa, RefusedReturnsLeavePayeeAndTitles) {
    Novo("121", "1");
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        bool leCedente;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another bank", RetornoSofisa("341"), false, "r.retnão é um arquivo de retorno do Banco Sofisa"},
        {"another payee", RetornoSofisa("637", "12345678000195"), false,
         "CNPJ\\CPF: 12345678000195 do arquivo não corresponde aos dados do Cedente!"},
        {"a document the payee refuses", RetornoSofisa("637", "11222333000100"), true, "CNPJ inválido: 11222333000100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // When false, the file's document is compared with the payee's, as in the second case.
        // When true it is assigned to the payee, which refuses 11222333000100 for its check
        // digits, so the third case needs true to reach that error.
        b.LeCedenteRetorno = c.leCedente;
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(c.linhas.begin(), c.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // Checked after every case on the same component, so a title or name altered by one
        // refused file would show at once.
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    }
    b.LeCedenteRetorno = false;
    // CNAB 240: refused before the titles change.
    const auto r240 = Linhas(Arquivo({Linha(240).at(1, "63700000"), Linha(240).at(1, "6370001300001T 06"),
                                      Linha(240).at(1, "63799999")}));
    try {
        b.Banco().BancoClass().LerRetorno240(TLinhasRetorno(r240.begin(), r240.end()));
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código de ocorrência não implementado para c240!");
    }
    const auto vazio = Linhas(Arquivo({Linha(240).at(1, "63700000"), Linha(240).at(1, "63799999")}));
    try {
        b.Banco().BancoClass().LerRetorno240(TLinhasRetorno(vazio.begin(), vazio.end()));
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

}  // namespace
}  // namespace boleto
