// Vortx (310): its modulo 11 for both digits, the free field and printed
// fields, the file name with its counter, the CNAB 400 registration with the
// bank's checks (another command refused, never a second entry), CNAB 240
// refused, and the reader that checks the payee before anything changes.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/vortx/bancovortx.h"
#include "harness.h"
#include "boleto/tests/digitos_febraban.h"

namespace boleto {
namespace {

using namespace banks_testing;
using boleto::testing::DigitoGeralFebraban;

// Owns a new folder under /tmp for as long as the object lives, so a counter searched for in it
// depends on nothing but the files the test creates. The destructor deletes the folder with its
// contents.
struct PastaTemporaria {
    std::string path;
    PastaTemporaria() {
        // mkdtemp overwrites the six X in its argument with the name it chose, so this has to be a
        // writable array and not a pointer to a literal.
        char modelo[] = "/tmp/vortx_remessa_XXXXXX";
        path = mkdtemp(modelo);
    }
    ~PastaTemporaria() { std::filesystem::remove_all(path); }
};

// gtest builds a new fixture for each test, so a test starts with an empty title list. relogio is
// declared before b, so it is constructed first and destroyed last.
class Vortx : public ::testing::Test {
protected:
    // The two codes are set after Beneficiario so that they replace whatever it filled in. The
    // header shows 310123 padded to twenty digits, and the detail record shows 12345 as 0012345.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoVortx);
        Beneficiario(b);
        b.Cedente().CodigoTransmissao = "310123";
        b.Cedente().CodigoCedente = "12345";
    }
    // Adds a title that passes the bank's checks, with a document number made of digits. The
    // reference returned is the title in the list, so a test can change one property and know that
    // the remittance sees it.
    TOrviTitulo& Novo(const char* nosso, const char* valor = "150,00") {
        TOrviTitulo& t = Titulo(b, "101", "12345", nosso, valor, EncodeDate(2027, 3, 10));
        t.SeuNumero = "SEU-1";
        // The one interest code this layout accepts; RefusedRemittances shows cjTaxaMensal being
        // turned away.
        t.CodigoMoraJuros = cjValorDia;
        return t;
    }
    // Writes the current titles as remittance number 7, which is the 0000007 expected in the
    // header, and returns the whole file as text.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(7, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Vortx, DigitsFreeFieldAndPrintedFields) {
    struct Caso {
        const char* nosso;
        const char* digito;
    };
    // 6: sum 54, remainder 10 gives "0"; 4: remainder 3; 123: remainder 6.
    const Caso casos[] = {{"6", "0"}, {"4", "3"}, {"14", "0"}, {"123", "6"}};
    // The expected digits fit weights of 9, 8, 7 counted from the right: 123 gives 3x9 + 2x8 + 1x7
    // = 50, remainder 6, and 14 gives 4x9 + 1x8 = 44, remainder 0. Remainders 0 and 10 therefore
    // share the digit "0".
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("Vortx ") + c.nosso);
        EXPECT_EQ(barras.substr(0, 4), "3109");
        // The free field is the last 25 of the 44 positions: 4 for the agency, 10 for the account
        // and 11 for the nosso número, which NossoNumero() must already return padded with zeros.
        EXPECT_EQ(barras.substr(19), "1234" "0000123456" + t.NossoNumero());
        EXPECT_EQ(barras.substr(4, 1), DigitoGeralFebraban(barras)) << "the general digit is FEBRABAN's";
    }
    // The layout's own modulo 11 is for the nosso número only: bar codes whose FEBRABAN
    // remainder is 0, 1 or 10 (digit 1) are where the two rules part.
    int partem = 0;
    // Value and due date stay the same here, so the nosso número alone moves the general digit
    // from one bar code to the next.
    for (int n = 1000; n < 1060; ++n) {
        TOrviTitulo& t = Novo(std::to_string(n).c_str());
        const std::string barras = CodigoDeBarras(b, t, "Vortx digito geral " + std::to_string(n));
        ASSERT_EQ(barras.size(), 44u);
        EXPECT_EQ(barras.substr(4, 1), DigitoGeralFebraban(barras)) << barras;
        // The general digit sits in the fifth position and is computed from the other 43, so it is
        // cut out before the layout's modulo 11 runs over the same digits.
        if (DigitoGeralFebraban(barras) != TOrviBancoVortx::Modulo11(barras.substr(0, 4) + barras.substr(5))) ++partem;
    }
    // Without at least one such bar code, the loop above would pass even with the wrong rule in
    // use.
    EXPECT_GT(partem, 0) << "the cases cover where the rules differ";
    // Index 3 is still 123, because the sixty titles of the second loop were appended after the
    // four cases.
    const TOrviTitulo& t = b.ListadeBoletos()[3];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00000000123-6");
    b.Cedente().SetAgencia("0001");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0001/1234-5");
    b.Cedente().SetAgencia("12A4");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), platform::sys::Exception) << "an agency that is not a number";
}

