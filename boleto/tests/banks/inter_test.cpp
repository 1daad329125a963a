// Banco Inter (077): the carteira-112 and other regimes (titles and widths
// never changed), bar code, the CNAB 400 remittance with record 3 and its
// counting trailer, the file name in a temporary folder, refused commands
// and CNAB 240, the return reader and the shared tables.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <platform/sys/paths.h>

#include "boleto/banks/inter/bancointer.h"
#include "boleto/banks/inter/intercomum.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// GoogleTest builds a new fixture for each test, so titles, layout and file names set in one test
// do not reach the next. The clock is declared before the component, so it is built first and
// destroyed last; the remittance header carries a date, which must repeat on every run for the
// golden file to match.
class Inter : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoInter);
        Beneficiario(b);
        // Seven digits fill their slot in the free field exactly: 4 + 3 + 7 + 10 + 1 = 25 for
        // carteira 109, and 4 + 3 + 7 + 11 = 25 for 112.
        b.Cedente().CodigoCedente = "7654321";
    }
    // Clears the e-mail so that a plain title gives one record; a test that wants record 3 sets an
    // e-mail or a guarantor. Tests go on using the returned reference after adding more titles, so
    // adding one must not move the earlier ones.
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "1000,00") {
        TOrviTitulo& t = Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
        t.Sacado().Email.clear();
        return t;
    }
    // Forces CNAB 400 on every call, so a test of another layout has to call GerarRemessaStream
    // itself. The record check runs here, before a test looks at single fields.
    std::string Gerar(int numero = 15) {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Inter, TwoRegimesOfNossoNumero) {
    TOrviTitulo& t109 = Novo("109", "1");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t109), "3");
    // The number 1 is padded to 10 digits and the computed digit 3 is appended. For 112 no digit
    // is added: the last of its 11 digits is printed after the dash, so 00000000017 becomes
    // 0000000001-7.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t109), "12345/109/0000000001-3");
    const std::string barras109 = CodigoDeBarras(b, t109, "Inter 109/1");
    EXPECT_EQ(barras109.substr(0, 4), "0779");
    // The free field starts at offset 19 and holds 25 digits. Carteira 109 ends with 10 digits and
    // a check digit, while 112 ends with its 11 digits as given.
    EXPECT_EQ(barras109.substr(19), "1234" "109" "7654321" "0000000001" "3");

    TOrviTitulo& t112 = Novo("112", "00000000017");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t112), "12345/112/0000000001-7");
    EXPECT_EQ(CodigoDeBarras(b, t112, "Inter 112/00000000017").substr(19), "1234" "112" "7654321" "00000000017");
    // The width is answered per carteira, not kept: 109 after 112 still has 10.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t109), "12345/109/0000000001-3");
    // Asked without a title, the layout answers the wider of the two widths, although 109 takes
    // 10.
    EXPECT_EQ(b.Banco().BancoClass().TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(b.Banco().BancoClass().GetLocalPagamento(), "Pagavel em qualquer banco até o vencimento.");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t109), "12345/000012345");

    // A number of zeros counts as not informed, so the title can be created but its bar code is
    // refused.
    TOrviTitulo& sem = Novo("112", "0");
    try {
        b.Banco().MontarCodigoBarras(sem);
        ADD_FAILURE() << "a bar code without nosso número";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Banco INTER Nosso Número não Informado");
    }
    // The refusal comes while the title is being built, before any bar code or file is asked for.
    EXPECT_THROW(Novo("109", "12345678901"), EOrviBoleto) << "11 digits in a carteira of 10";
}

