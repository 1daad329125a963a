// Banco BTG Pactual (208): "P" digit, free field and printed fields, the
// CNAB 240 remittance (P and Q, R and S when due; lot counts per
// remittance), CNAB 400 refused, and the return through the base reader at
// its own positions.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/btgpactual/bancobtgpactual.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Drives the bank 208 code through the component: titles built by the fixture become barcodes,
// printed fields and CNAB 240 files, and a hand-written return file is read back into titles.
// SetUp gives each test its own component with bank and payee set. Gerar writes the current title
// list, so a test can change a title and write again. The fixed clock supplies the header's date
// and time, on which the golden comparison depends.
class BTG : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBTGPactual);
        Beneficiario(b);
    }
    TOrviTitulo& Novo(const char* nosso, const char* valor = "100,00") {
        TOrviTitulo& t = Titulo(b, "09", "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
        return t;
    }
    std::string Gerar(int numero = 5) {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        ExpectRegistrosCnab(out.str(), 240);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

// The digits agree with a modulus 11 over carteira and 11-digit number, weights 2 to 7 repeating
// from the right, where the 9 of carteira 09 adds 63. For 123: 16 + 63 = 79, remainder 2, so 9.
// For 2: 4 + 63 = 67, remainder 1, so 10, written P. For 7: 14 + 63 = 77, remainder 0, written 0.
TEST_F(BTG, DigitFreeFieldAndPrintedFields) {
    const std::pair<const char*, const char*> casos[] = {{"123", "9"}, {"2", "P"}, {"7", "0"}};
    for (const auto& [nosso, digito] : casos) {
        TOrviTitulo& t = Novo(nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), digito) << nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("BTG 09/") + nosso);
        EXPECT_EQ(barras.substr(0, 4), "2089");
        // Widths 4 + 2 + 11 + 7 + 1 make the 25 digits. The number's own digit is not among them,
        // so a P never reaches the barcode.
        EXPECT_EQ(barras.substr(19), "1234" "09" + t.NossoNumero() + "0012345" "0");
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "009/00000000123-9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234/4567");
    // Case does not matter, and an unknown species falls to 99 instead of throwing.
    EXPECT_EQ(TOrviBancoBTGPactual::CodigoEspecie("dm"), "02");
    EXPECT_EQ(TOrviBancoBTGPactual::CodigoEspecie("NP"), "12");
    EXPECT_EQ(TOrviBancoBTGPactual::CodigoEspecie("XYZ"), "99");
    TOrviTitulo& letra = Novo("5");
    // The carteira is printed as three digits, 09 as 009, so one that is not a number is refused.
    letra.SetCarteira("A1");
    EXPECT_THROW(b.Banco().MontarCampoNossoNumero(letra), platform::sys::Exception);
}

// Two titles without fine, message or guarantor need only P and Q. With two headers and two
// trailers that makes eight lines, the titles at l[2] to l[5].
TEST_F(BTG, TwoTitlesOfPAndQCountPerRemittance) {
    Novo("123");
    TOrviTitulo& t2 = Novo("124", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.Sacado().Numero.clear();
    t2.ValorDesconto = Money("1,00");
    const auto l = Linhas(Gerar());
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Campo(l[0], 1, 8), "20800000");
    EXPECT_EQ(Campo(l[0], 103, 30), "BANCO BTG PACTUAL S.A.        ");
    EXPECT_EQ(Campo(l[0], 143, 29), "1" "19122026" "093015" "000005" "103" "01600");
    EXPECT_EQ(Campo(l[1], 1, 17), "20800011R01  060 ");
    const char* segmentos = "PQPQ";
    // The sequence runs on across titles within the lot, so the second title's P is 3 and does not
    // restart at 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Campo(l[2 + i], 9, 6), "0000" + std::to_string(i + 1) + segmentos[i]) << "line " << i + 3;
    }
    EXPECT_EQ(Campo(l[2], 38, 20), "00000000123         ");
    EXPECT_EQ(Campo(l[2], 58, 5), "12122");
    EXPECT_EQ(Campo(l[2], 107, 3), "02N");
    EXPECT_EQ(Campo(l[2], 118, 9), "3" "00000000");
    EXPECT_EQ(Campo(l[2], 142, 9), "0" "00000000");
    EXPECT_EQ(Campo(l[4], 142, 9), "1" "10032027") << "a discount without a date: fixed, up to the due date";
    // The leading 300 is the case without a protest date; the next test sets one and gets 105 in
    // the same columns.
    EXPECT_EQ(Campo(l[2], 221, 19), "300" "2000" "09" "0000000000");
    EXPECT_EQ(Campo(l[3], 74, 40), "RUA DAS FLORES, 10" + std::string(22, ' '));
    EXPECT_EQ(Campo(l[5], 74, 40), "RUA DAS FLORES" + std::string(26, ' ')) << "no house number";
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[3], 154, 16), "0" + std::string(15, '0')) << "no guarantor";
    // The lot count takes in its own header and trailer: 1 + 4 + 1 = 6. The sum is 100,00 + 50,50,
    // or 15050 cents. The file trailer below counts one lot and eight lines.
    EXPECT_EQ(Campo(l[6], 18, 29), "000006" "000000" "00000000000015050");
    EXPECT_EQ(Campo(l[7], 18, 12), "000001" "000008");
    ExpectGolden(Arquivo(l), "btgpactual_remessa240.rem");
    // The next remittance counts from zero again.
    b.ListadeBoletos().Delete(1);
    // One title is left, so the lot has 1 + 2 + 1 = 4 lines and 10000 cents; totals carried over
    // from the first file would show as larger numbers. t2 named the removed title and must not be
    // used from here on.
    const auto m = Linhas(Gerar(6));
    EXPECT_EQ(Campo(m[m.size() - 2], 18, 29), "000004" "000000" "00000000000010000");
}

