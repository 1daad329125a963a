// Banco Fibra (224): the modulo-10 digit with the carteira aliases "D" (110)
// and "6" (121), the free field, the CNAB 400 remittance with NF-e records in
// threes and the guarantor record, CNAB 240 refused, the CNAB 400 reader and
// a CNAB 240 return through the generic reader.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/fibra/bancofibra.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Adds one invoice and hands its ownership to the title's list. The key is one character repeated
// 44 times, so invoices can be told apart in the file, and a letter makes a key that the writer
// must refuse.
void NFe(TOrviTitulo& t, const char* numero, char digito) {
    auto n = std::make_unique<TOrviDadosNFe>();
    n->NumNFe = numero;
    n->ValorNFe = Money("250,00");
    n->EmissaoNFe = EncodeDate(2026, 11, 30);
    n->ChaveNFe = std::string(44, digito);
    t.ListaDadosNFe().Add(std::move(n));
}

// Builds a Fibra component with one payee for each test. Titles come from Novo for the writing
// tests, while the reading tests hand in lines from a fixture, either to the bank class directly
// or through LerRetorno on a second component.
class Fibra : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoFibra);
        Conta c;
        c.codigoCedente = "FIBRA0001";
        Beneficiario(b, c);
        // Seven digits fill the operation's share of the 25-digit free field; the bar code test
        // later sets eight to see it refused.
        b.Cedente().Operacao = "7654321";
    }
    // The document is NF-1 for every title, which the messages expected in RefusedRemittances rely
    // on.
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "1000,00") {
        return Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Writes with remittance number 5, which must not show up in the file. ExpectRegistrosCnab
    // uses ASSERT, which leaves only that helper, so Gerar returns the text even when a record has
    // the wrong length.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    // Comes before b so that the fixed time covers the component's whole life; the header date
    // 191226 depends on it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Fibra, CarteiraAliasesDigitAndBarCode) {
    // An empty digito marks a row that tests only the carteira letter sent in the remittance; the
    // loop skips the digit and the bar code for it.
    struct Caso {
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* impresso;
        const char* remessa;
    };
    // Agency 1234, carteira code, number: 6 with 110 sums to a multiple of 10.
    const Caso casos[] = {
        {"D", "12345", "8", "110/0000012345-8", "D"},   {"110", "12345", "8", "110/0000012345-8", "D"},
        {"6", "12345", "5", "121/0000012345-5", "6"},   {"121", "12345", "5", "121/0000012345-5", "6"},
        {"110", "6", "0", "110/0000000006-0", "D"},     {"112", "1", "", "", "1"},
    };
    // Filled by the "D" row and compared in the "110" row with the same number, so "D" has to come
    // first in the table.
    std::string barrasD;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + "/" + c.nosso);
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        EXPECT_EQ(TOrviBancoFibra::CarteiraRemessa(t.Carteira()), c.remessa);
        if (!*c.digito) continue;
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), c.impresso);
        const std::string barras = CodigoDeBarras(b, t, std::string("Fibra ") + c.carteira + "/" + c.nosso);
        EXPECT_EQ(barras.substr(0, 4), "2249");
        // The bar code takes the three-digit code even when the title holds the alias, since a
        // letter cannot go into it. NossoNumero() is already padded to ten digits here.
        EXPECT_EQ(barras.substr(19), std::string("1234") + TOrviBancoFibra::CarteiraCodigo(c.carteira) + "7654321" +
                                         t.NossoNumero() + c.digito);
        if (std::string(c.carteira) == "D") barrasD = barras;
        // Number 6 also uses 110, so the number is checked too. Amount and due date are the same
        // in both rows, which is why the whole codes can be compared.
        if (std::string(c.carteira) == "110" && std::string(c.nosso) == "12345") {
            EXPECT_EQ(barras, barrasD) << "\"D\" and \"110\" give the same bar code";
        }
    }
    // The agency goes without its digit, and the account 0012345 is widened to nine digits, also
    // without its digit.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(b.ListadeBoletos()[0]), "1234/000012345");
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagavel em toda rede bancaria");
    // One digit more would make the free field 26 long and the bar code 45.
    b.Cedente().Operacao = "12345678";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(b.ListadeBoletos()[0]), EOrviBoleto) << "an operation of 8 digits";
}