// Two titles take opposite branches: rate against amount for fine and interest, 30 days against
// 45, e-mail against guarantor. Single fields are checked first, so a failure names its position
// before the whole file is compared.
TEST_F(Inter, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("112", "00000000017");
    t1.CodigoMoraJuros = cjTaxaMensal;
    t1.ValorMoraJuros = 2.5;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.DataLimitePagto() = EncodeDate(2027, 4, 9);  // 30 days
    t1.Mensagem() = {"Nao receber apos", "o dia 30"};
    t1.Sacado().Email = "maria@example.com";
    TOrviTitulo& t2 = Novo("109", "1", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.CodigoMoraJuros = cjValorDia;
    t2.ValorMoraJuros = 0.33;
    t2.PercentualMulta = 5;
    // Turns the 5 above from a percentage into an amount, so it is written as 500 cents in the
    // 13-digit value and the rate stays 0000.
    t2.MultaValorFixo = true;
    t2.DataLimitePagto() = EncodeDate(2027, 4, 24);  // 45 days
    t2.TipoDesconto = tdPercentualAteDataInformada;
    t2.ValorDesconto = Money("1,00");
    t2.DataDesconto = EncodeDate(2027, 3, 1);
    Avalista(t2);
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    // The empty string in front makes this a concatenation; without it the characters would be
    // added as integers. The second title gets its record 3 from the guarantor alone, since its
    // e-mail is empty.
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0] + l[5][0], "013139");
    EXPECT_EQ(Campo(l[0], 77, 24), "077INTER          191226");
    EXPECT_EQ(Campo(l[0], 111, 7), "0000015");
    EXPECT_EQ(Campo(l[1], 21, 17), "112" "0001" "0000123456");
    // The 2% fine fills the rate as 0200 and leaves the amount at zero. The last 11 zeros are the
    // nosso número: for 112 the title's own number is not sent.
    EXPECT_EQ(Campo(l[1], 66, 35), "2" "0000000000000" "0200" "110327" "00000000000");
    EXPECT_EQ(Campo(l[1], 109, 2), "01");
    EXPECT_EQ(Campo(l[1], 140, 2), "30");
    EXPECT_EQ(Campo(l[1], 148, 3), "01N");
    EXPECT_EQ(Campo(l[1], 160, 24), "2" "0000000000000" "0250" "110327");
    EXPECT_EQ(Campo(l[1], 277, 40), "RUA DAS FLORES 10 APTO 2 CENTRO NATAL RN");
    EXPECT_EQ(Campo(l[1], 325, 26), "NAO RECEBER APOS O DIA 30 ");
    EXPECT_EQ(Campo(l[2], 1, 18), "3MARIA@EXAMPLE.COM");
    // With no guarantor, positions 52 to 394 are blank, right up to the sequence number at 395.
    EXPECT_EQ(Campo(l[2], 52, 343), std::string(343, ' '));
    // The test gives this title no fine date, and the field shows 11 March, the day after the due
    // date. Carteira 109 sends its number and digit where 112 sends zeros.
    EXPECT_EQ(Campo(l[3], 66, 35), "1" "0000000000500" "0000" "110327" "0000000001" "3");
    EXPECT_EQ(Campo(l[3], 140, 2), "00") << "45 days";
    EXPECT_EQ(Campo(l[3], 160, 18), "1" "0000000000033" "0000");
    EXPECT_EQ(Campo(l[3], 184, 24), "4" "0000000000100" "0000" "010327");
    EXPECT_EQ(Campo(l[4], 62, 16), "0212345678000195");
    // 39 blanks and 21 letters make the 60 positions, so the name starts at 117.
    EXPECT_EQ(Campo(l[4], 78, 60), std::string(39, ' ') + "DISTRIBUIDORA SOL S/A");
    // Counts the records between header and trailer, not the titles: 1, 3, 1, 3 give 4. The
    // sequence number below counts header and trailer too, hence 6.
    EXPECT_EQ(Campo(l[5], 1, 7), "9000004");
    EXPECT_EQ(Campo(l[5], 395, 6), "000006");
    ExpectGolden(arquivo, "inter_remessa400.rem");
    EXPECT_EQ(t1.NossoNumero(), "00000000017") << "carteira 112: the title keeps its number";

    // Without this the earlier titles would be written again. One title without record 3 then
    // gives a count of 1 and a sequence of 3.
    b.ListadeBoletos().Clear();
    Novo("109", "2");
    const auto um = Linhas(Gerar());
    EXPECT_EQ(Campo(um[2], 1, 7), "9000001");
    EXPECT_EQ(Campo(um[2], 395, 6), "000003");
}

TEST_F(Inter, FileNameInAFolder) {
    platform::sys::TempFolder pasta("inter");
    b.DirArqRemessa = pasta.Path();
    Novo("109", "1");
    const std::string path = b.GerarRemessa(15);
    // The expected name has 21 characters, with the remittance number padded to 7 digits.
    EXPECT_EQ(path.substr(path.size() - 21), "CI400_001_0000015.rem");
    EXPECT_TRUE(platform::sys::FileExists(path));
    EXPECT_EQ(b.NomeArqRemessa, "CI400_001_0000015.rem");
    try {
        b.GerarRemessa(15);
        ADD_FAILURE() << "a remittance already made was overwritten";
    } catch (const EOrviBoleto& e) {
        EXPECT_EQ(std::string(e.what()), "O arquivo de remessa já existe: " + path);
    }
    // The name kept from the first call must not be reused: number 16 has to give another path.
    EXPECT_NE(b.GerarRemessa(16), path);
}