TEST_F(BTG, SegmentsRAndSWhenDue) {
    TOrviTitulo& t = Novo("123");
    t.PercentualMulta = 2;
    t.DataMulta = EncodeDate(2027, 3, 11);
    // R has room for two texts of 40 characters, so it is the third line that calls for an S
    // segment.
    t.Mensagem() = {"Linha 1", "Linha 2", "Linha 3"};
    t.SetDataProtesto(EncodeDate(2027, 3, 15));
    Avalista(t);
    const auto l = Linhas(Gerar());
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Campo(l[4], 14, 1), "R");
    // A rate of 2 % is written with two decimals, as 200 in 15 digits.
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    EXPECT_EQ(Campo(l[4], 100, 80), "LINHA 1" + std::string(33, ' ') + "LINHA 2" + std::string(33, ' '));
    EXPECT_EQ(Campo(l[5], 14, 5), "S 012");
    EXPECT_EQ(Campo(l[5], 19, 200), "LINHA 3" + std::string(193, ' '));
    // From the due date 10/03 to the protest date 15/03 is 5 days: code 1, then 05.
    EXPECT_EQ(Campo(l[2], 221, 3), "105");
    EXPECT_EQ(Campo(l[3], 154, 16), "2" "012345678000195");
    EXPECT_EQ(Campo(l[6], 18, 6), "000006");

    t.DataDocumento = 0;
    EXPECT_THROW(Gerar(), EOrviBoleto) << "no document date (it would be 30121899)";
    b.LayoutRemessa = c400;
    std::ostringstream out;
    try {
        // The document date is still 0 here, yet the layout message is expected, so the layout has
        // to be refused before the titles are checked.
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 400 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout CNAB400 deste banco.");
    }
}

TEST_F(BTG, Retorno240AtItsPositions) {
    // Each T line and the U line after it make one title. The occurrence is in columns 16-17, here
    // 03 and 62, and 0899 at 214 is cut into the two-digit reasons 08 and 99.
    const std::vector<std::string> linhas = {
        Linha(240).at(1, "20800000").at(18, "211222333000181").at(143, "2").at(144, "1812202609301500004"),
        Linha(240).at(1, "20800011T01"),
        Linha(240).at(1, "2080001300001T 03").at(38, "00000000123").at(58, "09").at(74, "10032027")
            .at(82, "000000000010000").at(106, "SEU-1").at(214, "0899"),
        Linha(240).at(1, "2080001300002U 03").at(78, "000000000010000").at(138, "16122026").at(146, "17122026")
            .at(158, "00"),
        Linha(240).at(1, "2080001300003T 62").at(38, "00000000124").at(58, "09"),
        Linha(240).at(1, "2080001300004U 62").at(138, "16122026").at(158, "15122026"),
        Linha(240).at(1, "20800015").at(18, "000006"),
        Linha(240).at(1, "20899999").at(18, "000001000008"),
    };
    b.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000123");
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The dash is the long one, unlike the hyphen in the reason texts; the comparison is exact.
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03 – Entrada Rejeitada");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "08-Nosso Número Inválido");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "99-Rejeição da alteração do número do título dado pelo Beneficiário");
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 16)) << "158-159 \"00\": the date at 138";
    // The second U line has its own date at 158, which wins over 16/12 at 138.
    EXPECT_EQ(b.ListadeBoletos()[1].DataOcorrencia, EncodeDate(2026, 12, 15));
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.CodOcorrenciaToTipo(0), toTipoOcorrenciaNenhum);
    // Several codes may share this catch-all type, so the way back gives an empty code.
    EXPECT_EQ(l.CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloSustadoJudicialmente), "63");
    // The fallback depends on the occurrence: an unknown reason gets a general text for a refused
    // entry and an empty one for a tariff debit.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 100), "XX-Outros motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 98), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 3), "03-Tarifa de Sustação");
    // An empty list is enough for the refusal, so it does not depend on the content.
    EXPECT_THROW(l.LerRetorno400(TLinhasRetorno()), platform::sys::Exception);
}

}  // namespace
}  // namespace boleto