TEST_F(Fibra, Remessa400Golden) {
    // The first title fills the optional parts: percentage fine, interest, discount, invoices and
    // guarantor. The second leaves most of them out and uses a fixed fine, so both forms of the
    // detail are in one file.
    TOrviTitulo& t1 = Novo("D", "12345");
    t1.PercentualMulta = 2.5;
    t1.DataMulta = EncodeDate(2027, 3, 15);
    t1.ValorMoraJuros = 0.33;
    t1.EspecieDoc = "dm";
    t1.ValorDesconto = Money("10,00");
    t1.DataDesconto = EncodeDate(2027, 3, 1);
    t1.Sacado().CEP = "59000-000";
    // Four is the smallest count that needs a second invoice record, as each holds three, and that
    // leaves two groups of it empty.
    for (int i = 0; i < 4; ++i) NFe(t1, ("NF" + std::to_string(i + 1)).c_str(), static_cast<char>('1' + i));
    Avalista(t1);
    TOrviTitulo& t2 = Novo("6", "7", "50,50");
    t2.PercentualMulta = 20;
    t2.MultaValorFixo = true;
    t2.DataMulta = t2.Vencimento();
    t2.EspecieDoc = "XY";
    // NumeroDocumento is still NF-1, so "SEU-2" at column 111 shows that SeuNumero is preferred to
    // it.
    t2.SeuNumero = "SEU-2";
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 7u);
    // Record types in order: header, detail, two invoice records, guarantor, the second title's
    // detail, trailer. The empty string in front makes the sum join characters instead of adding
    // their codes.
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0] + l[5][0] + l[6][0], "0144519");
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       FIBRA0001           ");
    EXPECT_EQ(Campo(l[0], 77, 24), "224FIBRA          191226");
    EXPECT_EQ(Campo(l[0], 101, 300), std::string(294, ' ') + "000001") << "no remittance number";
    EXPECT_EQ(Campo(l[1], 1, 37), "10211222333000181FIBRA0001           ");
    // Ten digits of number and then the check digit 8.
    EXPECT_EQ(Campo(l[1], 63, 11), "00000123458");
    EXPECT_EQ(Campo(l[1], 74, 16), std::string(13, '0') + "   ");
    // One column for the kind of fine, 13 for its value with two decimals, two for the days: 2.5
    // gives 250, and 15 March less 10 March gives 05.
    EXPECT_EQ(Campo(l[1], 90, 16), "1" "0000000000250" "05") << "2.5 % five days after the due date";
    // The detail carries the letter D, where the bar code and the printed number carry 110.
    EXPECT_EQ(Campo(l[1], 108, 3), "D01");
    // Bank 224, five zeros, kind 01 and N.
    EXPECT_EQ(Campo(l[1], 140, 11), "2240000001N") << "\"dm\" in any case";
    EXPECT_EQ(Campo(l[1], 161, 13), "0000000000033");
    EXPECT_EQ(Campo(l[1], 174, 6), "010327");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000") << "the CEP's digits, its mask left out";
    EXPECT_EQ(Campo(l[1], 352, 30), "DISTRIBUIDORA SOL S/A         ");
    EXPECT_EQ(Campo(l[1], 394, 7), "0000002");
    // One invoice group is 80 columns: number 15, amount 13 in cents, date 8 and key 44. The three
    // groups start at 2, 82 and 162.
    const std::string nota1 = "NF1" + std::string(12, ' ') + "0000000025000" + "30112026" + std::string(44, '1');
    EXPECT_EQ(Campo(l[2], 2, 80), nota1);
    EXPECT_EQ(Campo(l[3], 2, 80).substr(0, 3), "NF4");
    // An unused group has a blank number and zeros in its 65 numeric columns, not blanks
    // throughout.
    EXPECT_EQ(Campo(l[3], 82, 160), std::string(15, ' ') + std::string(65, '0') + std::string(15, ' ') + std::string(65, '0'));
    EXPECT_EQ(Campo(l[3], 395, 6), "000004");
    EXPECT_EQ(Campo(l[4], 122, 16), "0212345678000195");
    EXPECT_EQ(Campo(l[4], 190, 8), "59075000");
    // A fixed fine is kind 2 with its amount in cents, 20,00 as 2000.
    EXPECT_EQ(Campo(l[5], 90, 16), "2" "0000000002000" "00") << "a fine date on the due date";
    EXPECT_EQ(Campo(l[5], 108, 3), "601");
    EXPECT_EQ(Campo(l[5], 111, 10), "SEU-2     ");
    EXPECT_EQ(Campo(l[5], 148, 2), "XY");
    // Without a discount the date is six zeros.
    EXPECT_EQ(Campo(l[5], 174, 6), "000000");
    EXPECT_EQ(Campo(l[6], 395, 6), "000007");
    // Writing must leave the titles as they were; a value changed in place, such as a padded or
    // translated field, could make the second file differ.
    EXPECT_EQ(Gerar(), arquivo) << "writing twice gives the same file";
    ExpectGolden(arquivo, "fibra_remessa400.rem");
}

