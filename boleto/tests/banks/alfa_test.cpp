// Banco Alfa (025): the nosso-número digit by carteira, the free field and
// printed fields, the CNAB 400 detail and message records on the common
// header and trailer, the base reader with the agency width given back, and
// the occurrence and reason tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/alfa/bancoalfa.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// The agency 1234 and the account 12345-6 expected below are not set here; they come with the
// shared Conta and Beneficiario helpers, so a change to those defaults moves this bank's
// expectations.
class Alfa : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoAlfa);
        Conta c;
        c.codigoCedente = "4567";
        Beneficiario(b, c);
        b.Cedente().Operacao = "OP12";
    }
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "100,00") {
        return Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Every remittance made here also has its records checked at 400 columns, before a test looks
    // at any field. The file number is always 5.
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

TEST_F(Alfa, CheckDigitByCarteiraFreeFieldAndPrintedFields) {
    struct Caso {
        const char* carteira;
        const char* nosso;
        const char* digito;
    };
    // 21 counts "00" in place of the carteira; remainders 0 and 1 give "0".
    const Caso casos[] = {{"21", "1", "9"}, {"21", "6", "0"}, {"09", "1", "1"}, {"09", "2", "0"}, {"09", "7", "0"}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.carteira << "/" << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("Alfa ") + c.carteira + "/" + c.nosso);
        EXPECT_EQ(barras.substr(0, 4), "0259");
        // Free field of 25 places: agency 4, carteira 2, number 10, its digit, account with digit
        // 7 and a closing 0.
        EXPECT_EQ(barras.substr(19), std::string("1234") + c.carteira + "000000000" + c.nosso + c.digito +
                                         "0123456" "0");
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000001-9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234/00123456");
    EXPECT_EQ(b.Banco().BancoClass().GetLocalPagamento(), "Pagável em qualquer Banco, mesmo após o vencimento.");

    // Bank-issued: zeros and "0" everywhere; re-issued keeps the number.
    b.Cedente().ResponEmissao = tbBancoEmite;
    // The eleven zeros are the 10 places of the number plus its digit. Agency, carteira and
    // account are still written.
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t).substr(19), "1234" "21" "00000000000" "0123456" "0");
    b.Cedente().ResponEmissao = tbBancoReemite;
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000001-9");

    // Eleven significant digits do not fit the 10 of the bar code: refused, not cut.
    TOrviTitulo& longo = Novo("09", "12345678901");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(longo), EOrviBoleto);
}

TEST_F(Alfa, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("09", "1", "100,00");
    t1.ValorDescontoAntDia() = Money("0,50");
    t1.ValorMoraJuros = 0.33;
    // The message record starts from the second message: its first text is "Segunda linha" in
    // column 2 and the third follows in column 82. Unlike the Ailos file, this one loses its
    // accents.
    t1.Mensagem() = {"Primeira nao vai", "Segunda linha com acentuação", "Terceira"};
    Avalista(t1);
    t1.OcorrenciaOriginal.Tipo = toRemessaSustarProtestoManterCarteira;
    TOrviTitulo& t2 = Novo("21", "6", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.SeuNumero = "SEU-2";
    t2.Mensagem() = {"Uma linha apenas"};
    t2.EspecieDoc = "CH";
    t2.Aceite = atSim;
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    // The record types in order: header, detail and message record of t1, detail of t2, trailer.
    // With a single message t2 gets no record 2. The empty std::string in front makes the chars
    // join as text; without it they would be added as integers.
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0], "01219");
    EXPECT_EQ(Campo(l[0], 77, 18), "025BANCO ALFA S.A.");
    EXPECT_EQ(Campo(l[0], 101, 17), "        32" "0000005");
    EXPECT_EQ(Campo(l[1], 21, 17), "0" "009" "01234" "0012345" "6");
    EXPECT_EQ(Campo(l[1], 63, 30), "025" "00000" "00000000001" "1" "0000000050");
    // Ends with the one-day discount of 0,50, written as 50 in 10 places after the bank, the
    // number and its digit.
    EXPECT_EQ(Campo(l[1], 93, 18), "2 OP12          19");
    EXPECT_EQ(Campo(l[1], 148, 3), "01N");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    EXPECT_EQ(Campo(l[1], 335, 15), "012345678000195");
    EXPECT_EQ(Campo(l[1], 352, 21), "DISTRIBUIDORA SOL S/A");
    EXPECT_EQ(Campo(l[2], 1, 30), "2SEGUNDA LINHA COM ACENTUACAO ");
    EXPECT_EQ(Campo(l[2], 82, 8), "TERCEIRA");
    // The message record repeats the carteira, agency, account, number and digit of its detail,
    // which ties it to the title, and takes the next sequence number.
    EXPECT_EQ(Campo(l[2], 367, 34), "009" "01234" "0012345" "6" "00000000001" "1" "000003");
    EXPECT_EQ(Campo(l[3], 21, 4), "0021");
    // SeuNumero goes into column 38 and NumeroDocumento into column 111, so t2 gives them
    // different values to show a swap.
    EXPECT_EQ(Campo(l[3], 38, 5), "SEU-2");
    EXPECT_EQ(Campo(l[3], 71, 12), "00000000006" "0");
    EXPECT_EQ(Campo(l[3], 109, 12), "01NF-2      ");
    EXPECT_EQ(Campo(l[3], 148, 3), "05A");
    ExpectGolden(arquivo, "alfa_remessa400.rem");
    EXPECT_EQ(t1.Mensagem().size(), 3u);
}