TEST_F(Inter, RefusesCommandsAndCnab240) {
    TOrviTitulo& t = Novo("109", "1");
    const TOrviTipoOcorrencia comandos[] = {toRemessaBaixar, toRemessaAlterarVencimento, toRemessaProtestar};
    // The same title is tried with one command after another; each must be refused before anything
    // is returned.
    for (TOrviTipoOcorrencia c : comandos) {
        t.OcorrenciaOriginal.Tipo = c;
        try {
            Gerar();
            ADD_FAILURE() << "a command sent as an entry";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), "Título NF-1, ocorrência: o layout do banco 077 só registra títulos (o comando "
                                   "seria enviado como nova entrada)");
        }
    }
    // Back to a plain entry, so that the refusal below can come only from the layout.
    t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno240(TLinhasRetorno()), platform::sys::Exception);
}

// The defaults describe a file the reader accepts, so a test spoils one value at a time. Position
// 87 packs three fields: 11203161226 is carteira 112, occurrence 03 and 16/12/26.
std::vector<std::string> RetornoInter(const char* banco = "077", const char* conta = "0000123456") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA ESTRELA LTDA").at(77, banco).at(95, "181226")
            .at(395, "000001"),
        Linha(400).at(1, "1").at(21, "112").at(24, "1234").at(28, conta).at(38, "SEU-1").at(71, "00000000017")
            .at(87, "11203161226").at(98, "NF-1").at(119, "100327").at(125, "0000000100000")
            .at(182, "MARIA DA CONCEICAO").at(227, "52998224725").at(241, "CEP INVALIDO").at(395, "000002"),
        Linha(400).at(1, "1").at(24, "1234").at(28, conta).at(71, "0000000001").at(87, "10906161226")
            .at(160, "0000000100000").at(173, "171226").at(241, "NAO E MOTIVO").at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(Inter, Retorno400) {
    const auto linhas = RetornoInter();
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000017");
    EXPECT_EQ(t.Carteira(), "112");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    // Position 241 counts as a reason on the rejected entry only; the paid title has text there
    // too and must get none.
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "CEP INVALIDO");
    EXPECT_EQ(t.Sacado().CNPJCPF, "52998224725");
    EXPECT_EQ(t.EspecieDoc, "DM");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.NossoNumero(), "0000000001") << "10 digits for a carteira other than 112";
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(u.DescricaoMotivoRejeicaoComando.size(), 0u);
    EXPECT_EQ(u.ValorRecebido, Money("1000,00"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 17));
    // The header has the same name in capitals, so an overwrite would show here.
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is not changed";

    // Another account in the file: refused, nothing changed.
    const auto outra = RetornoInter("077", "0000999996");
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(outra.begin(), outra.end())), EOrviBoleto);
    // The count is still 2, so the account is checked before any title is added.
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    b.NomeArqRetorno = "r.ret";
    const auto banco = RetornoInter("237");
    try {
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(banco.begin(), banco.end()));
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do INTER");
    }

    TOrviBoleto f;
    // Starts on another bank on purpose: LerRetorno picks the bank from the file, whereas
    // LerRetorno400 refuses a file that is not its own.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoInter);
    EXPECT_EQ(f.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(f.ListadeBoletos().Count(), 2);
}

TEST_F(Inter, SharedTables) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao), "93");
    // Codes are not unique: 07 is also the number in the text of toRetornoBaixaSimples, so a code
    // cannot be turned back into one type for certain.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), "07");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoAlteracaoUsoCedente), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaSimples), "07-Baixa Simples");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloEmSer), "");
    EXPECT_EQ(l.CodOcorrenciaToTipo(9), toTipoOcorrenciaNenhum);
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoCancelada, 1156), "NÃO PROTESTAR");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 11), "CEP -CEP NÃO NUMÉRICO");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 11), "CEP -CEP NÃO NUMÉRICO");
    // An unknown reason falls back to its first two digits, so 1234 gives 12; a short code is
    // padded, so 1 gives 01.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoCancelada, 1234), "12 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), "01 - Outros Motivos");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(47), toRemessaCedenteSolicitaDispensaJuros);
}

}  // namespace
}  // namespace boleto
