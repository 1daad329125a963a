// Banco BS2 (218): the digit by layout version, free field, the CNAB 400
// detail switched by the layout version, record 2 for carteira 41, the
// "BS2_REM_" file names in a temporary folder, refused commands and CNAB 240,
// and the return reader with Inter's tables.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <platform/sys/paths.h>

#include "boleto/banks/bs2/bancobs2.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Checks one bank's charge code by building titles in memory, writing or reading fixed-width lines
// and comparing single columns with the expected text. Each test starts with its own component,
// whose bank and payee SetUp fills in. Novo adds a title to it and Gerar writes the list as CNAB
// 400, so a test changes title or payee fields between the two. The clock is fixed because its
// date reaches the header and the file names. The return test instead feeds hand-made lines to the
// reader.
class BS2 : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBS2);
        Beneficiario(b);
    }
    // Titles made here share the document number NF-1 and the due date 10/03/2027, so a test that
    // must tell two apart has to overwrite NumeroDocumento.
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "100,00") {
        return Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Sets the layout on each call, so a c240 set earlier in a test does not survive it. The
    // number 5 is the one the header check looks for.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

// With weights 2, 3, 4 from the right, 123 gives 3*2 + 2*3 + 1*4 = 16, remainder 5 by 11, and 11 -
// 5 = 6. The numbers 6 and 14 are the edge cases: their sums 12 and 11 leave 1 and 0, so the
// subtraction gives 10 or 11, which is no single digit. Both become 1 under the starting layout
// version and 0 under version 6.
TEST_F(BS2, DigitByLayoutVersionAndFreeField) {
    TOrviTitulo& t = Novo("09", "123");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "6");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000123" "6");
    const std::string barras = CodigoDeBarras(b, t, "BS2 123");
    EXPECT_EQ(barras.substr(0, 4), "2189");
    // The free field follows the 19 leading barcode digits and must fill the other 25: 3 + 10 + 10
    // + 1 + 1.
    EXPECT_EQ(barras.substr(19), "001" "0000004567" "0000000123" "6" "8");
    TOrviTitulo& r1 = Novo("09", "6");
    TOrviTitulo& r0 = Novo("09", "14");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(r1), "1");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(r0), "1");
    CodigoDeBarras(b, r1, "BS2 6");
    // The version is looked up when the digit is computed, so titles made before this call change
    // their digit too.
    b.Banco().SetLayoutVersaoArquivo(6);
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(r1), "0");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(r0), "0");
    // t is used again after two more titles were added, so the list must not move its titles when
    // it grows.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234/4567");
    EXPECT_EQ(b.Banco().BancoClass().GetLocalPagamento(), "Pagável em qualquer banco, mesmo após vencimento");
}

// Carteira 41 gives each title a type 1 line followed by a type 2 line. With header and trailer
// that is six lines: l[1] and l[2] belong to t1, l[3] and l[4] to t2.
TEST_F(BS2, Remessa400ByLayoutVersion) {
    TOrviTitulo& t1 = Novo("41", "123");
    t1.PercentualMulta = 2.5;
    t1.MultaValorFixo = true;
    t1.DataLimitePagto() = EncodeDate(2027, 4, 9);
    t1.ValorAbatimento = Money("1,50");
    Avalista(t1);
    auto nfe = std::make_unique<TOrviDadosNFe>();
    nfe->ChaveNFe = std::string(44, '7');
    t1.ListaDadosNFe().Add(std::move(nfe));
    TOrviTitulo& t2 = Novo("41", "124", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 2.5;
    t2.EspecieDoc = "ds";
    t2.DataDesconto = EncodeDate(2027, 3, 1);
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0] + l[5][0], "012129");
    EXPECT_EQ(Campo(l[0], 27, 14), "11222333000181");
    EXPECT_EQ(Campo(l[0], 77, 26), "218BS2            19122026");
    EXPECT_EQ(Campo(l[0], 287, 3), "001");
    // Remittance number 5 in five digits, then the line's own sequence in six.
    EXPECT_EQ(Campo(l[0], 390, 11), "00005000001");
    EXPECT_EQ(Campo(l[1], 17, 15), "212345678000195");
    EXPECT_EQ(Campo(l[1], 60, 21), "00000001236" "0000004567");
    // Both titles have PercentualMulta 2.5, and MultaValorFixo decides its meaning. For t1 it is
    // an amount: flag 1, 250 cents, rate zeroed. For t2 it is a rate: flag 2, amount zeroed, 0250.
    // The last two digits are the command, 01 for the entry and 09 for the write-off.
    EXPECT_EQ(Campo(l[1], 91, 21), "1" "000000000250" "0000" "41" "01");
    EXPECT_EQ(Campo(l[3], 91, 21), "2" "000000000000" "0250" "41" "09");
    EXPECT_EQ(Campo(l[1], 148, 3), "00N");
    EXPECT_EQ(Campo(l[3], 149, 1), "6") << "\"ds\" is upper-cased first";
    EXPECT_EQ(Campo(l[3], 174, 8), "00000000") << "no discount amount, no date";
    EXPECT_EQ(Campo(l[1], 195, 24), "00000000250" "09042027" "00000") << "version 1";
    EXPECT_EQ(Campo(l[2], 1, 18), "2MARIA@EXAMPLE.COM");
    EXPECT_EQ(Campo(l[2], 351, 44), std::string(44, '7'));
    // Without an invoice the 44 key columns hold zeros, not blanks.
    EXPECT_EQ(Campo(l[4], 351, 44), std::string(44, '0'));
    // The five fixed zeros suit a one-digit number, so this check works for up to nine lines.
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1));
    ExpectGolden(arquivo, "bs2_remessa400.rem");

    // The same titles under version 2: column 148 turns into a letter that follows ResponEmissao,
    // the fine columns go blank, and the rebate takes over the columns of the limit date. The
    // golden comparison comes before this switch and so covers version 1 only.
    b.Banco().SetLayoutVersaoArquivo(2);
    const auto v2 = Linhas(Gerar());
    EXPECT_EQ(Campo(v2[1], 148, 1), "N");
    EXPECT_EQ(Campo(v2[1], 195, 24), std::string(11, ' ') + "0000000000150") << "version 2: the rebate";
    b.Cedente().ResponEmissao = tbBancoEmite;
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 148, 1), "M");
}

