// Sofisa on Santander: Santander's bar code with the digit over the whole
// number, Sofisa's CNAB 400 remittance (no CNAB 240), its return (033 or 637)
// with the payee taken only on request, and its tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sofisasantander/bancosofisasantander.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Sets up the Sofisa layout that prints Santander bar codes, with payee code 1234567 and modality
// 101. The modality given here takes part in each bar code, so the test of the fallback has to
// clear it first.
class SofisaSantander : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSofisaSantander);
        Conta c;
        c.codigoCedente = "1234567";
        Beneficiario(b, c);
        b.Cedente().CodigoTransmissao = "05700123456789012345";
        b.Cedente().Modalidade = "101";
    }
    // Throws std::bad_cast if the component chose another class, so the tests cannot go on with
    // the wrong layout.
    TOrviBancoSofisaSantander& Layout() {
        return dynamic_cast<TOrviBancoSofisaSantander&>(b.Banco().BancoClass());
    }
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout = c400) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(SofisaSantander, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("102", "1234567");
    // Modulo 11 with weights 2 to 9 from the right: 14 + 18 + 20 + 20 + 18 + 14 + 8 = 112, the
    // remainder is 2 and 11 - 2 gives 9.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "000001234567 9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/1234567");
    const std::string barras = CodigoDeBarras(b, t, "Sofisa Santander 102/1234567");
    EXPECT_EQ(barras.substr(0, 4), "0339");
    // The free field has a 9, the payee code, the number in twelve digits with its digit 9, a 0
    // and the modality: 1 + 7 + 13 + 1 + 3 = 25 positions.
    EXPECT_EQ(barras.substr(19), "9" "1234567" "0000012345679" "0" "101");
    TOrviTitulo& longo = Novo("4", "99991234567");
    // The weights start again at 2 after 9, so the four leading nines add 81 + 18 + 27 + 36 to the
    // 112. The sum 274 leaves 10, and 11 - 10 gives 1.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(longo), "1") << "every digit counts (Santander's 400 gives 9)";
    CodigoDeBarras(b, longo, "Sofisa Santander 4/99991234567");
    EXPECT_EQ(b.Banco().MontarCampoCarteira(longo), "101");
    // The title holds its carteira padded to four digits; the 101 printed for it is not stored.
    EXPECT_EQ(longo.Carteira(), "0004");
    b.Cedente().AgenciaDigito = "";
    // With no agency digit the printed field falls back to the payee code alone. This comes last
    // because the full form checked above needs the digit.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234567");
}

