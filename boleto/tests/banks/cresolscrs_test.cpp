// Cresol SC/RS (issued under 237, correspondent 133): Bradesco's "P" digit,
// the bar code and printed fields, the CNAB 400 remittance with its message
// record; CNAB 240 is refused.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/cresolscrs/bancocresolscrs.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Sets up a payee with carteira 09 titles and exercises the digit, the bar code, the remittance,
// the return and the tables on the same TOrviBoleto. The files carry bank 237, while the
// correspondent number stays 133. LayoutRemessa steers the behaviour: Gerar sets it, and the
// return and table tests assign it before the first call. Titles added by Novo keep their order in
// the list, and the tests rely on that when they pick a title by index or a record by line.
class CresolSCRS : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoCresolSCRS);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.convenio = "4455";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "09", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Stands before b so that the clock is fixed first and released last.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(CresolSCRS, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_EQ(b.Banco().NumeroCorrespondente(), 133);
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");
    // The carteira enters the sum, with weights 2 to 7 repeating from the right, so the 9 of 09
    // adds 9x7 = 63. Number 2 gives 63 + 4 = 67, remainder 1, hence P; number 7 gives 77,
    // remainder 0, hence 0. For 123 the sum is 79, the remainder 2 and the digit 9.
    const std::pair<const char*, const char*> restos[] = {{"2", "P"}, {"7", "0"}, {"16", "P"}};
    for (const auto& [nosso, digito] : restos)
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", nosso, "1,00")), digito) << nosso;
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000123-9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0101-5/0012345-6");
    const std::string barras = CodigoDeBarras(b, t, "CresolSCRS 123");
    EXPECT_EQ(barras.substr(0, 4), "2379");
    // 4 + 2 + 11 + 7 + 1 = 25 free digits. The number goes in without its check digit, so a P does
    // not reach the numeric bar code.
    EXPECT_EQ(barras.substr(19), "0101" "09" "00000000123" "0012345" "0");
    // Index 1 is the title numbered 2, the first one added by the loop, whose digit is P.
    CodigoDeBarras(b, b.ListadeBoletos()[1], "CresolSCRS P");
}

TEST_F(CresolSCRS, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "2", "200,00");
    t1.PercentualMulta = 10;
    // Makes the 10 above an amount in reais instead of a percentage; the layout has room for a
    // rate, so the writer must convert it.
    t1.MultaValorFixo = true;
    t1.EspecieDoc = "DMI";
    t1.Mensagem() = {"Primeira", "Segunda linha", "Terceira"};
    TOrviTitulo& t2 = Novo("NF-2", "123", "20,00");
    t2.EspecieDoc = "CH";
    t2.Mensagem() = {"Uma só"};
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u) << "a single message line makes no message record";
    // The company code is padded with zeros to 20 columns, and the name sits at the right end of
    // the next 30.
    EXPECT_EQ(Campo(l[0], 27, 50), "00000000000000004455" "          PADARIA ESTRELA LTDA");
    EXPECT_EQ(Campo(l[0], 77, 18), "237BRADESCO       ");
    EXPECT_EQ(Campo(l[0], 111, 7), "0000005");
    // Carteira, agency and account are padded to three, five and seven digits; the account digit
    // closes the field at column 37.
    EXPECT_EQ(Campo(l[1], 21, 17), "0" "009" "00101" "0012345" "6");
    EXPECT_EQ(Campo(l[1], 66, 17), "2" "0500" "00000000002" "P") << "10,00 of 200,00 is 5%";
    EXPECT_EQ(Campo(l[1], 93, 1), "2");
    EXPECT_EQ(Campo(l[1], 148, 2), "DM") << "a species outside the table, cut to two";
    // The address parts are joined without punctuation, in capitals.
    EXPECT_EQ(Campo(l[1], 275, 40), "RUA DAS FLORES 10 CENTRO NATAL RN       ");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    // The extra record starts with the second message line. Its text blocks are 80 columns wide,
    // so the third line begins at 82 and the unused block at 162 is blank.
    EXPECT_EQ(Campo(l[2], 1, 14), "2SEGUNDA LINHA");
    EXPECT_EQ(Campo(l[2], 82, 8), "TERCEIRA");
    EXPECT_EQ(Campo(l[2], 162, 80), std::string(80, ' '));
    // The message record repeats the account and the number of its title, and it takes a sequence
    // number of its own.
    EXPECT_EQ(Campo(l[2], 367, 34), "009" "00101" "0012345" "6" "00000000002" "P" "000003");
    EXPECT_EQ(Campo(l[3], 148, 2), "01");
    // A discount dated 31 December 1999 is written as zeros.
    EXPECT_EQ(Campo(l[3], 174, 6), "000000");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    ExpectGolden(arquivo, "cresolscrs_remessa400.rem");
    // The second run must not differ, so converting the fine and the capitals may not touch the
    // titles.
    EXPECT_EQ(Gerar(c400), arquivo);

    // The bank numbers the titles it issues.
    b.Cedente().ResponEmissao = tbBancoEmite;
    t2.SetNossoNumero("0");
    // Index 3 is still the second title's detail, because the first title keeps its message record
    // at 2. The digit is 0 here, not P or a blank.
    EXPECT_EQ(Campo(Linhas(Gerar(c400))[3], 71, 12), "00000000000" "0");

    try {
        Gerar(c240);
        ADD_FAILURE() << "written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB 240 não implementado para esse Banco!");
    }
}