// The next name depends on the files already in the folder, so the test drives the counter by
// creating files. A name joins the prefix, the day as 161226, the account in nine digits, a
// two-digit counter and the extension.
TEST_F(Vortx, FileNameWithItsCounter) {
    PastaTemporaria pasta;
    platform::sys::SetFixedNow(EncodeDate(2026, 12, 16));
    b.DirArqRemessa = pasta.path;
    b.Cedente().SetConta("123456");
    TOrviBancoClass& l = b.Banco().BancoClass();
    const std::string primeiro = pasta.path + "/CVX161226000123456" "01.REM";
    EXPECT_EQ(l.CalcularNomeArquivoRemessa(), primeiro);
    // Creating the file is what uses up counter 01; the next call finds it and moves on to 02.
    std::ofstream(primeiro) << "x";
    EXPECT_EQ(l.CalcularNomeArquivoRemessa(), pasta.path + "/CVX161226000123456" "02.REM");
    // Each extension is counted apart: 01.REM exists, yet the first .TST name still gets 01.
    b.Homologacao = true;
    EXPECT_EQ(l.CalcularNomeArquivoRemessa(), pasta.path + "/CVX161226000123456" "01.TST");
    // Single digits get a leading zero so that the names match the real ones. With 01 to 99 taken,
    // the call has to throw, since a third digit would break the fixed width and an old number
    // would overwrite a file.
    for (int i = 1; i <= 99; ++i)
        std::ofstream(pasta.path + "/CVX161226000123456" + (i < 10 ? "0" : "") + std::to_string(i) + ".TST") << "x";
    EXPECT_THROW(l.CalcularNomeArquivoRemessa(), EOrviBoleto) << "every counter of the day used";
    b.Homologacao = false;
    // The prefix takes the place of CVX and has its own count, so it starts at 01 although CVX
    // files of that day exist.
    b.PrefixArqRemessa = "ABC";
    EXPECT_EQ(l.CalcularNomeArquivoRemessa(), pasta.path + "/ABC161226000123456" "01.REM");
}

