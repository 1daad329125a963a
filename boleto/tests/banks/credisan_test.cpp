// Credisan (089): the remainder digit with "X", the free field, file names
// under the remittance folder, the CNAB 400 remittance with its charge
// checks and fixed rate text, the reader, and CNAB 240 refused.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/credisan/bancocredisan.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
namespace fs = std::filesystem;

// Drives the bank's layout through one TOrviBoleto: SetUp selects the bank and the payee, Novo
// adds titles whose charge codes the layout accepts, and Gerar turns the list into text that the
// tests cut up by column. The titles and the layout setting live in b, so an added title, a Clear
// or a changed property alters what a later call in the same test yields. GoogleTest builds a new
// fixture for each test, so nothing carries over between them. The derived fixture further down
// feeds return files through the same b.
class Credisan : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoCredisan);
        Conta c;
        c.convenio = "4321";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "3";
    }
    // Starts from a percentage fine and a monthly interest rate, the combination the CNAB 400
    // writer accepts; RefusedChargesAndCnab240 spoils one of these settings at a time. The
    // reference belongs to the list in b, so take a new one after Clear.
    TOrviTitulo& Novo(const char* documento, const char* nosso) {
        TOrviTitulo& t = Titulo(b, "1", documento, nosso, "150,00", EncodeDate(2027, 1, 15));
        t.CodigoMulta = cmPercentual;
        t.CodigoMoraJuros = cjTaxaMensal;
        return t;
    }
    std::string Gerar(TOrviLayoutRemessa layout = c400) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(42, out);
        return out.str();
    }
    // Declared before b, so the clock is already fixed when the boleto object is built and is
    // released after it. The expected dates, 191226 in the header and 19122026 in the file name,
    // depend on it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Credisan, DigitFreeFieldAndPrintedFields) {
    bool x = false, zero = false;
    // Looks for one number with remainder 10 and one with remainder 0 instead of hard-coding them.
    // The bound of 200 ends the search, and the check after the loop fails if either case never
    // came up.
    for (int n = 1; n < 200 && !(x && zero); ++n) {
        TOrviTitulo& t = Novo("NF-X", std::to_string(n).c_str());
        const std::string d = b.Banco().BancoClass().CalcularDigitoVerificador(t);
        // Read straight after the digit is calculated, because it is the remainder that
        // calculation left behind.
        const int r = b.Banco().BancoClass().Modulo().ModuloFinal();
        if (r == 10) {
            EXPECT_EQ(d, "X");
            x = true;
        }
        if (r == 0) {
            EXPECT_EQ(d, "0");
            zero = true;
        }
    }
    EXPECT_TRUE(x && zero);
    // The search added a title on each pass; they go before the fields of a single known title are
    // checked.
    b.ListadeBoletos().Clear();
    TOrviTitulo& t = Novo("NF-1", "101");
    // 1 + 4 + 2 + 7 + 8 + 3 = 25 digits, the free part of a 44-digit bar code. Modalidade "3" is
    // padded to 03 and number 101 to eight digits, while the printed field below shows it with
    // seven.
    EXPECT_EQ(b.Banco().BancoClass().DefineCampoLivreCodigoBarras(t), "1" "1234" "03" "0012345" "00000101" "001");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t),
              "01 / 0000101-" + b.Banco().BancoClass().CalcularDigitoVerificador(t));
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/12345-6");
    const std::string barras = CodigoDeBarras(b, t, "Credisan 101");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 3), "089");
}

TEST_F(Credisan, FileNamesUnderTheRemittanceFolder) {
    // The process id keeps test processes running at the same time out of each other's folder, and
    // the removal below clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("mv_credisan_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    b.DirArqRemessa = dir.string();
    b.NumeroArquivo = 7;
    auto& layout = dynamic_cast<TOrviBancoCredisan&>(b.Banco().BancoClass());
    const std::string primeiro = layout.CalcularNomeArquivoRemessa();
    EXPECT_EQ(primeiro, (dir / "000012345619122026.REM").string());
    EXPECT_EQ(layout.NumeroRemessa(), 7);
    // The temporary stream closes at the end of this statement, so the file is on disk when the
    // name is asked for again. That existing file is what makes the second name end in 01.
    std::ofstream(primeiro) << "x";
    EXPECT_EQ(layout.CalcularNomeArquivoRemessa(), (dir / "00001234561912202601.REM").string());
    // Reached even when a name differs, since EXPECT, unlike ASSERT, does not leave the test.
    fs::remove_all(dir);
}

