// Unicred RS: the nosso número digit over carteira and number, the free field
// and printed number, CNAB 240 segments numbered as written (no gap without a
// segment R) with the base trailers counting them, the CNAB 400 detail and
// message record, the base readers with its tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/unicredrs/bancounicredrs.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Fixture for bank 091, with an empty company code, so the records are checked on agency and
// account alone. Novo takes the carteira because the digit and the printed number depend on it;
// Gerar and Ler each set LayoutRemessa, which then stays set for later lookups.
class UnicredRS : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobUnicredRS);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.codigoCedente = "";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* carteira, const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, carteira, documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Reads the lines as a return file through a stream. The layout must be set before the read,
    // and the file name is given by hand because a stream has none.
    void Ler(const std::vector<std::string>& linhas, TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        b.NomeArqRetorno = "unicred.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

// Modulo() exposes the result of the last digit calculation, so its sum and remainder are read
// straight after CalcularDigitoVerificador, before another title or a bar code replaces them.
TEST_F(UnicredRS, DigitPrintedNumberAndFreeField) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    TOrviTitulo& t1 = Novo("1", "NF-1", "123", "150,00");
    EXPECT_EQ(t1.NossoNumero(), "0000000123");
    EXPECT_EQ(l.MontarCampoCalculoDigito(t1), "010000000123");
    EXPECT_EQ(l.CalcularDigitoVerificador(t1), "0");
    // Weights run 2 to 7 from the right and start again: 3x2 + 2x3 + 1x4 = 16 for the number, plus
    // 1x6 for carteira 01, makes 22. The remainder is 0 and the digit is 0.
    EXPECT_EQ(l.Modulo().SomaDigitos(), 22);
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t1), "01/0000000123-0");
    TOrviTitulo& t2 = Novo("09", "NF-2", "1", "10,00");
    EXPECT_EQ(l.CalcularDigitoVerificador(t2), "0");
    // For 090000000001 the sum is 1x2 + 9x6 = 56, and 56 mod 11 = 1. Then 11 - 1 = 10 does not fit
    // one position, so the digit is 0, the same as for remainder 0.
    EXPECT_EQ(l.Modulo().SomaDigitos(), 56);
    EXPECT_EQ(l.Modulo().ModuloFinal(), 1);
    // Carteiras 1, 01 and 101 give the same two characters.
    TOrviTitulo& t3 = Novo("101", "NF-3", "123", "10,00");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t3), "01/0000000123-0");
    const std::string barras = CodigoDeBarras(b, t1, "UnicredRS 123");
    EXPECT_EQ(barras.substr(0, 4), "0919");
    // Agency, account with digit, number and its digit fill the 25 positions; the carteira is not
    // part of the free field although it takes part in the digit.
    EXPECT_EQ(barras.substr(19), "0101" "0000123456" "0000000123" "0");
    CodigoDeBarras(b, t2, "UnicredRS 1");
}

// The first title has no fine and therefore no segment R, while the other two have one. This
// uneven mix is what makes a gap in the sequence, or a wrong count in a trailer, visible.
TEST_F(UnicredRS, Remessa240NumbersWhatItWrites) {
    TOrviTitulo& t1 = Novo("1", "NF-1", "123", "150,00");
    t1.CodigoMoraJuros = cjTaxaDiaria;
    t1.ValorMoraJuros = 0.05;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.SetDiasDeProtesto(5);
    Avalista(t1);
    TOrviTitulo& t2 = Novo("1", "NF-2", "124", "200,00");
    t2.PercentualMulta = 2;
    t2.CodigoMulta = cmValorFixo;
    TOrviTitulo& t3 = Novo("1", "NF-3", "125", "10,00");
    t3.PercentualMulta = 1.5;
    t3.CodigoMulta = cmPercentual;
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 12u);
    // One letter per segment in file order: PQ for the first title, PQR for each of the others.
    // The eight segments plus four headers and trailers make the 12 lines.
    const char* letras = "PQPQRPQR";
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << "no gap, line " << i + 3;
    // The last 11 columns hold the 10-digit number and its digit with nothing between them:
    // 0000000123 and 0.
    EXPECT_EQ(Campo(l[2], 18, 31), "00101" "5" "000000012345" "6" "0" "00000001230");
    EXPECT_EQ(Campo(l[2], 57, 2), "01");
    EXPECT_EQ(Campo(l[2], 107, 3), "N N");
    // Interest code 4 goes with the daily rate, and 0,05 is written with two decimals as 5.
    EXPECT_EQ(Campo(l[2], 118, 24), "4" "        " "000000000000005");
    EXPECT_EQ(Campo(l[2], 221, 3), "105");
    // The guarantor added by Avalista goes into segment Q: one column for the kind of
    // registration, then the number in 15 columns.
    EXPECT_EQ(Campo(l[3], 154, 16), "2" "012345678000195");
    EXPECT_EQ(Campo(l[6], 66, 24), "1" "        " "000000000000400") << "2% of 200,00";
    // With a percentage code the rate itself is written, 1,50 as 150, and not an amount worked out
    // from the 10,00 of the title.
    EXPECT_EQ(Campo(l[9], 66, 24), "2" "        " "000000000000150");
    EXPECT_EQ(Campo(l[10], 18, 6), "000010") << "the batch counts the records written";
    EXPECT_EQ(Campo(l[11], 24, 6), "000012");
    ExpectGolden(arquivo, "unicredrs_remessa240.rem");
    EXPECT_EQ(Gerar(c240), arquivo) << "a second remittance is the same file";

    // The bank numbers the titles it issues.
    b.Cedente().ResponEmissao = tbBancoEmite;
    EXPECT_EQ(Campo(Linhas(Gerar(c240))[2], 38, 11), "00000000000");
}