// t1 fills the optional fields and t2 leaves most of them out, so both forms of a column are seen.
// Campo takes a column counted from 1 and a length, and the split literals mark where one field
// ends and the next begins.
TEST_F(Vortx, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("123");
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.15;
    t1.ValorDesconto = Money("5,00");
    t1.DataDesconto = EncodeDate(2027, 3, 1);
    t1.Mensagem() = {"PAGAVEL ATE", "O VENCIMENTO"};
    t1.Sacado().Cidade = "São José dos Campos";
    t1.Sacado().UF = "SP";
    t1.Sacado().NomeSacado = "José Ação";
    t1.Instrucao1() = "6";
    // Set on the payee, so it holds for both titles, including t2, which has no nosso número.
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& t2 = Novo("");
    t2.EspecieDoc = "DS";
    t2.Sacado().Pessoa = pJuridica;
    t2.Sacado().CNPJCPF = "12.345.678/0001-95";
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       00000000000000310123");
    EXPECT_EQ(Campo(l[0], 77, 18), "310VORTX          ");
    EXPECT_EQ(Campo(l[0], 95, 23), "191226" + std::string(10, ' ') + "0000007");
    // The fields take 17 + 7 + 5 + 1 + 7 = 37 columns. The last one, the payee's code, starts at
    // column 31, where the return file carries it too.
    EXPECT_EQ(Campo(l[1], 1, 37), "10011222333000181" "0000101" "01234" "5" "0012345");
    // The 2% fine is written as 0200, with two implied decimals, and the nosso número is followed
    // by its digit, 6 for 123.
    EXPECT_EQ(Campo(l[1], 63, 20), "310" "2" "0200" "00000000123" "6");
    EXPECT_EQ(Campo(l[1], 93, 1), "1") << "the bank issues";
    EXPECT_EQ(Campo(l[1], 109, 12), "01" "0000012345");
    EXPECT_EQ(Campo(l[1], 148, 13), "01A191226" "06" "00") << "today's date as the document date";
    // Interest of 0.15 a day becomes 15 centavos in thirteen digits, followed by the discount
    // date.
    EXPECT_EQ(Campo(l[1], 161, 19), "0000000000015" "010327");
    EXPECT_EQ(Campo(l[1], 235, 40), "JOSE ACAO" + std::string(31, ' '));
    EXPECT_EQ(Campo(l[1], 275, 40), "RUA DAS FLORES 10 APTO 2" + std::string(16, ' '));
    EXPECT_EQ(Campo(l[1], 315, 12), "PAGAVEL ATE ");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    // The city loses its accents and is cut to ten characters, "SAO JOSE D", so the state follows
    // with no space between them.
    EXPECT_EQ(Campo(l[1], 335, 60), "SAO JOSE DSP" + std::string(48, ' '));
    EXPECT_EQ(Campo(l[2], 71, 12), std::string(11, '0') + "0") << "a bank-issued title without a number";
    EXPECT_EQ(Campo(l[2], 148, 2), "12");
    EXPECT_EQ(Campo(l[2], 174, 6), "000000");
    EXPECT_EQ(Campo(l[2], 219, 16), "0212345678000195");
    EXPECT_EQ(Campo(l[3], 395, 6), "000004");
    // A difference here would mean that writing a remittance alters the titles or the payee.
    EXPECT_EQ(Gerar(), arquivo) << "writing twice gives the same file";
    ExpectGolden(arquivo, "vortx_remessa400.rem");
}

TEST_F(Vortx, RefusedRemittances) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*muda)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a command the layout cannot write", [](TOrviTitulo& t) { t.OcorrenciaOriginal.Tipo = toRemessaBaixar; },
         "Título 12345, ocorrência: o layout do banco 310 só registra títulos (o comando seria enviado como nova entrada)"},
        {"letters in the document number", [](TOrviTitulo& t) { t.NumeroDocumento = "NF-1"; },
         "Para o banco Vórtx o campo Número documento pode conter apenas números"},
        {"another interest code", [](TOrviTitulo& t) { t.CodigoMoraJuros = cjTaxaMensal; },
         "Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia]."},
        {"a discount without its date",
         [](TOrviTitulo& t) {
             t.ValorDesconto = Money("1,00");
             t.DataDesconto = 0;
         },
         "Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for maior que zero."},
        {"a payer of another kind", [](TOrviTitulo& t) { t.Sacado().Pessoa = pOutras; },
         "Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, pJuridica]."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The title of the previous case must go, or its error would be reported in place of the
        // one under test.
        b.ListadeBoletos().Clear();
        c.muda(Novo("1"));
        b.LayoutRemessa = c400;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(5, out);
            // ADD_FAILURE records the failure and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "written";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        // A refused remittance leaves nothing in the stream, not even the header.
        EXPECT_TRUE(out.str().empty());
    }
    // A valid title is used here, so that the layout is the one reason left for refusing.
    b.ListadeBoletos().Clear();
    Novo("1");
    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB240 não permitido para o layout deste banco.");
    }
}

