// Banco Votorantim (655): digit, the 9-digit nosso número of the bar code (a
// tenth digit refused), the CNAB 400 detail, CNAB 240 refused, and the
// return reader with its tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/votorantim/bancovotorantim.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Each test gets its own component with the Votorantim layout and the standard payee, and no
// titles yet.
class Votorantim : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoVotorantim);
        Beneficiario(b);
    }
    TOrviTitulo& Novo(const char* nosso, const char* valor = "100,00") {
        return Titulo(b, "500", "123", nosso, valor, EncodeDate(2027, 3, 10));
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Votorantim, DigitAndNineDigitBarCode) {
    // The digits fit weights 2, 3, 4 from the right and 11 less the remainder: 123 gives 6 + 6 + 4
    // = 16, remainder 5, digit 6. For 6 the result is 10, written "0"; for 14 it is 11, written
    // "1".
    const std::pair<const char*, const char*> casos[] = {{"14", "1"}, {"6", "0"}, {"123", "6"}};
    for (const auto& [nosso, digito] : casos) {
        TOrviTitulo& t = Novo(nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), digito) << nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("Votorantim ") + nosso);
        EXPECT_EQ(barras.substr(0, 4), "6559");
        // The 25 positions are 10 + 3 + 10 + 2: the nine digits of the nosso número get a zero in
        // front to fill ten, and two zeros close the field.
        EXPECT_EQ(barras.substr(19), "0001234567" "500" "0" + TOrviBancoVotorantim::NossoNumeroNove(t) + "00");
    }
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(b.ListadeBoletos()[2]), "000000123");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(b.ListadeBoletos()[2]), "01234 / 000123456");
    // Ten significant digits would be encoded by their last nine: two titles
    // would share a bar code.
    TOrviTitulo& dez = Novo("1000000123");
    // The last nine digits of 1000000123 are 000000123, which is the title 123 already in the
    // list.
    EXPECT_THROW(b.Banco().MontarCodigoBarras(dez), EOrviBoleto);
}

// Three titles differ in kind of document, command and protest days, so the columns of l[1] and
// l[2] can be told apart; the third keeps the defaults. The same titles are then offered to CNAB
// 240.
TEST_F(Votorantim, Remessa400AndCnab240Refused) {
    TOrviTitulo& t1 = Novo("123");
    t1.SetDiasDeProtesto(5);
    t1.EspecieDoc = "NP";
    TOrviTitulo& t2 = Novo("124", "50,50");
    t2.EspecieDoc = "DS";
    t2.OcorrenciaOriginal.Tipo = toRemessaProtestarUrgente;
    Novo("125");
    b.LayoutRemessa = c400;
    std::ostringstream out;
    b.GerarRemessaStream(5, out);
    ExpectRegistrosCnab(out.str(), 400);
    const auto l = Linhas(out.str());
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 77, 29), "655BANCO VOTORANTIM S/A191226");
    // Remittance number 5 is written in three digits after CL, and the header's own line number
    // ends the record.
    EXPECT_EQ(Campo(l[0], 390, 11), "CL005000001");
    EXPECT_EQ(Campo(l[1], 18, 12), "00" "0001234567");
    EXPECT_EQ(Campo(l[1], 38, 25), std::string(22, ' ') + "123");
    // The nosso número appears twice in ten digits, around the wallet 500 and the command 01. For
    // t2 the command at column 76 is 36, from toRemessaProtestarUrgente.
    EXPECT_EQ(Campo(l[1], 63, 25), "0000000123" "500" "01" "0000000123");
    EXPECT_EQ(Campo(l[2], 76, 2), "36");
    EXPECT_EQ(Campo(l[1], 110, 8), "01234" "01" "N");
    // DS is written as 08, the same code that the return reader turns back into DS.
    EXPECT_EQ(Campo(l[2], 115, 2), "08");
    EXPECT_EQ(Campo(l[1], 151, 6), "000000");
    // The 05 after the date comes from SetDiasDeProtesto(5).
    EXPECT_EQ(Campo(l[1], 369, 9), "100327" "05" "0");
    // Each record carries its line number, so l[1] ends in 000002 and the trailer, l[4], in
    // 000005.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Campo(l[static_cast<std::size_t>(i)], 395, 6), "00000" + std::to_string(i + 1));
    ExpectGolden(out.str(), "votorantim_remessa400.rem");

    b.LayoutRemessa = c240;
    std::ostringstream o240;
    try {
        b.GerarRemessaStream(1, o240);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB 240 não implementado.");
    }
}

// The last line has record type 1 and not 9, to prove that the reader leaves it out by its
// position and not by its type. The arguments change the bank number or the payee's code.
std::vector<std::string> RetornoVotorantim(const char* banco = "655", const char* codigo = "0000004567") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, codigo).at(77, banco).at(100, "181226").at(395, "000042"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "SEU-1").at(63, "0000000123").at(99, "50")
            .at(101, "03").at(111, "161226").at(117, "NF-1").at(147, "100327").at(153, "0000000010000")
            .at(174, "08").at(254, "0000000009900").at(296, "171226").at(367, "01002999").at(395, "000002"),
        Linha(400).at(1, "102").at(63, "0000000124").at(101, "99").at(147, "000000").at(296, "000000")
            .at(395, "000003"),
        Linha(400).at(1, "1").at(395, "000004"),
    }));
}

TEST_F(Votorantim, Retorno400) {
    const auto linhas = RetornoVotorantim();
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2) << "the last line is never a title";
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03-ENTRADA REJEITADA");
    // Read in pairs, 01002999 gives 01, 00, 29 and 99. 00 is no reason, which leaves three, and
    // the descriptions show them with three digits.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 3u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "001-VALOR DO ABATIMENTO INVÁLIDO");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[2], "099 - Outros Motivos");
    EXPECT_EQ(t.EspecieDoc, "DS");
    // The amount received comes from column 254, not from the title's value of 100,00 at column
    // 153.
    EXPECT_EQ(t.ValorRecebido, Money("99,00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 17));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    // The number from the file is kept in the description, although the type is the general one.
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "99 - desconhecido") << "not an entry confirmed";
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-ENTRADA CONFIRMADA");
    // A date of six zeros is read as no date and does not stop the reading.
    EXPECT_EQ(u.Vencimento(), 0);

    b.NomeArqRetorno = "r.ret";
    const std::pair<std::vector<std::string>, const char*> ruins[] = {
        {RetornoVotorantim("237"), "r.retnão é um arquivo de retorno do Banco Votorantim"},
        {RetornoVotorantim("655", "0000009999"), "Código do Cedente do arquivo inválido 0000009999"},
    };
    for (const auto& [ruim, mensagem] : ruins) {
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(ruim.begin(), ruim.end()));
            ADD_FAILURE() << "read";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        // The two titles of the first reading are still there, so a refused file neither adds nor
        // removes any.
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
    TOrviBoleto f;
    f.Banco().SetTipoCobranca(cobBradesco);
    // With this set, the payee's code is taken from the file. 0000009999, refused above as a
    // mismatch, is accepted here and stored.
    f.LeCedenteRetorno = true;
    // The component reads a whole file: its last line the trailer.
    std::vector<std::string> inteiro = RetornoVotorantim("655", "0000009999");
    inteiro.back() = Linha(400).at(1, "9").at(395, "000004");
    std::istringstream in(Arquivo(inteiro));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoVotorantim);
    EXPECT_EQ(f.Cedente().CodigoCedente, "0000009999");
}

}  // namespace
}  // namespace boleto
