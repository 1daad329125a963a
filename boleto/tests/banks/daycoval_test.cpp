// Banco Daycoval: nosso-número digit, bar code, printed fields, file name,
// the CNAB 400 remittance in its variants with message and NF-e records, the
// return with alphanumeric motives and the code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/daycoval/bancodaycoval.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// Each test gets a new TOrviBoleto set to Daycoval with one payee, then adds titles through Novo
// or reads them from a return through Ler. Titles stay in b until a read replaces them, so
// Gerar400 can write the same ones again under another version. Flags set on b, such as
// LerNossoNumeroCompleto, last until the test ends, so the order of steps inside a test matters.
class Daycoval : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobDaycoval);
        Conta c;
        c.conta = "1234567";
        c.codigoCedente = "12340000000987654";
        Beneficiario(b, c);
        // Seven digits, as the free field needs: 4 of agency, 3 of carteira, these 7, 10 of number
        // and 1 check digit make its 25.
        b.Cedente().Operacao = "7654321";
    }
    TOrviBancoClass& Layout() { return b.Banco().BancoClass(); }
    TOrviTitulo& Novo(const char* carteira, const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, carteira, documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar400(int versao) {
        b.Banco().SetLayoutVersaoLote(versao);
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(1, out);
        return out.str();
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.LayoutRemessa = c400;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    // Declared before b, so the clock is fixed before the component is built and released only
    // after it is gone.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Daycoval, CheckDigitPrintedFieldsBarCodeAndFileName) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoDaycoval");
    TOrviTitulo& t = Novo("116", "NF-1", "123", "150,00");
    // Carteira 116 leaves the agency out. Weights 2 and 1 from the right, with the digits of each
    // product added, give 6+2+2 for 123 and 3+1+2 for 116: 16, so the digit is 4.
    EXPECT_EQ(Layout().MontarCampoCalculoDigito(t), "116" "0000000123");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "4");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "116/0000000123-4");
    TOrviTitulo& u = Novo("200", "NF-2", "123", "1,00");
    // With the agency the same weights give 10 for 123, 4 for 200 and 14 for 1234: 28, so the
    // digit is 2.
    EXPECT_EQ(Layout().MontarCampoCalculoDigito(u), "1234" "200" "0000000123") << "the agency first";
    EXPECT_EQ(Layout().CalcularDigitoVerificador(u), "2");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/1234567-6");
    EXPECT_EQ(Layout().GetLocalPagamento(), "Pagavel em toda rede bancaria");
    const std::string barras = CodigoDeBarras(b, t, "Daycoval 116");
    // 707 is the bank and 9 the currency. The free field starts at index 19, after bank (3),
    // currency (1), check digit (1), due-date factor (4) and amount (10).
    EXPECT_EQ(barras.substr(0, 4), "7079");
    EXPECT_EQ(barras.substr(19), "1234" "116" "7654321" "0000000123" "4");
    b.Cedente().Operacao = "123";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), platform::sys::Exception) << "a short operation code";
    b.DirArqRemessa = "/tmp/mv_daycoval_nome";
    // The 1912 in the name is the day and month of the fixed clock, so the expected name depends
    // on relogio.
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(), "/tmp/mv_daycoval_nome/2HQ1912" "1.txt");
}