// Without a payee modality the free field ends in the modality of the
// title's carteira, as Santander's does, or the bar code is refused: never 000.
TEST_F(SofisaSantander, FreeFieldTakesTheCarteirasModalityOrIsRefused) {
    // The payee's modality would otherwise be used for every title and hide the mapping under
    // test.
    b.Cedente().Modalidade = "";
    struct Caso {
        const char* carteira;
        const char* modalidade;  // nullptr: refused
    };
    // One-digit codes 4, 5 and 6 stand for modalities 101, 102 and 201, and a carteira that
    // already is a modality stands for itself. Carteira 0 maps to none.
    const Caso casos[] = {{"4", "101"}, {"5", "102"}, {"6", "201"}, {"102", "102"}, {"201", "201"}, {"0", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Novo(c.carteira, "1234567");
        if (!c.modalidade) {
            try {
                b.Banco().MontarCodigoBarras(t);
                ADD_FAILURE() << "a bar code without a modality";
            } catch (const EOrviBoleto& e) {
                EXPECT_NE(std::string(e.what()).find("informe a modalidade do cedente"), std::string::npos) << e.what();
            }
            // The refused case has no expected modality, so it must not reach the comparison below
            // with a null pointer.
            continue;
        }
        const std::string barras = CodigoDeBarras(b, t, std::string("Sofisa Santander sem modalidade ") + c.carteira);
        // Positions 42 to 44, the last three of the bar code, are the modality.
        EXPECT_EQ(barras.substr(41), c.modalidade);
    }
}

TEST_F(SofisaSantander, Remessa400) {
    TOrviTitulo& t1 = Novo("102", "1234567");
    t1.PercentualMulta = 2.5;
    t1.DataMulta = EncodeDate(2027, 3, 15);
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.Instrucao2() = "03";
    // Seven messages are more than the record can hold: with 69 columns each from column 3, the
    // fifth ends at 347 and a sixth would run over the sequence number at 395.
    t1.Mensagem() = {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5", "Linha 6", "Linha 7"};
    auto nfe = std::make_unique<TOrviDadosNFe>();
    nfe->ChaveNFe = "24261211222333000181550010000030011000030018";
    t1.ListaDadosNFe().Add(std::move(nfe));
    auto nfe2 = std::make_unique<TOrviDadosNFe>();
    nfe2->ChaveNFe = "24261211222333000181550010000030021000030023";
    // The detail has room for a single 44-character key after column 400, and the first one in the
    // list is the one expected there.
    t1.ListaDadosNFe().Add(std::move(nfe2));
    TOrviTitulo& t2 = Novo("4", "6");
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 12.5;
    t2.MultaValorFixo = true;
    Avalista(t2);
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 27, 68), "05700123456789012345PADARIA ESTRELA LTDA          637BANCO SOFISA SA");
    EXPECT_EQ(l[1].size(), 444u);
    EXPECT_EQ(Campo(l[1], 401, 44), "24261211222333000181550010000030011000030018");
    // Eleven zeros, the number in twelve digits and then its digit, at column 86.
    EXPECT_EQ(Campo(l[1], 63, 24), "00000000000" "000001234567" "9");
    // A percentage has four decimals, so 2.5 becomes 25000; the 05 is the days from 10 to 15
    // March. The second title's fixed 12.50 has two decimals and becomes 1250.
    EXPECT_EQ(Campo(l[1], 90, 16), "2" "0000000025000" "05");
    // Carteira 102 goes out as its one-digit code 5, followed by 01.
    EXPECT_EQ(Campo(l[1], 108, 3), "501");
    // The hyphen of NF-1 is dropped before the field is padded to ten.
    EXPECT_EQ(Campo(l[1], 111, 10), "NF1       ");
    // Bank 033, agency 1234 and its digit 5. The second title has zeros in place of the agency
    // although both share one payee, so the choice depends on the title.
    EXPECT_EQ(Campo(l[1], 140, 8), "03312345");
    EXPECT_EQ(Campo(l[1], 157, 4), "0600") << "06 for the protest, 00 in the second instruction";
    EXPECT_EQ(Campo(l[1], 352, 30), "PADARIA ESTRELA LTDA          ");
    // Five days to the protest, a 0 and the sequence number 000002.
    EXPECT_EQ(Campo(l[1], 392, 9), "050000002");
    EXPECT_EQ(Campo(l[2], 1, 9), "20LINHA 1");
    EXPECT_EQ(Campo(l[2], 279, 7), "LINHA 5");
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    // Without an NF-e this detail stays at 400 columns; the Sofisa layout on Itaú fills the key
    // with zeros instead.
    EXPECT_EQ(l[3].size(), 400u);
    EXPECT_EQ(Campo(l[3], 90, 14), "20000000001250");
    EXPECT_EQ(Campo(l[3], 108, 1), "4");
    EXPECT_EQ(Campo(l[3], 143, 5), "00000");
    EXPECT_EQ(Campo(l[3], 352, 21), "DISTRIBUIDORA SOL S/A");
    EXPECT_EQ(l[4], "9" + std::string(393, ' ') + "000005");
    ExpectGolden(arquivo, "sofisasantander_remessa400.rem");
    EXPECT_EQ(t1.Instrucao1(), "");
    EXPECT_EQ(t1.Instrucao2(), "03") << "the title keeps its instructions";
    // The code 5 is worked out for the file, and the title still has its own carteira, padded to
    // four digits.
    EXPECT_EQ(t1.Carteira(), "0102");
}

TEST_F(SofisaSantander, RefusesCnab240AndLongCarteiras) {
    Novo("109", "123");
    try {
        Gerar();
        ADD_FAILURE() << "carteira 109 was written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, carteira: a carteira 0109 não tem código de um dígito (101, 102, 201 ou um dígito)");
    }
    // Carteira 109 would be refused again, so it is replaced by one that the layout accepts and
    // the CNAB 240 choice is the only thing left to refuse.
    b.ListadeBoletos().Clear();
    Novo("101", "123");
    try {
        Gerar(c240);
        ADD_FAILURE() << "a CNAB 240 file was written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
    // A CNAB 240 return is refused before anything is read.
    const auto linhas = Linhas(Arquivo({Linha(240).at(1, "03300000"), Linha(240).at(1, "0330001300001T 06"),
                                        Linha(240).at(1, "03399999")}));
    try {
        b.Banco().BancoClass().LerRetorno240(TLinhasRetorno(linhas.begin(), linhas.end()));
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!");
    }
    // The one title is the 101 added above, so the refused return neither added to the list nor
    // emptied it.
    EXPECT_EQ(b.ListadeBoletos().Count(), 1) << "no titles made";
}