TEST_F(Fibra, RefusedRemittances) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // spoils a single field of a title that is otherwise valid, so the message can come only
        // from that field.
        void (*muda)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a kind of three characters", [](TOrviTitulo& t) { t.EspecieDoc = "XYZ"; },
         "Título NF-1, espécie: o valor não tem 2 posições"},
        {"no due date", [](TOrviTitulo& t) { t.SetVencimento(0); }, "Título NF-1, vencimento: data não informada"},
        {"no document date", [](TOrviTitulo& t) { t.DataDocumento = 0; },
         "Título NF-1, data de emissão: data não informada"},
        {"an NF-e key that is not digits", [](TOrviTitulo& t) { NFe(t, "NF9", 'X'); },
         "Título NF-1, chave da NF-e: o valor XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX não cabe em 44 posições"},
    };
    // The list is emptied for each case, or the previous bad title would raise its own message
    // first.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.ListadeBoletos().Clear();
        c.muda(Novo("110", "1"));
        b.LayoutRemessa = c400;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(5, out);
            ADD_FAILURE() << "written";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        // A refusal must come before anything reaches the stream, so no half-written remittance is
        // left.
        EXPECT_TRUE(out.str().empty());
    }
    // A valid title, so the layout alone can be the reason for the refusal.
    b.ListadeBoletos().Clear();
    Novo("110", "1");
    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const EOrviBoleto&) {
        ADD_FAILURE() << "the general exception is expected";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não implementado CNAB240");
    }
}

// Bank and payee code are parameters so that the refusal test can change one at a time. Passing
// through Arquivo and Linhas turns the builders into plain lines without their CR LF. The
// occurrence is at 90 here, and the three details cover a refusal with a text motive, a settlement
// with a zero date at 147, and code 72.
std::vector<std::string> RetornoFibra(const char* banco = "224", const char* codigo = "FIBRA0001") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, codigo).at(47, "PADARIA DO ARQUIVO").at(77, banco)
            .at(95, "181226").at(395, "000001"),
        Linha(400).at(1, "111").at(4, "52998224725").at(18, "4321").at(22, "0000000000098765").at(38, "SEU-1")
            .at(63, "0000012345").at(83, "110").at(90, "03").at(111, "161226").at(117, "NF-1")
            .at(147, "100327").at(153, "0000000100000").at(166, "2370123").at(174, "DM")
            .at(176, "0000000000250").at(241, "CEP INVALIDO").at(395, "000002"),
        Linha(400).at(1, "1").at(63, "0000000007").at(90, "06").at(119, "150327").at(147, "000000").at(174, "01")
            .at(254, "0000000005050").at(386, "171226").at(395, "000003"),
        Linha(400).at(1, "1").at(63, "0000000008").at(90, "72").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST_F(Fibra, Retorno400) {
    const auto linhas = RetornoFibra();
    // Goes straight to the bank's reader, without the stream and the bank detection that
    // LerRetorno adds; those are tested at the end.
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "without LeCedenteRetorno the payee stays";
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica);
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    // The motive is free text, not a code: 140 columns kept with their trailing blanks, 12 letters
    // and 128 spaces. The list of coded motives therefore stays empty.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "CEP INVALIDO" + std::string(128, ' '));
    EXPECT_EQ(t.MotivoRejeicaoComando.size(), 0u);
    EXPECT_EQ(t.NossoNumero(), "0000012345");
    // The file has "DM" in this detail and "01" in the next; both end as 01.
    EXPECT_EQ(t.EspecieDoc, "01");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 16));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(t.Liquidacao.Banco, 237);
    EXPECT_EQ(t.Liquidacao.Agencia, "0123");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(u.Vencimento(), EncodeDate(2027, 3, 15)) << "zeros at 147 keep the date from 119";
    EXPECT_EQ(u.EspecieDoc, "01");
    // The one amount at 254 fills both ValorPago and ValorRecebido.
    EXPECT_EQ(u.ValorPago, Money("50,50"));
    EXPECT_EQ(u.ValorRecebido, Money("50,50"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(b.ListadeBoletos()[2].OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação Normal");
    // Code 72 is known to the reader, but its type has no text in the description table.
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "20-Confirma instruão de sustação de protesto");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtestoBaixa), "18");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaCancelarAbatimento), "01");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(9), toRemessaProtestar);

    // With the payee from the file, through the component.
    TOrviBoleto f;
    // Starts at another bank on purpose: LerRetorno has to switch to Fibra by the 224 in the
    // header.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoFibra);
    EXPECT_EQ(f.Cedente().Nome, "PADARIA DO ARQUIVO");
    // The first detail holds an 11-digit CPF, so the payee read from the file is a person, unlike
    // the company set up in the fixture.
    EXPECT_EQ(f.Cedente().TipoInscricao, pFisica);
    EXPECT_EQ(f.ListadeBoletos()[0].Carteira(), "110");
}

