// Banco do Brasil for Sicoob (001 with correspondent 756): nosso número and
// its remainder digit, bar code, the CNAB 240 remittance of one header, P/Q
// per title and one trailer, the T/U reader and the code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/brasilsicoob/bancobrasilsicoob.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Checks the Banco do Brasil layout for Sicoob in both directions, with one configured payee and
// titles made by Novo. Gerar switches b to CNAB 240, generates remittance 42, checks the record
// width and returns the lines for column checks. The derived fixture feeds return lines to the
// same b, where a T segment and the U after it make one title. The maximum nosso-número width is
// state shared by both directions, so the return tests also check that it is restored.
class BrasilSicoob : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDoBrasilSICOOB);
        Conta c;
        c.convenio = "0001234567";
        Beneficiario(b, c);
        b.Cedente().CodigoTransmissao = "98765";
    }
    TOrviBancoBrasilSICOOB& Layout() { return dynamic_cast<TOrviBancoBrasilSICOOB&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso) {
        TOrviTitulo& t = Titulo(b, "17", documento, nosso, "150,00", EncodeDate(2027, 1, 15));
        t.DataProcessamento = EncodeDate(2026, 12, 19);
        return t;
    }
    std::vector<std::string> Gerar() {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(42, out);
        ExpectRegistrosCnab(out.str(), 240);
        return Linhas(out.str());
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(BrasilSicoob, NossoNumeroDigitAndBarCode) {
    TOrviTitulo& t = Novo("NF-1", "12");
    // The ten-digit agreement 0001234567 is followed by the number padded to seven, 12 becoming
    // 0000012, which makes 17 digits. The printed field is the same text without a check digit.
    EXPECT_EQ(Layout().TextoNossoNumero(t), "00012345670000012");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00012345670000012");
    // Weights 9..2 from the right; the digit is the remainder, 10 as "0".
    bool dez = false;
    for (int n = 1; n < 60 && !dez; ++n) {
        TOrviTitulo& x = Novo("NF-X", std::to_string(n).c_str());
        b.Banco().BancoClass().Modulo().CalculoPadrao();
        const std::string d = b.Banco().BancoClass().CalcularDigitoVerificador(x);
        ASSERT_EQ(d.size(), 1u);
        // Modulo() holds the result of the latest calculation, so the remainder has to be read
        // after CalcularDigitoVerificador and before another digit is worked out.
        dez = b.Banco().BancoClass().Modulo().ModuloFinal() == 10;
        if (dez) {
            EXPECT_EQ(d, "0");
        }
    }
    // Without this check the test would pass even if no number had reached remainder 10.
    EXPECT_TRUE(dez);
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/00012345-6");
    const std::string barras = CodigoDeBarras(b, t, "BB SICOOB 12");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "0019");
    // The 25 digits are six zeros, the agreement, the seven-digit number and carteira 17.
    EXPECT_EQ(barras.substr(19), "000000" "0001234567" "0000012" "17");
    // A three-digit agreement is refused, not padded. This comes last because it leaves the payee
    // changed.
    b.Cedente().Convenio = "123";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoleto);
}

TEST_F(BrasilSicoob, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "12");
    t1.EspecieDoc = "DM";
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 1;
    t1.SetDataProtesto(EncodeDate(2027, 1, 20));
    Avalista(t1);
    TOrviTitulo& t2 = Novo("NF-2", "13");
    t2.SetValorDocumento(Money("2500,75"));
    const auto l = Gerar();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(Campo(l[0], 1, 40), "75600001R0000000  1234" "0098765" "00000123456");
    EXPECT_EQ(Campo(l[0], 71, 20), "PADARIA ESTRELA LTDA");
    const char* segmentos = "PQPQ";
    for (int i = 0; i < 4; ++i) {
        // The number in columns 9 to 13 runs on across titles, so the second P is 00003 and does
        // not restart at 1.
        EXPECT_EQ(Campo(l[1 + i], 1, 14), std::string("00000003") + "0000" + std::to_string(i + 1) + segmentos[i]);
    }
    EXPECT_EQ(Campo(l[1], 41, 20), "00012345670000012" "902");
    EXPECT_EQ(Campo(l[1], 118, 16), "3" "000000000000200");
    // A 1 is followed by the days to protest in two columns: 20/01 less 15/01 is 05.
    EXPECT_EQ(Campo(l[1], 221, 3), "105");
    EXPECT_EQ(Campo(l[3], 221, 3), "000");  // no protest date
    EXPECT_EQ(Campo(l[3], 118, 16), "1" "000000000000000");
    EXPECT_EQ(Campo(l[2], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[2], 154, 16), "02" "12345678000195");
    // The count of 6 includes the header and this trailer. The total is 150,00 plus 2500,75, that
    // is 2650,75, written in centavos as 265075.
    EXPECT_EQ(Campo(l[5], 1, 46), "00000005         000006" "00000000000265075" "000000");
    ExpectGolden(Arquivo(l), "brasilsicoob_remessa240.rem");
    EXPECT_EQ(t1.EspecieDoc, "DM");  // the code is the record's
    // 120 days do not fit in two columns: refused, not cut to "12".
    t2.SetDataProtesto(t2.Vencimento() + 120);
    b.LayoutRemessa = c240;
    std::ostringstream out;
    EXPECT_THROW(b.GerarRemessaStream(43, out), EOrviBoleto);
    // The refusal must come before output starts, so that a caller is not left with part of a
    // file.
    EXPECT_TRUE(out.str().empty());
}