// Builds a return with three details: a rejection with reasons, an occurrence 16 with an unknown
// species and an unknown reason, and a settlement that carries a reason to be ignored. Columns
// 83-85 are left blank in all of them, which the test of layout selection relies on.
std::vector<std::string> Retorno(const char* banco) {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA ESTRELA LTDA").at(77, banco).at(95, "181226")
            .at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-1").at(63, "00001234567").at(95, "000001234567")
            .at(108, "5").at(109, "03").at(111, "161226").at(117, "NF-1").at(147, "100327").at(153, "0000000015000")
            .at(169, "1234").at(173, "5").at(174, "12").at(378, "AG00DMDM").at(395, "000002"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(63, "00000000006").at(109, "16").at(174, "77")
            .at(254, "0000000014750").at(378, "CTZZ").at(386, "170127").at(395, "000003"),
        Linha(400).at(1, "102").at(63, "00000000007").at(109, "06").at(111, "161226").at(254, "0000000005000").at(378, "01")
            .at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST_F(SofisaSantander, Retorno400) {
    // Both bank numbers are read into the same component, and the count of 3 in the second round
    // shows that each read replaces the titles.
    for (const char* banco : {"637", "033"}) {
        SCOPED_TRACE(banco);
        const auto linhas = Retorno(banco);
        Layout().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
        ASSERT_EQ(b.ListadeBoletos().Count(), 3);
        const TOrviTitulo& t = b.ListadeBoletos()[0];
        EXPECT_EQ(t.NossoNumero(), "000001234567");
        EXPECT_EQ(t.NossoNumeroCorrespondente(), "000001234567");
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRemessaRejeitada);
        // AG is followed by 00, so the two DM codes after it are not read.
        ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u) << "the first 00 ends the reasons";
        EXPECT_EQ(*t.MotivoRejeicaoComando.begin(), "AG");
        EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "AG Entrada rejeitada (motivo AG)");
        EXPECT_EQ(t.EspecieDoc, "DS");
        const TOrviTitulo& u = b.ListadeBoletos()[1];
        ASSERT_EQ(u.DescricaoMotivoRejeicaoComando.size(), 2u);
        auto texto = u.DescricaoMotivoRejeicaoComando.begin();
        EXPECT_EQ(*texto, "CT Título já baixado");
        EXPECT_EQ(*++texto, "?? Código de motivo não reconhecido!");
        EXPECT_EQ(u.EspecieDoc, "DM") << "an unknown species code leaves the title's";
        EXPECT_EQ(u.DataCredito, EncodeDate(2027, 1, 17));
        EXPECT_EQ(u.ValorRecebido, Money("147,50"));
        EXPECT_EQ(*b.ListadeBoletos()[2].DescricaoMotivoRejeicaoComando.begin(), "") << "a settlement has no reason text";
    }
    EXPECT_EQ(b.Cedente().Conta(), "0000012345") << "the payee is untouched without LeCedenteRetorno";
    EXPECT_EQ(b.Cedente().ContaDigito, "6");

    b.LeCedenteRetorno = true;
    const auto linhas = Retorno("637");
    Layout().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    // With the flag on, the account is overwritten too, and since these lines carry none it ends
    // up empty.
    EXPECT_EQ(b.Cedente().Conta(), "");
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");

    b.NomeArqRetorno = "r.ret";
    // Of the three numbers tried, 637 and 033 are accepted and 341 is refused.
    const auto outro = Retorno("341");
    try {
        Layout().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "an Itaú file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do Banco Sofisa");
    }
}

// The component picks the layout of a 637 return by its carteira: this
// layout's return has no number at 83-85 (its carteira is one digit at 108).
TEST_F(SofisaSantander, ReturnSelectsThisLayout) {
    TOrviBoleto c;
    c.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(Retorno("637")));
    c.LerRetorno(&in);
    EXPECT_EQ(c.Banco().TipoCobranca(), cobBancoSofisaSantander);
    ASSERT_EQ(c.ListadeBoletos().Count(), 3);
    // The 5 comes from column 108 of the first detail and is padded to four digits like a carteira
    // set by hand.
    EXPECT_EQ(c.ListadeBoletos()[0].Carteira(), "0005");
}

TEST_F(SofisaSantander, Tables) {
    TOrviBancoSofisaSantander& l = Layout();
    // The occurrence table depends on the layout, and under c240 the same lookup raises, as the
    // last check shows.
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(10), toRetornoLiquidado);
    EXPECT_EQ(l.CodOcorrenciaToTipo(5), toRetornoOutrasOcorrencias);
    // Code 10 also reads as a settlement, so the way back is not one to one: the type gives 06.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidado), "06");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoDebitoTarifas), "28");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), "") << "a kind outside the table has no code";
    // This type has an empty description here, where the plain Sofisa layout raises an exception.
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), "Débito de Tarifas/Custas – Correspondentes");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(98), toRemessaNaoProtestar);
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, std::string("08")),
              "08 Solicitação de baixa para título em float");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRemessaRejeitada, std::string("42")),
              "42 Título já existente em nossos registros. Nosso número não aceito");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRemessaRejeitada, std::string("ZZ")),
              "?? Código de motivo não reconhecido!");
    b.LayoutRemessa = c240;
    EXPECT_THROW(l.CodOcorrenciaToTipo(2), platform::sys::Exception);
}

}  // namespace
}  // namespace boleto