TEST_F(Alfa, RefusesWhatHasNoPlace) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a single field of a title that is otherwise good.
        void (*estragar)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no due date", [](TOrviTitulo& t) { t.SetVencimento(0); }, "Título NF-1, vencimento: data não informada"},
        {"no document date", [](TOrviTitulo& t) { t.DataDocumento = 0; },
         "Título NF-1, data de emissão: data não informada"},
        {"CEP of 9 digits", [](TOrviTitulo& t) { t.Sacado().CEP = "590000001"; },
         "Título NF-1, CEP do pagador: o valor \"590000001\" não cabe em 8 posições"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is emptied for each case, or the title spoiled by the case before would be
        // refused first and give the wrong message.
        b.ListadeBoletos().Clear();
        c.estragar(Novo("09", "3"));
        try {
            Gerar();
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

// The bank and the agency are parameters so that each can be made wrong alone. Of the two details,
// the first has code 77, which the tables do not know, and the second has 32, which they do.
std::vector<std::string> RetornoAlfa(const char* banco = "025", const char* agencia = "1234") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(47, "PADARIA ESTRELA LTDA")
            .at(77, banco).at(95, "181226").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(26, agencia).at(30, "0012345")
            .at(71, "00000000001").at(109, "77161226").at(147, "100327").at(153, "0000000010000").at(395, "000002"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(71, "00000000002").at(109, "32161226")
            .at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(Alfa, RetornoThroughTheBaseReaderGivesTheAgencyWidthBack) {
    // This title is there to be replaced: after the read the list holds the file's two titles and
    // starts with number 1, not 9.
    Novo("09", "9");
    EXPECT_EQ(b.Banco().TamanhoAgencia(), 5);
    const auto linhas = RetornoAlfa();
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.Banco().TamanhoAgencia(), 5) << "after a read";
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000001");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    // An unknown code is described by its number. A description looked up from the type would be
    // wrong, as the next line shows: the type for other occurrences gives the text of code 02.
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "77 - desconhecido") << "not an entry confirmed";
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(b.ListadeBoletos()[1].OcorrenciaOriginal.Descricao(), "32-Instrução Rejeitada");

    // A refused file: the width comes back too, and the titles stay.
    b.NomeArqRetorno = "r.ret";
    // One file is from bank 237 and the other has an agency other than the payee's 1234. Both must
    // fail without losing the width or the two titles read above.
    for (const auto& ruim : {RetornoAlfa("237"), RetornoAlfa("025", "9999")}) {
        EXPECT_THROW(b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(ruim.begin(), ruim.end())), EOrviBoleto);
        EXPECT_EQ(b.Banco().TamanhoAgencia(), 5) << "after a refused read";
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
    const auto banco = RetornoAlfa("237");
    try {
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(banco.begin(), banco.end()));
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do BANCO ALFA S.A.");
    }

    // Bank 25 in a file chooses Alfa.
    TOrviBoleto f;
    f.Banco().SetTipoCobranca(cobBradesco);
    // With the payee read from the file, the 025 in the header replaces the Bradesco chosen
    // before. Without this flag the caller's own bank and payee stand.
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoAlfa);
    EXPECT_EQ(f.Banco().TamanhoAgencia(), 5);
}

TEST_F(Alfa, OccurrenceCommandAndReasonTables) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaAlterarOutrosDados), "31");
    // A type without a command of its own is sent as 01, and in the other direction an unknown
    // code such as 3 reads as registration.
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), "01");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(18), toRemessaSustarProtestoBaixarTitulo);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoCancelamentoDadosRateio), "69");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloEmSer), "11-Em Ser – Arquivo de títulos pendentes");
    // The same reason number has a different text for each occurrence, as 7 does here and on the
    // next line, so the type must always go along with it. Reason 0 has an entry too and does not
    // mean "no reason".
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 7), "07- Agencia\\Conta\\Digito invalidos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 7), "07– Agência/conta/Digito - |Inválido");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 15),
              "15-Caracteristicas de Cobranca Imcompativeis");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoInstAgencia, 0),
              "00- Baixado conforme instrucoes na agencia");
    // A reason outside the table keeps its number, in two digits, before the general text, so 1 is
    // shown as 01.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 99), "99 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), "01 - Outros Motivos");
}

}  // namespace
}  // namespace boleto