class BrasilSicoobRetorno : public BrasilSicoob {
protected:
    // The payee's document is a parameter so that the same file can pose as another payee's.
    // Column 215 holds two-digit motives: 01, a blank pair and 09, of which the blank one is
    // skipped. In the second U, column 78 has 150,00 and column 93 has 147,50, the difference
    // being the 2,50 in column 200 of the T.
    std::vector<std::string> Fixture(const char* documento = "11222333000181") {
        return {
            Linha(240).at(1, "75600000").at(71, "PADARIA ESTRELA").at(143, "2").at(158, "000042").at(189, "18122026"),
            Linha(240).at(1, "75600011").at(134, "02").at(136, documento),
            Linha(240).at(1, "00000003" "00001U 06").at(78, "000000000099999"),  // before any T: ignored
            Linha(240).at(1, "00000003" "00002T 06").at(38, "00012345670000012").at(58, "17").at(60, "NF-1")
                .at(75, "15012027").at(83, "000000000015000").at(106, "NF-1").at(200, "000000000000250")
                .at(215, "01  09"),
            Linha(240).at(1, "00000003" "00003U 06").at(78, "000000000015000").at(93, "000000000014750")
                .at(138, "18122026").at(146, "00000000"),
            Linha(240).at(1, "00000005"),
        };
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "bbsicoob.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(BrasilSicoobRetorno, ReadsTUAndGivesTheWidthBack) {
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The 17 digits of the file come back padded to 20, more than the usual maximum of 7, so the
    // reader has to widen the limit while it works.
    EXPECT_EQ(t.NossoNumero(), "00000012345670000012");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01-Liquidação normal");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "09-Liquidação em cartório");
    // The amount comes from column 78 of the U that follows the T. The 999,99 of the earlier U
    // must not show up here or as a second title.
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 18));
    EXPECT_EQ(t.DataCredito, 0);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 7);  // given back, not left at 20
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    // Another payee's document is refused; the titles and the width stay.
    try {
        Ler(Fixture("12345678000195"));
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "CNPJ\\CPF: 12345678000195 do arquivo não corresponde aos dados do Cedente!");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    // The refused read ends in an exception, so the width has to be restored on that path too;
    // otherwise later titles would be held to the wrong limit.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 7);
    b.LeCedenteRetorno = true;
    Ler(Fixture());
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA");
}

TEST_F(BrasilSicoob, CodeTables) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
    // Code 46 reads as other occurrences although the paid-by-cheque type is written as 46, so a
    // round trip does not bring the type back.
    EXPECT_EQ(l.CodOcorrenciaToTipo(46), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloPagoEmCheque), "46");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloPagoEmCheque), "46-Título pago com cheque, aguardando compensação");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Confirmação de Entrada de Título");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(7), toRemessaConcederDesconto);
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 14),
              "14 - Identificação da distribuição do bloqueto inválida");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 2), "02 – Recusa (motivo 02)");
    // A motive missing from the table gives an empty text. The tables belong to the occurrence
    // type, so the same number can be known under one type and unknown under another.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 70), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 90), "90-Baixa automática");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), "");
}

}  // namespace
}  // namespace boleto