TEST_F(Credisan, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "101");
    t1.ValorMoraJuros = 1.5;
    t1.PercentualMulta = 2;
    t1.SetDiasDeProtesto(5);
    Avalista(t1);
    // Replaces the helper's name with one too long for its column, so that the cut is tested.
    t1.Sacado().SacadoAvalista.NomeAvalista = "Distribuidora Sol Nascente S/A";
    TOrviTitulo& t2 = Novo("NF-2", "102");
    t2.Mensagem() = {"Nao receber apos o vencimento"};
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    // The literal is split after \xC7 because the A that follows is itself a hexadecimal digit and
    // would be taken into the escape.
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRAN\xC7" "A       12345000123456004321");  // Windows-1252
    EXPECT_EQ(Campo(l[0], 77, 31), "089CREDISANCED    191226" "0000042");
    const std::string& d = l[1];
    // t1 is still used after t2 was added, so the list must not move its titles when it grows.
    EXPECT_EQ(Campo(d, 63, 12), "00000000101" + b.Banco().BancoClass().CalcularDigitoVerificador(t1));
    EXPECT_EQ(Campo(d, 82, 4), "A109");
    EXPECT_EQ(Campo(d, 148, 3), "01N");
    // Four decimals without a separator: 1.5 becomes 015000 and 2 becomes 020000.
    EXPECT_EQ(Campo(d, 161, 12), "015000" "020000");  // fixed: never the machine's decimal separator
    EXPECT_EQ(Campo(d, 327, 8), "59000000");
    // The name is cut to 21 characters, and the formatted CNPJ after it ends where the 40 columns
    // do, at 391. The five protest days follow at 392-393.
    EXPECT_EQ(Campo(d, 352, 42), "Distribuidora Sol Nas CNPJ12.345.678/000" "05");
    // Without a guarantor the same 40 columns carry the message, padded with blanks.
    EXPECT_EQ(Campo(l[2], 352, 40), "Nao receber apos o vencimento           ");
    ExpectGolden(arquivo, "credisan_remessa400.rem");
    // The bank issues: no number, carteira code 112.
    b.Cedente().ResponEmissao = tbBancoEmite;
    const auto l2 = Linhas(Gerar());
    EXPECT_EQ(Campo(l2[1], 63, 12), "00000000000 ");
    EXPECT_EQ(Campo(l2[1], 83, 3), "112");
}

TEST_F(Credisan, RefusedChargesAndCnab240) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*estragar)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"daily interest", [](TOrviTitulo& t) { t.CodigoMoraJuros = cjValorDia; }, "Permitido somente Taxa Juros Mensal"},
        {"fixed fine code", [](TOrviTitulo& t) { t.CodigoMulta = cmValorFixo; },
         "Permitido somente Taxa (Percentual) Multa Mensal"},
        {"fine as an amount", [](TOrviTitulo& t) { t.MultaValorFixo = true; }, "Permitido somente Taxa Multa Mensal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, the title spoiled in the previous case would still be in the list and
        // could raise its own message first.
        b.ListadeBoletos().Clear();
        c.estragar(Novo("NF-1", "101"));
        b.LayoutRemessa = c400;
        // Gerar would lose the stream when the exception passes through it; here it outlives the
        // call, so the test can show that nothing was written before the refusal.
        std::ostringstream out;
        try {
            b.GerarRemessaStream(42, out);
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_TRUE(out.str().empty());
    }
    b.ListadeBoletos().Clear();
    // An acceptable title, so the refusal can come from the layout alone.
    Novo("NF-1", "101");
    try {
        Gerar(c240);
        ADD_FAILURE() << "written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
    TLinhasRetorno vazio;
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno240(vazio), EOrviBoleto);
}

class CredisanRetorno : public Credisan {
protected:
    // Columns count from 1. The "1" line is a payment of 150,00 with 148,00 at 254, and the "7"
    // line is a rejection with reason 17 at 81.
    std::vector<std::string> Fixture() {
        return {
            Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "12345000123456004321").at(47, "CREDISANCED")
                .at(77, "089").at(95, "181226").at(101, "0000042").at(395, "000001"),
            Linha(400).at(1, "1").at(38, "NF-1").at(63, "00000001013").at(107, "01").at(109, "06181226")
                .at(117, "NF-1").at(147, "150127").at(153, "0000000015000").at(176, "201226")
                .at(254, "0000000014800").at(395, "000002"),
            Linha(400).at(1, "7").at(63, "00000001020").at(81, "17").at(107, "01").at(109, "03181226")
                .at(395, "000003"),
            Linha(400).at(1, "9").at(395, "000004"),
        };
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "credisan.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(CredisanRetorno, Reads400) {
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000001013");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.CodigoLiquidacao, "06");
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(t.ValorRecebido, Money("148,00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 20));
    const TOrviTitulo& sete = b.ListadeBoletos()[1];  // a "7" line is a detail too
    EXPECT_EQ(sete.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    ASSERT_EQ(sete.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(sete.MotivoRejeicaoComando[0], "17");
    // The number read has 11 digits against a maximum of 7, so the reader must leave the maximum
    // as it was or later titles would be padded differently.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 7);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    // With the flag on, the last digit is left off: 00000001013 is read as 0000000101.
    b.LerNossoNumeroCompleto = true;
    Ler(Fixture());
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "0000000101");
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 7);
    // Comes last because it lets the file overwrite the payee; the convênio then keeps the zeros
    // of its six columns.
    b.LeCedenteRetorno = true;
    Ler(Fixture());
    EXPECT_EQ(b.Cedente().Nome, "CREDISANCED");
    EXPECT_EQ(b.Cedente().Convenio, "004321");
}

TEST_F(CredisanRetorno, AnotherAccountIsRefused) {
    Ler(Fixture());
    std::vector<std::string> outra = Fixture();
    // replace counts from 0, so index 31 is column 32. The message shows the account without its
    // leading zeros.
    outra[0].replace(31, 8, "00099999");  // 32-39
    try {
        Ler(outra);
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Agencia: 1234 \\ Conta: 99999 do arquivo não correspondem aos dados do Cedente!");
    }
    // The refused file leaves the two titles of the first read in place.
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 7);
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoBaixado), "");
    EXPECT_EQ(b.Banco().BancoClass().CodOcorrenciaToTipo(99), toTipoOcorrenciaNenhum);
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToDescricao(toRetornoEntradaEmCartorio),
              "23-Encaminhamento para protesto");
}

}  // namespace
}  // namespace boleto
