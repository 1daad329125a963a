// Sulcredi (322): the modulo-10 digit over convênio, "9" and number, the bar
// code, the CNAB 240 remittance (P, Q, R for every title; the batch trailer
// counts its header and trailer) and the CNAB 240 return.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sulcredi/bancosulcredi.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Each test starts with a fresh b that already has the bank and one beneficiary set, so a test
// only adds titles and then generates or reads a file. The expected fields depend on these values:
// convênio 12345 appears below padded to seven digits, as 0012345.
class Sulcredi : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSulcredi);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.convenio = "12345";
        Beneficiario(b, c);
    }
    // Every title falls due on 10 March 2027, the date from which the day counts expected in the
    // remittance are measured.
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(int numero = 5) {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Declared ahead of b, so it is constructed first and destroyed last, and exists for the whole
    // lifetime of b.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Sulcredi, DigitPrintedNumberAndBarCode) {
    TOrviTitulo& t = Novo("NF-1", "1", "150,00");
    TOrviBancoClass& l = b.Banco().BancoClass();
    // This call has to come first, because the two Modulo() checks read what the calculation
    // leaves behind. Weights 2 and 1 alternate from the right and two-digit products have their
    // digits added: 1 gives 2, 9 gives 9, 5 gives 10 and so 1, then 4, 6, 2 and 2. The sum is 26,
    // and 4 brings it to 30.
    EXPECT_EQ(l.CalcularDigitoVerificador(t), "4");
    EXPECT_EQ(l.Modulo().Documento, "0012345" "9" "00000000001");
    EXPECT_EQ(l.Modulo().SomaDigitos(), 26);
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0012345900000000001-4");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0101/12345");
    const std::string barras = CodigoDeBarras(b, t, "Sulcredi 1");
    EXPECT_EQ(barras.substr(0, 4), "3229");
    // Offset 19 skips bank, currency, check digit, due factor and amount, leaving the 25-digit
    // free field: 2 + 3 + 7 + 1 + 11 + 1.
    EXPECT_EQ(barras.substr(19), "01" "000" "0012345" "9" "00000000001" "4");
}

TEST_F(Sulcredi, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "1", "150,00");
    t1.ValorMoraJuros = 0.004;
    t1.CodigoMoraJuros = cjValorDia;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.DataBaixa = EncodeDate(2027, 3, 20);
    TOrviTitulo& t2 = Novo("NF-2", "2", "20,00");
    t2.PercentualMulta = 2;
    t2.DataBaixa = t2.Vencimento();
    std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 240);
    auto l = Linhas(arquivo);
    // Two headers, three segments for each of two titles and two trailers make 10. The check is
    // fatal because the lines below index into l.
    ASSERT_EQ(l.size(), 10u);
    const char* letras = "PQRPQR";
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << i;
    EXPECT_EQ(Campo(l[0], 33, 20), "               12345");
    EXPECT_EQ(Campo(l[0], 103, 30), "SULCREDI                      ");
    EXPECT_EQ(Campo(l[0], 164, 8), "10300000");
    EXPECT_EQ(Campo(l[1], 14, 3), "060");
    EXPECT_EQ(Campo(l[2], 38, 20), "0012345900000000001" "4");
    EXPECT_EQ(Campo(l[2], 118, 9), "3" "00000000") << "0,004 truncates to no interest";
    // Both terms are days after the due date: protest on the 15th gives 05 behind its code 1, and
    // write-off on the 20th gives 010 behind its own 1.
    EXPECT_EQ(Campo(l[2], 221, 7), "105" "1" "010");
    EXPECT_EQ(Campo(l[2], 240, 1), "1");
    EXPECT_EQ(Campo(l[5], 224, 4), "    ") << "write-off on the due date: none";
    EXPECT_EQ(Campo(l[7], 75, 15), "000000000000200");
    // Six segments plus the batch header and trailer give 8 records; the two titles total 150,00 +
    // 20,00, written as 17000 cents.
    EXPECT_EQ(Campo(l[8], 18, 29), "000008" "000002" "00000000000017000") << "the batch counts header and trailer";
    EXPECT_EQ(Campo(l[9], 18, 12), "000001" "000010");
    ExpectGolden(arquivo, "sulcredi_remessa240.rem");
    // Gerar uses the same default number in both calls, so the two files can match byte for byte.
    EXPECT_EQ(Gerar(), arquivo) << "the next remittance starts again at 1";
}

TEST_F(Sulcredi, Retorno240) {
    // Shared prefix of both detail segments, filling columns 1 to 8; the sequence, segment letter,
    // a blank and occurrence 99 follow in columns 9 to 17.
    const std::string c = "32200013";
    const std::vector<std::string> linhas = {
        Linha(240).at(1, "32200000").at(18, "211222333000181").at(143, "2").at(144, "18122026093015000017"),
        Linha(240).at(1, "32200011T01"),
        Linha(240).at(1, c + "00001T 99").at(42, "00000000001").at(58, "1").at(74, "15012027")
            .at(82, "000000000015000").at(214, "42"),
        Linha(240).at(1, c + "00002U 99").at(78, "000000000015000").at(146, "17012027"),
        Linha(240).at(1, "32200015"),
        Linha(240).at(1, "32299999"),
    };
    b.NomeArqRetorno = "sulcredi.ret";
    b.LayoutRemessa = c240;
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    // T and U together describe one title, so two detail lines yield a single entry. A fatal
    // check, since the next line takes element 0.
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado) << "99 reads as a refused entry";
    // The mapping does not round-trip: 99 is read as refused, but refused converts back to 03.
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(t.OcorrenciaOriginal.Tipo), "03");
    EXPECT_EQ(t.NumeroDocumento, "00000000001") << "a blank document number takes the nosso número";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "42 - Outros Motivos");
    TOrviBancoClass& l = b.Banco().BancoClass();
    // The reason text depends on the occurrence type as well as the code, and the separator
    // differs too: a hyphen here, an equals sign for the write-off below.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110), "110-Tarifa reg/pagto Bradesco Expresso");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaPedidoDesagendamentoDebietoAutom), "35");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaRegistrar), "01");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(61), toRemessaHibrido);
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
}

}  // namespace
}  // namespace boleto