TEST_F(UnicredRS, Remessa400) {
    TOrviTitulo& t1 = Novo("1", "NF-1", "123", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    // The first message has its place in the detail, and the others go to a record of type 2. The
    // second title has no messages and so no such record, which gives five lines: header, detail,
    // messages, detail, trailer.
    t1.Mensagem() = {"Primeira", "Segunda linha", "Terceira"};
    TOrviTitulo& t2 = Novo("9", "NF-2", "124", "20,00");
    t2.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtestoBaixa;
    t2.ValorDesconto = Money("1,00");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 77, 3), "091");
    EXPECT_EQ(Campo(l[1], 1, 37), "1" "00101" "5" "000000012345" "6" "0" "001" "0010100123456");
    EXPECT_EQ(Campo(l[1], 63, 20), "091" "00" "000000000001230");
    // Only the protest date is set here, and the day count comes from it: 15/03 less the due date
    // 10/03 is 5, written after the instruction 06.
    EXPECT_EQ(Campo(l[1], 157, 4), "0605");
    EXPECT_EQ(Campo(l[1], 174, 6), "000000");
    EXPECT_EQ(Campo(l[1], 193, 13), "0000000123" "0" "00");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000") << "the CEP's 8 digits, not its first 8 characters";
    EXPECT_EQ(Campo(l[2], 1, 14), "2SEGUNDA LINHA");
    // The message record repeats carteira, agency, account and number with digit, which ties it to
    // its title, and takes its own place in the file sequence, 000003. The next detail is
    // therefore 000004.
    EXPECT_EQ(Campo(l[2], 367, 34), "001" "00101" "0012345" "6" "00000000123" "0" "000003");
    // This kind is 18 in CNAB 400 but 25 in CNAB 240, as the lookup in the test of the returns
    // shows.
    EXPECT_EQ(Campo(l[3], 109, 2), "18");
    EXPECT_EQ(Campo(l[3], 395, 6), "000004");
    ExpectGolden(arquivo, "unicredrs_remessa400.rem");
    EXPECT_EQ(Gerar(c400), arquivo);
}

TEST_F(UnicredRS, Returns) {
    const std::string c = "09100013";
    // One title as a T and U pair. The reason columns hold 0145, which is read two characters at a
    // time as 01 and 45.
    Ler({Linha(240).at(1, "09100000").at(18, "211222333000181").at(53, "00101").at(59, "0000000123456")
             .at(143, "2").at(144, "18122026093015000017"),
         Linha(240).at(1, "09100011T01"),
         Linha(240).at(1, c + "00001T 03").at(18, "00101").at(24, "0000000123456").at(46, "0000000123")
             .at(58, "1").at(74, "15012027").at(82, "000000000015000").at(214, "0145"),
         Linha(240).at(1, c + "00002U 03"),
         Linha(240).at(1, "09100015"),
         Linha(240).at(1, "09199999")},
        c240);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01 - Código do Banco Inválido");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "45-Nome Sacado nao informado");
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 4), "04-Entrada rejeitada (motivo 04)");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 7), "07-Entrada rejeitada (motivo 07)");
    // A reason without a row gives a generic text that still shows its number, so the code in the
    // file is not lost.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 2), "02 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0), "");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtestoBaixa), "25");
    // From here the lookups answer with the CNAB 400 tables. The checks above need CNAB 240, which
    // Ler left set, so the order matters.
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
              "70-Transferencia para desconto nao permitido para a carteira");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoAlteracaoOutrosDadosRejeitada, 85),
              "85-Título com Pagamento Vinculado.");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDesagendamentoDebitoAutomatico, 3), "03 - Outros Motivos");
    EXPECT_EQ(l.CodOcorrenciaToTipo(33), toRetornoRecebimentoInstrucaoAlterarDados);
    // An occurrence code without a row maps to the kind for other occurrences instead of raising
    // an error.
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(68), toRemessaAcertarRateioCredito);
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaPedidoNegativacao), "45");
}

}  // namespace
}  // namespace boleto