// The parameter is the company code in the header. The four details cover an accepted entry, a
// refusal with several reasons, a protest answer whose reason is at 295 and a payment.
std::vector<std::string> RetornoCresol(const char* empresa = "00000000000000004455") {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, empresa).at(47, "PADARIA ESTRELA LTDA").at(77, "237")
            .at(95, "181226").at(109, "00017").at(380, "191226"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(25, "00101").at(30, "0012345").at(37, "6")
            .at(38, "NF-1").at(71, "00000000123").at(109, "02160127").at(117, "NF-1").at(147, "150127")
            .at(153, "0000000015000").at(319, "00"),
        Linha(400).at(1, "1").at(71, "00000000124").at(109, "03160127").at(147, "000000").at(319, "00XY  A4"),
        Linha(400).at(1, "1").at(71, "00000000125").at(109, "19160127").at(147, "150127").at(295, "A"),
        Linha(400).at(1, "1").at(71, "00000000126").at(109, "06160127").at(147, "150127").at(254, "0000000015000")
            .at(296, "170127").at(319, "03"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(CresolSCRS, Retorno400) {
    b.LayoutRemessa = c400;
    b.NomeArqRetorno = "cresol.ret";
    {
        // The stream lives in its own block, which leaves the name free for the second file below.
        std::istringstream in(Arquivo(RetornoCresol()));
        b.LerRetorno(&in);
    }
    ASSERT_EQ(b.ListadeBoletos().Count(), 4);
    EXPECT_EQ(b.NumeroArquivo, 17);
    // Taken from column 380 of the header, apart from the credit date that a detail may carry at
    // 296.
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000123");
    EXPECT_EQ(t.Carteira(), "09");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "00-Ocorrência aceita, entrada confirmada");
    const TOrviTitulo& r = b.ListadeBoletos()[1];
    // Six zeros in the due date columns are read as no date.
    EXPECT_EQ(r.Vencimento(), 0);
    // 00XY  A4 is split into pairs and the blank pair is skipped, which leaves three reasons. The
    // first, 00, reads "Sem Motivo" on a refusal but meant an accepted entry for the title before.
    ASSERT_EQ(r.DescricaoMotivoRejeicaoComando.size(), 3u);
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[1], "XY - Outros Motivos");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[2], "A4-Sacado DDA");
    const TOrviTitulo& p = b.ListadeBoletos()[2];
    // For occurrence 19 the one-letter reason at column 295 is used, and the blank columns at 319
    // add nothing.
    ASSERT_EQ(p.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(p.MotivoRejeicaoComando[0], "A");
    EXPECT_EQ(p.DescricaoMotivoRejeicaoComando[0], "A - Aceito");
    const TOrviTitulo& l = b.ListadeBoletos()[3];
    EXPECT_EQ(l.DescricaoMotivoRejeicaoComando[0], "03-Liquidação no Guichê de Caixa em Dinheiro");
    EXPECT_EQ(l.ValorRecebido, Money("150,00"));
    EXPECT_EQ(l.DataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is read only with LeCedenteRetorno";

    // Another company code, without LeCedenteRetorno: refused, the list kept.
    std::istringstream in(Arquivo(RetornoCresol("00000000000000009999")));
    try {
        b.LerRetorno(&in);
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido");
    }
    // The four titles come from the first file: the refused one neither clears the list nor adds
    // to it.
    EXPECT_EQ(b.ListadeBoletos().Count(), 4);
}

// One layout object answers for both formats and looks at LayoutRemessa on each call, so the same
// code 15 changes its meaning when the property does.
TEST_F(CresolSCRS, TablesByLayout) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(15), toRetornoBaixadoFrancoPagamento);
    // Under CNAB 240 this kind is written as 46, although code 20 is also read as the same kind;
    // under CNAB 400 it is written as 20.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "46");
    EXPECT_EQ(l.CodOcorrenciaToTipo(20), toRetornoRecebimentoInstrucaoSustarProtesto);
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(15), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "20");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoConfirmacaoPedidoExclNegativacao),
              "74-Confirmação Pedido de Exclusão de Negatativação");
    // The reasons are passed as text because codes such as S2 are not numbers. A single digit is
    // padded, so 7 becomes 07.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoInstAgencia, std::string("7")), "07 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, std::string("77")),
              "70-Transferencia para desconto nao permitido para a carteira");
    // A reason without a text of its own falls back to a general one for that occurrence, with the
    // code shown.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, std::string("04")),
              "04-Baixa rejeitada (motivo 04)");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("19")),
              "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("45")),
              "45-Rejeição (motivo 45)");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoEntradaNegativacaoRejeitada, std::string("S2")),
              "S2 - Motivos não identificados");
    // Reasons of this occurrence may have three characters, so they must not be cut to two.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoOcorrenciasDoSacado, std::string("116")),
              "116-Sacado aceita/reconhece o faturamento");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(68), toRemessaAcertarRateioCredito);
}

}  // namespace
}  // namespace boleto