// Builds a return with a header, three titles and a trailer: occurrence 03 with reasons, the
// unknown 24, and 06 with a payment. The arguments let a test spoil the bank or the account and
// keep the rest valid.
std::vector<std::string> RetornoVortx(const char* banco = "310", const char* conta = "0012345") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA DO ARQUIVO").at(77, banco).at(95, "181226")
            .at(109, "00042").at(395, "000001"),
        Linha(400).at(1, "1").at(22, "101").at(26, "1234").at(31, conta).at(38, "SEU-1").at(71, "00000000123")
            .at(109, "03161226").at(117, "0000012345").at(147, "100327").at(153, "0000000015000")
            .at(319, "1400  AB").at(395, "000002"),
        Linha(400).at(1, "1").at(26, "1234").at(31, conta).at(71, "00000000004").at(109, "24").at(174, "DS")
            .at(319, "14").at(395, "000003"),
        Linha(400).at(1, "1").at(26, "1234").at(31, conta).at(71, "00000000006").at(109, "06")
            .at(254, "0000000015000").at(296, "171226").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST_F(Vortx, Retorno400) {
    const auto linhas = RetornoVortx();
    TOrviBancoClass& l = b.Banco().BancoClass();
    l.LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "without LeCedenteRetorno the payee stays";
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.EspecieDoc, "DM") << "blank reads as DM";
    // Column 319 holds "1400  AB", read in pairs: 14, 00, blank and AB. Two of them are kept.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "00 and blanks are no reason";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0],
              "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA");
    // The empty text keeps its place, so reasons and descriptions still match by index.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "") << "a reason that is not a number has no text";
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toTipoOcorrenciaNenhum);
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "24 - desconhecido");
    EXPECT_EQ(u.EspecieDoc, "DS");
    ASSERT_EQ(u.DescricaoMotivoRejeicaoComando.size(), 1u);
    // The same reason 14 had a specific text under occurrence 03: the text depends on the
    // occurrence as well as on the number.
    EXPECT_EQ(u.DescricaoMotivoRejeicaoComando[0], "14 - Outros Motivos");
    const TOrviTitulo& w = b.ListadeBoletos()[2];
    EXPECT_EQ(w.ValorRecebido, Money("150,00"));
    EXPECT_EQ(w.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada") << "the table's row";
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaSimples), "07-Baixa Simples");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao), "93");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoCobrancaContratual, 42),
              "CONFIRMA RECEBIMENTO DE INSTRUÇÃO - PENDENTE DE ANÁLISE");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(47), toRemessaCedenteSolicitaDispensaJuros);

    // With the payee from the file, through the component.
    TOrviBoleto f;
    // Starts with another bank on purpose; LerRetorno has to change it according to the 310 in the
    // header.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoVortx);
    EXPECT_EQ(f.Cedente().Nome, "PADARIA DO ARQUIVO");
    // The code is stored as it stands in the file, with its leading zeros.
    EXPECT_EQ(f.Cedente().CodigoCedente, "0012345");
    EXPECT_EQ(f.ListadeBoletos()[0].Carteira(), "101");
}

// One title is in the list beforehand, so a count of 1 afterwards proves that the reader neither
// cleared the list nor added to it before refusing.
TEST_F(Vortx, RefusedReturnsLeavePayeeAndTitles) {
    Novo("1");
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another bank", RetornoVortx("077"), "r.retnão é um arquivo de retorno do VORTX"},
        {"another account", RetornoVortx("310", "0099999"),
         "Agencia: 1234 \\ Conta: 0099999 do arquivo não correspondem aos dados do Cedente!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(c.linhas.begin(), c.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    }
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno240(TLinhasRetorno()), platform::sys::Exception);
}

}  // namespace
}  // namespace boleto