TEST_F(BS2, RefusesWhatItCannotWrite) {
    TOrviTitulo& t = Novo("09", "123");
    t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
    try {
        Gerar();
        ADD_FAILURE() << "a command sent as an entry";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, ocorrência: o layout do banco 218 só registra e baixa títulos (o comando "
                               "seria enviado como nova entrada)");
    }
    // The command goes back to an entry first; otherwise the next check would pass on the command
    // refusal and never reach the date.
    t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
    t.DataDocumento = 0;
    EXPECT_THROW(Gerar(), EOrviBoleto) << "no document date (it would be 30121899)";
    // A real date again, and a direct stream call, because Gerar would put the layout back to 400.
    t.DataDocumento = EncodeDate(2026, 12, 1);
    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
}

TEST_F(BS2, FileNamesInAFolder) {
    platform::sys::TempFolder pasta("bs2");
    b.DirArqRemessa = pasta.Path();
    Novo("09", "123");
    const std::string primeiro = b.GerarRemessa(1);
    // The name has 23 characters: 8 + 8 + 1 + 2 + 4. The counter follows the files already in the
    // folder, not the remittance number: number 1 gets 00.
    EXPECT_EQ(primeiro.substr(primeiro.size() - 23), "BS2_REM_19122026_00.rem");
    const std::string segundo = b.GerarRemessa(2);
    EXPECT_EQ(segundo.substr(segundo.size() - 23), "BS2_REM_19122026_01.rem") << "the next counter";
    // 00 and 01 exist from the calls above, so 02 to 99 use up the hundred two-digit names.
    // Joining the name straight to Path() relies on a separator at its end.
    for (int i = 2; i <= 99; ++i)
        std::ofstream(pasta.Path() + "BS2_REM_19122026_" + (i < 10 ? "0" : "") + std::to_string(i) + ".rem") << "x";
    EXPECT_THROW(b.Banco().CalcularNomeArquivoRemessa(), EOrviBoleto) << "the counter ran out";
}

// The parameters set the header's bank number and payee CNPJ, the two values the reader refuses
// on. At column 108, 4102 is carteira 41 and occurrence 02.
std::vector<std::string> RetornoBS2(const char* banco = "218", const char* cnpj = "11222333000181") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, cnpj).at(77, banco).at(95, "18122026").at(395, "000001"),
        Linha(400).at(1, "1").at(60, "00000001236").at(81, "17122026").at(108, "4102").at(112, "16122026")
            .at(120, " NF-1").at(146, "10032027").at(154, "0000000010000").at(175, "1").at(253, "0000000010000")
            .at(395, "000002"),
        Linha(400).at(1, "1").at(60, "00000001247").at(108, "0909").at(175, "6").at(395, "000003"),
        Linha(400).at(1, "2").at(395, "000004"),
        Linha(400).at(1, "1").at(60, "00000009999").at(110, "06").at(395, "000005"),
    }));
}

TEST_F(BS2, Retorno400) {
    const auto linhas = RetornoBS2();
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2) << "only type 1 lines, never the last one";
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    // The line has a blank before NF-1, which the reader must strip.
    EXPECT_EQ(t.SeuNumero.str(), "NF-1");
    EXPECT_EQ(t.Carteira(), "41");
    EXPECT_EQ(t.EspecieDoc, "DS");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "02-Entrada Confirmada");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(t.ValorRecebido, Money("100,00"));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.EspecieDoc, "OUT");
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoBaixaManualConfirmada);
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "09 - desconhecido") << "not an entry confirmed";
    // Code to type and type to code are not inverse here: a line with 09 becomes
    // toRetornoBaixaManualConfirmada, while 09 is also the code given for toRetornoBaixaSimples.
    // The text of a given line therefore has to come from its title, not from its type.
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoBaixaManualConfirmada), "02-Entrada Confirmada");
    EXPECT_EQ(b.Banco().TipoOcorrenciaToCod(toRetornoBaixaSimples), "09");
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoBaixaSimples), "");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 1313),
              "13 - Outros Motivos");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoInstrucaoCancelada, 5),
              "05 - Outros Motivos");

    b.NomeArqRetorno = "r.ret";
    const auto banco = RetornoBS2("237");
    try {
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(banco.begin(), banco.end()));
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do Banco Bs2");
    }
    const auto outro = RetornoBS2("218", "11444777000161");
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end())), EOrviBoleto)
        << "another payee's file";
    // Both refusals must come before any change: the titles of the first read and the payee are
    // still in place.
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");

    TOrviBoleto f;
    // Starts as another bank, so the 218 in the header has to switch it. With LeCedenteRetorno the
    // payee comes from the file, and the CNPJ refused above is accepted.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    // The component reads a whole file: its last line the trailer.
    std::vector<std::string> inteiro = outro;
    inteiro.back() = Linha(400).at(1, "9").at(395, "000005");
    std::istringstream in(Arquivo(inteiro));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBS2);
    EXPECT_EQ(f.ListadeBoletos().Count(), 2);
}

}  // namespace
}  // namespace boleto