TEST_F(Daycoval, Remessa400Variants) {
    TOrviTitulo& t1 = Novo("116", "NF-1", "1234567890", "150,00");
    t1.EspecieDoc = "dm";
    // Five lines for a record that holds four: 69 columns each, the fourth at 210, so the first
    // starts at 3. The fifth must be dropped without an error.
    t1.Mensagem() = {"um", "dois", "tres", "quatro", "cinco"};
    for (int i = 1; i <= 4; ++i) {
        TOrviDadosNFe& n = t1.ListaDadosNFe().Emplace();
        n.NumNFe = std::to_string(i);
        n.ValorNFe = Money("10,00");
        n.EmissaoNFe = EncodeDate(2026, 11, i);
        n.ChaveNFe = "35" + std::to_string(i);
    }
    // The empty document number also empties SeuNumero inside Titulo, so SeuNumero has to be set
    // again below for the fallback to have something to use.
    TOrviTitulo& t2 = Novo("116", "", "5", "20,00");
    t2.EspecieDoc = "NP";
    t2.SeuNumero = "NF-2";
    t2.OcorrenciaOriginal.Tipo = toRemessaSustarProtesto;
    const std::string arquivo = Gerar400(4);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 9u) << "header, detail, message, four NF-e, detail, trailer";
    // The expected sequence is five zeros and one digit, which works for up to nine records; a
    // longer file needs real padding here.
    for (std::size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(Campo(l[i], 395, 6), std::string("00000") + std::to_string(i + 1)) << i;
    EXPECT_EQ(Campo(l[0], 27, 20), "12340000000987654   ");
    EXPECT_EQ(Campo(l[0], 77, 18), "707BANCO DAYCOVAL ");
    // Version 4 writes the last eight digits of 1234567890 at 63 and again at 76, with five zeros
    // between them.
    EXPECT_EQ(Campo(l[1], 63, 21), "34567890" "00000" "34567890");
    EXPECT_EQ(Campo(l[1], 108, 3), "4" "01") << "version 4 at 108";
    EXPECT_EQ(Campo(l[1], 148, 3), "01N") << "dm in any case is 01";
    EXPECT_EQ(Campo(l[2], 1, 2), "20");
    // The text comes out in upper case and padded to its 69 columns.
    EXPECT_EQ(Campo(l[2], 210, 69), BlankRight("QUATRO", 69)) << "only four lines";
    // One record per invoice: none is lost.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Campo(l[3 + static_cast<std::size_t>(i)], 1, 37),
                  "4" + BlankRight(std::to_string(i + 1), 15) + "0000000001000" "0" + std::to_string(i + 1) + "112026")
            << i;
    // Index 7 is the second title: header, detail, message and four invoices take 0 to 6.
    EXPECT_EQ(Campo(l[7], 111, 10), "NF-2      ") << "the payer's number when the document has none";
    EXPECT_EQ(Campo(l[7], 109, 2), "18");
    EXPECT_EQ(Campo(l[7], 148, 2), "NP");
    ExpectGolden(arquivo, "daycoval_remessa400.rem");

    // Version 0 is written as 6. Outside version 4 the 13 columns from 71, which held the zeros
    // and the repeated number above, must be blank. The titles are the ones already in b.
    const std::pair<int, const char*> variantes[] = {{3, "3"}, {6, "6"}, {0, "6"}};
    for (const auto& [versao, codigo] : variantes) {
        const auto v = Linhas(Gerar400(versao));
        EXPECT_EQ(Campo(v[1], 108, 1), codigo) << versao;
        EXPECT_EQ(Campo(v[1], 71, 13), std::string(13, ' ')) << versao;
    }
    // The kind has two columns, 148 and 149. NP passed through unchanged, but three letters must
    // stop the file instead of being cut.
    t2.EspecieDoc = "DMI";
    EXPECT_THROW(Gerar400(4), EOrviBoleto);
}

TEST_F(Daycoval, CodeTables) {
    TOrviBancoClass& l = Layout();
    // Five bank codes fall on one type, so the type cannot give the original code back; its
    // description carries 28, which is none of the five.
    for (int codigo : {40, 96, 97, 98, 99}) EXPECT_EQ(l.CodOcorrenciaToTipo(codigo), toRetornoDebitoTarifas);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), "28 Débito de tarifas/custas – Correspondentes");
    EXPECT_EQ(l.CodOcorrenciaToTipo(22), toRetornoAlteracaoSeuNumero);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoPorConta), "02");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(47), toRemessaCedenteSolicitaDispensaJuros);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    struct Caso {
        TOrviTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    // The same motive code means different things under different occurrences, so the type is part
    // of the lookup. An unlisted code still gives a text with the code in front, while a
    // settlement gives an empty one.
    const Caso casos[] = {
        {toRetornoRegistroRecusado, "AK", "AK-Título pertence a outro cliente"},
        {toRetornoRegistroRecusado, "14", "14-Registro em duplicidade"},
        {toRetornoRegistroRecusado, "BC", "BC-Entrada rejeitada (motivo BC)"},
        {toRetornoRegistroRecusado, "ZZ", "ZZ-Motivo desconhecido"},
        {toRetornoBaixaRejeitada, "08", "08-Solicitação de baixa para título em float"},
        {toRetornoInstrucaoRejeitada, "40", "40-Instrução recusada - cobrança vinculada / caucionada"},
        {toRetornoInstrucaoRejeitada, "41", "41-Motivo desconhecido"},
        {toRetornoLiquidado, "01", ""},
    };
    // The motive is passed as text because codes such as AK have no numeric form.
    for (const Caso& c : casos)
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.texto) << c.motivo;
}