TEST_F(Fibra, RefusedReturnsLeavePayeeAndTitles) {
    // A title already in the list shows whether the refusal comes before the list is cleared.
    Novo("110", "1");
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another bank", RetornoFibra("237"), "r.retnão é um arquivo de retorno do FIBRA"},
        {"another payee", RetornoFibra("224", "OUTRO"), "Convênio: OUTRO do arquivo não correspondem aos dados do Cedente!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(c.linhas.begin(), c.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto&) {
            ADD_FAILURE() << "the general exception is expected";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // Both the title and the payee's name must survive, so the bank and payee checks have to
        // run before the reader changes anything.
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    }
}

TEST_F(Fibra, Retorno240ThroughTheGenericReader) {
    // Bank 224, batch 0001 and record type 3; five digits of sequence and the segment letter
    // follow, which puts T or U at column 14.
    const std::string cabeca = "2240001" "3";
    // The counts in the trailers match the lines: four records in the batch, from its header to
    // its trailer, and one batch with six records in the file. Segments T and U describe one
    // title, the first giving number and due date, the second amounts and credit date.
    const auto linhas = Linhas(Arquivo({
        Linha(240).at(1, "22400000").at(18, "211222333000181").at(73, "PADARIA ESTRELA LTDA").at(143, "2")
            .at(144, "2012202609301500004"),
        Linha(240).at(1, "2240001" "1" "T01").at(18, "211222333000181"),
        Linha(240).at(1, cabeca + "00001T 06").at(38, "0000000007").at(58, "1").at(59, "NF-1").at(74, "15012027")
            .at(82, "000000000015000"),
        Linha(240).at(1, cabeca + "00002U 06").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "16012027").at(146, "17012027"),
        Linha(240).at(1, "2240001" "5").at(18, "000004"),
        Linha(240).at(1, "2249999" "9").at(18, "000001000006"),
    }));
    TOrviBoleto f;
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    for (auto& n : f.LinhasNaoLidas()) printf("DBG %d %s\n", n.linha, n.motivo.c_str());
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoFibra);
    // Two detail lines but one title: segment U must complete the title opened by T, not add
    // another.
    ASSERT_EQ(f.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = f.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000007") << "the number from 38";
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    // Column 78 gives the received 150,00 and column 93 the credited 147,50, so the two must not
    // be swapped.
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    // The credit date comes from 146; the date at 138 is one day earlier, so reading the wrong
    // column would show.
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
}

}  // namespace
}  // namespace boleto
