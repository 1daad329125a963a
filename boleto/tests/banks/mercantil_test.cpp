// Banco Mercantil: modality, digit, composite nosso número (numbers
// zero-filled on the left), bar code, the CNAB 400 remittance and the base
// reader with its occurrence tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/mercantil/bancomercantil.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// Fixture for the Mercantil tests. SetUp gives the component a payee with code 12345 and the
// one-character modality 4; Novo adds titles of carteira 01 due 10/03/2025, and Gerar400 writes
// those titles as remittance number 12. gtest builds a new fixture for each test, so changes to
// the payee or the titles do not leak between tests.
class Mercantil : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoMercantil);
        Conta c;
        c.codigoCedente = "12345";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "4";
    }
    TOrviBancoClass& Layout() { return b.Banco().BancoClass(); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "01", documento, nosso, valor, EncodeDate(2025, 3, 10));
    }
    std::string Gerar400() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(12, out);
        return out.str();
    }
    // Declared before b, so it is constructed first and destroyed last. The header is expected to
    // carry 191226 whatever the day of the run, which needs the clock held still.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Mercantil, CompositeNumberAndBarCode) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoMercantil");
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    // A one-character modality is "22" in the digit, the composite number and the bar code.
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "4");
    // The digit agrees with modulo 11 over agency, modality, carteira and number, 1234 22 01
    // 000123, with weights 2 to 9 from the right: the sum is 84, the remainder 7, and 11 - 7 gives
    // 4.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "22" "01" "000123" "4") << "the number zero-filled on the left";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/12345");
    std::string barras = CodigoDeBarras(b, t, "Mercantil sem desconto");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "3899");
    // From index 19 on is the 25-digit free field: agency, the composite number with its digit,
    // the payee code in nine digits and the discount flag, 4 + 11 + 9 + 1.
    EXPECT_EQ(barras.substr(19), "1234" "22" "01" "000123" "4" "000012345" "2") << "no discount ends in 2";
    t.ValorDesconto = Money("1,00");
    barras = CodigoDeBarras(b, t, "Mercantil com desconto");
    EXPECT_EQ(barras.substr(43), "0");
    b.Cedente().Modalidade = "45";
    // The modality takes part in the digit: with 45 in place of 22 the same sum is 96, remainder
    // 8, so the digit moves from 4 to 3.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "45" "01" "000123" "3");
    b.Cedente().CodigoCedente = "1234567890";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoleto) << "a payee code over nine digits";
}

TEST_F(Mercantil, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    // No fine date is given, so the record is expected to carry the day after the due date,
    // 110325, beside the rate with two decimals, 200 for 2 %.
    t1.PercentualMulta = 2;
    t1.Instrucao1() = "6";
    t1.ValorMoraJuros = 0.15;
    t1.Sacado().CEP = "59000-000";
    Avalista(t1);
    TOrviTitulo& t2 = Novo("NF-2", "77", "20,00");
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t2.DataDesconto = EncodeDate(2025, 3, 1);
    t2.ValorDesconto = Money("1,00");
    t2.Aceite = atSim;
    t2.Sacado().CEP = "59000";
    const std::string arquivo = Gerar400();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       1234011222333000181 ");
    EXPECT_EQ(Campo(l[0], 77, 24), "389BANCO MERCANTIL191226");
    EXPECT_EQ(Campo(l[0], 382, 13), "01600   " "00012");
    // A 2 % fine on a title due 10/03/2025.
    EXPECT_EQ(Campo(l[1], 1, 23), "1" "092" "0000000000200" "110325");
    EXPECT_EQ(Campo(l[1], 29, 9), "000012345") << "the payee code zero-filled on the left";
    EXPECT_EQ(Campo(l[1], 38, 25), std::string(21, '0') + "NF-1");
    EXPECT_EQ(Campo(l[1], 63, 15), "1234" "22" "01" "000123" "4");
    EXPECT_EQ(Campo(l[1], 83, 28), "011222333000181" "0000015000" "1" "01");
    EXPECT_EQ(Campo(l[1], 140, 21), "38900000" "01" "N" "011226" "0600") << "instruction 6 is 06";
    EXPECT_EQ(Campo(l[1], 161, 13), "0000000000015");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000") << "the CEP's digits, not its first 8 characters";
    EXPECT_EQ(Campo(l[1], 352, 30), BlankRight("DISTRIBUIDORA SOL S/A", 30));
    EXPECT_EQ(Campo(l[2], 1, 4), "1" "000");
    EXPECT_EQ(Campo(l[2], 109, 2), "02");
    EXPECT_EQ(Campo(l[2], 150, 1), "S");
    EXPECT_EQ(Campo(l[2], 174, 19), "010325" "0000000000100");
    EXPECT_EQ(Campo(l[2], 327, 8), "59000000") << "a city's CEP completed on the right";
    EXPECT_EQ(l[3], "9" + std::string(393, ' ') + "000004");
    ExpectGolden(arquivo, "mercantil_remessa400.rem");

    t2.Instrucao2() = "123";
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "an instruction of three digits";
    // Cleared again so that the next refusal can come from the payer's number alone. 26 characters
    // is one more than the column at 38 holds.
    t2.Instrucao2() = "";
    t2.SeuNumero = std::string(26, '1');
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "a payer's number over 25 characters";
}

TEST_F(Mercantil, CodeTablesAndReturn) {
    TOrviBancoClass& l = Layout();
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidado");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), "00-");
    EXPECT_EQ(l.CodOcorrenciaToTipo(85), toRetornoBaixaPorProtesto);
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toTipoOcorrenciaNenhum);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoSustacaoSolicitada), "56");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoDebitoTarifas), "");
    // Takes each code to its type and back. Two codes mapped to one type would lose one of them
    // here, and codes under 10 must come back with their zero, 2 as "02".
    for (int codigo : {2, 3, 4, 6, 9, 10, 12, 13, 14, 15, 16, 19, 22, 23, 24, 31, 55, 56, 65, 83, 85})
        EXPECT_EQ(l.TipoOcorrenciaToCod(l.CodOcorrenciaToTipo(codigo)), detail::IntDigits(codigo, 2)) << codigo;
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(90), toRemessaOutrasAlteracoes);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaporPagtoDiretoCedente);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(1), toRemessaRegistrar);

    // Columns passed to at() count from 1, as in the bank's layout. The amount at 254 is in cents,
    // so 15000 must be read as 150,00.
    const std::vector<std::string> retorno = {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000012345").at(47, "PADARIA ESTRELA LTDA")
            .at(77, "389").at(95, "181226"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(26, "1234").at(30, "0012345").at(71, "000123")
            .at(109, "06").at(111, "161226").at(254, "0000000015000"),
        Linha(400).at(1, "9"),
    };
    b.LayoutRemessa = c400;
    std::istringstream in(Arquivo(retorno));
    b.LerRetorno(&in);
    // Header and trailer make no title; the one detail does.
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "000123");
    EXPECT_EQ(b.ListadeBoletos()[0].ValorRecebido, Money("150,00"));
}

}  // namespace
}  // namespace boleto