// A header, two details and a trailer; the payee code at 27 varies so that a test can offer
// another payee's file. The first detail is a refusal with every field filled. The second is a
// settlement with a zero due date and no carteira, for the empty cases.
std::vector<std::string> Retorno400(const char* codigo) {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, codigo).at(47, "PADARIA ESTRELA LTDA").at(77, "707")
            .at(95, "181226").at(109, "00042"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-1").at(63, "1234567890").at(83, "116")
            .at(95, "0000000000077").at(108, "4").at(109, "03").at(111, "161226").at(117, "NF-1")
            .at(147, "100327").at(153, "0000000015000").at(166, "2370123").at(378, "AK00  14"),
        Linha(400).at(1, "102").at(63, "0000000005").at(109, "06").at(111, "161226").at(147, "000000").at(254, "0000000002000"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Daycoval, Retorno400) {
    b.Banco().SetLayoutVersaoArquivo(6);
    Ler(Retorno400("12340000000987654"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "1234567890");
    EXPECT_EQ(t.Carteira(), "116");
    EXPECT_EQ(t.CaracTitulo, tcDescontada);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // Columns 378 onward hold pairs, "AK", "00", two blanks and "14"; reading must go on past the
    // empty pairs to reach 14.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "AK and 14; 00 and blanks are none";
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "AK-Título pertence a outro cliente");
    EXPECT_EQ(t.Liquidacao.Banco, 237);
    EXPECT_EQ(t.Liquidacao.Agencia, "0123");
    EXPECT_EQ(t.NossoNumeroCorrespondente(), "0000000000077");
    EXPECT_EQ(b.ListadeBoletos()[1].Vencimento(), 0);
    EXPECT_EQ(b.ListadeBoletos()[1].ValorRecebido, Money("20,00"));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");

    // Version 4 without the full number reads 8 characters from 63.
    b.Banco().SetLayoutVersaoArquivo(4);
    // Columns 63 to 70 hold "12345678", the start of the ten digits in the fixture, and the title
    // pads them to ten with zeros.
    Ler(Retorno400("12340000000987654"));
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "0012345678");
    // Version 6 with the full number reads 11 characters, and the width is the layout's again after.
    b.Banco().SetLayoutVersaoArquivo(6);
    b.LerNossoNumeroCompleto = true;
    auto onze = Retorno400("12340000000987654");
    // Index 62 is column 63. The eleventh digit goes into column 73, which the fixture leaves
    // blank.
    onze[1].replace(62, 11, "12345678901");
    Ler(onze);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "12345678901");
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);

    b.NomeArqRetorno = "r.ret";
    try {
        Ler(Retorno400("999"));
        ADD_FAILURE() << "another payee's file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido.");
    }
    auto letra = Retorno400("12340000000987654");
    letra[2].replace(108, 2, "0X");
    // The detail with a letter in its occurrence is left out and named; the other is read.
    Ler(letra);
    EXPECT_EQ(NaoLidas(b), Nomes{"3: Linha 3 do retorno: código de ocorrência (colunas 109-110) \"0X\" não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    // The payee code is now taken from the header instead of being compared with the one in b, so
    // a code that differs no longer throws.
    b.LeCedenteRetorno = true;
    Ler(Retorno400("55554444"));
    EXPECT_EQ(b.Cedente().CodigoCedente, "55554444");
}

}  // namespace
}  // namespace boleto
