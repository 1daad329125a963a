// Caixa (current rules): modality code, nosso número with modality, the three
// remainder-of-modulo-11 check digits, payee code, free field and bar code.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/caixa/bancocaixa.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Runs the Caixa bank class through a TOrviBoleto that each test gets fresh from the fixture.
// SetUp picks the bank and fills in the payee, Novo adds titles, and Gerar turns them into a
// remittance held in a string, which the tests cut into lines and check by column. The return
// tests go the other way: they build lines column by column, read them in and check the titles
// that result. LayoutRemessa is shared state that selects the occurrence and reason tables, so a
// test sets it before asking for a code or a text.
class Caixa : public ::testing::Test {
protected:
    // The payee data is shorter or longer than the fields it goes into, on purpose for the checks
    // below: code 4567 comes out padded as 004567, and agency 01234 comes out as 1234 where four
    // digits are wanted.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobCaixaEconomica);
        Conta c;
        c.agencia = "01234";
        c.codigoCedente = "4567";
        Beneficiario(b, c);
    }
    // The cast is to a reference, so a bank class of another type throws std::bad_cast and ends
    // the test there. The bank must therefore be selected in SetUp before this is called.
    TOrviCaixaEconomica& Layout() { return dynamic_cast<TOrviCaixaEconomica&>(b.Banco().BancoClass()); }
    // Adds a title of 150,00 due on 10 March 2027 to the boleto's list and returns a reference to
    // it. Tests keep such references while adding further titles, so they rely on the list leaving
    // earlier titles in place. The amount and the due date are the base for the fine, interest and
    // protest figures checked later.
    TOrviTitulo& Novo(const char* carteira, const char* nosso, TOrviCarteiraEnvio envio = tceCedente) {
        TOrviTitulo& t = Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
        t.CarteiraEnvio = envio;
        return t;
    }
    // Sets the layout before generating, so one test can produce both formats from the same
    // titles. The 5 is the file number, which the 400 header shows as 00005 at column 390. Errors
    // raised while generating pass through to the caller, which the refusal checks depend on.
    std::string Gerar(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    // Declared before the boleto, so it is constructed first and destroyed last. The comparisons
    // with golden files need the same date in the headers on every run.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Caixa, Identity) {
    TOrviCaixaEconomica& l = Layout();
    EXPECT_EQ(l.Numero(), 104);
    EXPECT_EQ(l.TamanhoAgencia(), 5);
    EXPECT_EQ(l.TamanhoMaximoNossoNum(), 15);
    EXPECT_EQ(l.TamanhoCarteira(), 2);
    EXPECT_EQ(l.LayoutVersaoArquivo(), 50);
    EXPECT_EQ(l.LayoutVersaoLote(), 30);
    EXPECT_EQ(l.CodigosMoraAceitos(), "123");
    EXPECT_EQ(l.LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");
    ASSERT_EQ(l.OrientacoesBanco().size(), 1u);
    // Searching with rfind from position 0 can match at the start and nowhere else, so this is a
    // prefix test. The text after the last hyphen may differ without failing it. The ASSERT above
    // keeps the index valid.
    EXPECT_EQ(l.OrientacoesBanco()[0].rfind("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                                            "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                                            "Ouvidoria: 0800 725 7474 - ",
                                            0),
              0u);
}

TEST_F(Caixa, ModalityNossoNumeroAndDigits) {
    struct Caso {
        const char* carteira;
        TOrviCarteiraEnvio envio;
        const char* nosso;
        const char* comModalidade;
        const char* digito;
    };
    // The modality's first digit comes from the carteira (RG 1, SR 2) and its second from who
    // sends the slip (payee 4, bank or bank by e-mail 1). It is followed by the number padded to
    // 15 digits, so RG, payee and 123 give 14 and 000000000000123. The last case shows that
    // punctuation in the number is dropped before padding.
    const Caso casos[] = {
        {"RG", tceCedente, "123", "14000000000000123", "1"},
        {"RG", tceBanco, "123", "11000000000000123", ""},
        {"SR", tceCedente, "123", "24000000000000123", ""},
        {"SR", tceBancoEmail, "123", "21000000000000123", ""},
        {"RG", tceCedente, "9", "14000000000000009", "0"},  // remainder 10 gives "0"
        {"RG", tceCedente, "000.000.000-000.123", "14000000000000123", "1"},
    };
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.carteira, c.nosso, c.envio);
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nosso);
        EXPECT_EQ(Layout().NossoNumeroComModalidade(t), c.comModalidade);
        EXPECT_EQ(Layout().CodigoModalidade(t), std::string(c.comModalidade).substr(0, 2));
        // An empty digito marks a case whose check digit is not compared; the bar code is still
        // built for it.
        if (*c.digito) {
            // Worked for 14000000000000123 with weights 9 down to 2 from the right, repeating: 3*9
            // + 2*8 + 1*7 + 4*2 + 1*9 = 67, and 67 mod 11 = 1. For the number ending in 9 the sum
            // is 9*9 + 4*2 + 1*9 = 98, whose remainder 10 has no single digit and becomes 0.
            EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
            EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), std::string(c.comModalidade) + "-" + c.digito);
        }
        CodigoDeBarras(b, t, std::string("Caixa ") + c.carteira + " " + c.comModalidade);
    }
    EXPECT_EQ(TOrviCaixaEconomica::CarteiraDaModalidade(14), "RG");
    EXPECT_EQ(TOrviCaixaEconomica::CarteiraDaModalidade(21), "SR");
    try {
        // 12 starts like an RG modality but is none of the known pairs, so the lookup must look at
        // both digits. The ADD_FAILURE is reached when no exception comes.
        TOrviCaixaEconomica::CarteiraDaModalidade(12);
        ADD_FAILURE();
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");
    }
}

TEST_F(Caixa, LowerCaseCarteiraIsRefused) {
    TOrviTitulo& t = Novo("rg", "123");
    // Three entry points are tried in turn, and each must refuse the carteira by itself, because a
    // caller may ask for the number, the digit or the bar code first.
    for (int i = 0; i < 3; ++i) {
        // Handlers are tried in order, so the one for EOrviBoleto stands first: an error of that
        // type is reported as a failure instead of having its text compared by the more general
        // handler.
        try {
            if (i == 0) Layout().NossoNumeroComModalidade(t);
            if (i == 1) Layout().CalcularDigitoVerificador(t);
            if (i == 2) b.Banco().MontarCodigoBarras(t);
            ADD_FAILURE() << "carteira rg accepted, step " << i;
        } catch (const EOrviBoleto&) {
            ADD_FAILURE() << "the carteira error is a plain one";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
        }
    }
    // The refusal must not correct the title on the way: the carteira is still in lower case after
    // three failed calls.
    EXPECT_EQ(t.Carteira(), "rg");
}

TEST_F(Caixa, PayeeCodeFreeFieldAndBarCode) {
    TOrviTitulo& t = Novo("RG", "123");
    EXPECT_EQ(Layout().FormatarCodigoCedente(), "004567");
    // The digit is taken over the padded code 004567: 7*9 + 6*8 + 5*7 + 4*6 = 170, and 170 mod 11
    // = 5. The leading zeros add nothing to the sum.
    EXPECT_EQ(Layout().CalcularDVCedente(t), "5");
    EXPECT_EQ(Layout().MontarCampoCodigoCedente(t), "1234/4567-5");  // the code as stored
    // The 25 digits are 004567, its digit 5, 000 (first three of the 15-digit number), 1 (first
    // modality digit), 000 (next three), 4 (second modality digit), 000000123 (last nine) and a
    // check digit over the 24 before it. That sum is 252, whose remainder 10 gives the final 0.
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), "0045675000100040000001230");
    const std::string barras = CodigoDeBarras(b, t, "Caixa RG 123");
    ASSERT_EQ(barras.size(), 44u);
    // Bank 104 is followed by the currency digit 9. The free field fills the bar code from index
    // 19 to its end, 44 - 19 = 25 digits.
    EXPECT_EQ(barras.substr(0, 4), "1049");
    EXPECT_EQ(barras.substr(19), "0045675000100040000001230");

    b.Cedente().CodigoCedente = "6";
    EXPECT_EQ(Layout().CalcularDVCedente(t), "0");  // remainder 10

    // File layout version 7: the 7-digit code, no digit of its own.
    b.Cedente().CodigoCedente = "1234567";
    // The version is changed after the code, and the next calls must follow both. The seven digits
    // take the place that the six-digit code and its check digit had, so the rest of the free
    // field does not move.
    b.Banco().SetLayoutVersaoArquivo(7);
    EXPECT_EQ(Layout().FormatarCodigoCedente(), "1234567");
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t).substr(0, 7), "1234567");
    CodigoDeBarras(b, t, "Caixa RG 123 código de 7");
}

TEST_F(Caixa, Remessa240CountsAndSegments) {
    TOrviTitulo& t1 = Novo("RG", "123");
    CodigoDeBarras(b, t1, "Caixa 240 RG 123");
    TOrviTitulo& t2 = Novo("SR", "124", tceBanco);
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 2;
    t2.DataBaixa = t2.Vencimento() + 30;
    t2.SetDataProtesto(t2.Vencimento() + 10);
    // Set after the protest date, so the title ends up with a date but no count of days. Segment P
    // then carries 3 and 00 for the protest, ahead of 1 and 030 for the write-off.
    t2.SetDiasDeProtesto(0);
    CodigoDeBarras(b, t2, "Caixa 240 SR 124");
    std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    auto l = Linhas(arquivo);
    // Ten lines: file header, batch header, P, Q and R for two titles, batch trailer and file
    // trailer. The segments therefore start at index 2, and the size is asserted first because the
    // checks below index up to 9.
    ASSERT_EQ(l.size(), 10u);
    const char* segmentos = "PQRPQR";
    for (int i = 0; i < 6; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', segmentos[i]);
        EXPECT_EQ(Campo(l[2 + i], 9, 5), "0000" + std::to_string(i + 1));
    }
    // Agency 01234, its digit 5, the payee code as 004567 and seven zeros.
    EXPECT_EQ(Campo(l[0], 53, 19), "0123450045670000000");
    EXPECT_EQ(Campo(l[0], 164, 3), "050");
    EXPECT_EQ(Campo(l[0], 192, 20), "REMESSA-PRODUCAO    ");
    EXPECT_EQ(Campo(l[2], 41, 17), "14000000000000123");
    EXPECT_EQ(Campo(l[5], 41, 17), "21000000000000124");
    EXPECT_EQ(Campo(l[5], 221, 7), "3001030");  // protest date without days; write-off after 30 days
    EXPECT_EQ(Campo(l[3], 154, 16), "0000000000000000");  // no guarantor
    // Three counters side by side: 000008 records in the batch (six segments plus the batch header
    // and trailer), 000002 titles, and 30000 in cents over 17 digits, the sum of two titles of
    // 150,00.
    EXPECT_EQ(Campo(l[8], 18, 29), "00000800000200000000000030000");
    EXPECT_EQ(Campo(l[9], 18, 12), "000001000010");
    ExpectGolden(arquivo, "caixa_remessa240.rem");

    // With messages: segment S on each title, 10 and 12.
    t1.Mensagem() = {"Linha um"};
    t2.Mensagem() = {"Linha um", "Linha dois", "Linha tres"};
    l = Linhas(Gerar(c240));
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(Campo(l[5], 14, 1), "S");
    // Segment S starts with the third message. A title with one message still gets an S, but a
    // blank one, while the title with three shows the third at column 19.
    EXPECT_EQ(Campo(l[5], 19, 200), std::string(200, ' '));
    EXPECT_EQ(Campo(l[9], 19, 10), "Linha tres");
    EXPECT_EQ(Campo(l[10], 18, 6), "000010");
    EXPECT_EQ(Campo(l[11], 24, 6), "000012");
}

// A remittance abandoned before its trailer used to raise the next one's counters.
TEST_F(Caixa, Remessa240CountersStartAtTheHeader) {
    TOrviTitulo& t = Novo("RG", "123");
    Novo("RG", "124");
    b.LayoutRemessa = c240;
    // These two calls stand for the abandoned remittance: details are generated with no header
    // before and no trailer after. The layout is set by hand because they bypass Gerar. Counters
    // left over would make the next file's first segment continue from here instead of starting at
    // 00001, and would raise the totals of its batch trailer.
    b.Banco().BancoClass().GerarRegistroTransacao240(t);
    b.Banco().BancoClass().GerarRegistroTransacao240(t);
    const auto l = Linhas(Gerar(c240));
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(Campo(l[2], 9, 5), "00001");
    EXPECT_EQ(Campo(l[8], 18, 29), "00000800000200000000000030000");

    // A carteira outside RG/SR stops the remittance at its segment P.
    b.ListadeBoletos()[1].SetCarteira("XX");
    EXPECT_THROW(Gerar(c240), platform::sys::Exception);
}

TEST_F(Caixa, Remessa400RecordsAndSequence) {
    TOrviTitulo& t1 = Novo("RG", "123");
    t1.PercentualMulta = 2;  // no fine date and no interest: 000000
    TOrviTitulo& t2 = Novo("RG", "124", tceBanco);
    t2.NumeroDocumento = "NF-2";
    t2.Mensagem() = {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"};
    t2.ValorDesconto = Money("5,00");
    // With a discount date this old, the record shows 777777 at column 174 instead of the date.
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    t2.ValorMoraJuros = 0.05;
    t2.DataMoraJuros = EncodeDate(2027, 3, 11);
    t2.PercentualMulta = 2;
    TOrviTitulo& t3 = Novo("SR", "125");
    t3.NumeroDocumento = "NF-3";
    // Without the complement, the address must be the street and number alone, padded to 40
    // columns.
    t3.Sacado().Complemento.clear();
    t3.SetDataProtesto(EncodeDate(2027, 3, 25));
    CodigoDeBarras(b, t1, "Caixa 400 RG 123");
    CodigoDeBarras(b, t2, "Caixa 400 RG 124 banco");
    CodigoDeBarras(b, t3, "Caixa 400 SR 125");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    // The second title's messages add a record of type 2 after its detail. So three titles make
    // four records between header and trailer, and the third title is at index 4.
    const char* tipos = "011219";
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i][0], tipos[i]) << "line " << i + 1;
        EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1));
    }
    EXPECT_EQ(Campo(l[0], 27, 11), "1234004567 ");
    EXPECT_EQ(Campo(l[0], 77, 18), "104C ECON FEDERAL ");
    EXPECT_EQ(Campo(l[0], 390, 5), "00005");
    EXPECT_EQ(Campo(l[1], 18, 10), "1234004567");
    EXPECT_EQ(Campo(l[1], 57, 17), "14000000000000123");
    EXPECT_EQ(Campo(l[1], 77, 8), "50000000");
    EXPECT_EQ(Campo(l[1], 352, 16), "110327" "0000000300");  // from the day after the due date, 2 % of 150,00: 3,00
    // Instruction defaults follow the protest date. With none, the field holds 02 and the days at
    // column 392 hold 99; the third title, protested on 25 March and due on 10 March, gets 01 and
    // 15 days.
    EXPECT_EQ(Campo(l[1], 157, 4), "0200");
    EXPECT_EQ(Campo(l[1], 392, 2), "99");
    EXPECT_EQ(Campo(l[2], 57, 17), "11000000000000000");  // modality 11: no number
    EXPECT_EQ(Campo(l[2], 174, 6), "777777");
    EXPECT_EQ(Campo(l[2], 352, 6), "110327");  // the fine repeats the interest date
    EXPECT_EQ(Campo(l[3], 57, 17), "11000000000000000");
    // The sixth of eight messages, in upper case and padded to 40 columns, ends at column 382. The
    // sequence number starts at 395, so no further message of that width fits behind it.
    EXPECT_EQ(Campo(l[3], 343, 40), std::string("L6") + std::string(38, ' '));
    EXPECT_EQ(Campo(l[4], 275, 40), "RUA DAS FLORES, 10                      ");
    EXPECT_EQ(Campo(l[4], 157, 2), "01");
    EXPECT_EQ(Campo(l[4], 392, 2), "15");
    EXPECT_EQ(t3.Instrucao1(), "");  // the title keeps its instructions
    ExpectGolden(arquivo, "caixa_remessa400.rem");
    // A second run must give the same bytes: neither the counters nor the titles may keep anything
    // from the first.
    EXPECT_EQ(Gerar(c400), arquivo);
}

TEST_F(Caixa, Remessa400InterestCode) {
    struct Caso {
        double juros;
        const char* codigoMora;
        TOrviCodigoJuros tipo;
        const char* codigo;
    };
    // An amount of zero gives 5 whatever else is set, and so does an exempt type with an amount. A
    // daily value gives 1 and a monthly rate gives 3. The last case shows that a code put on the
    // title itself wins over its type.
    const Caso casos[] = {{0, "", cjValorDia, "5"},       {0.10, "", cjValorDia, "1"}, {0.10, "", cjTaxaMensal, "3"},
                          {0.10, "", cjIsento, "5"},      {0.10, "2", cjValorDia, "2"}};
    for (const Caso& c : casos) {
        // The list is emptied so that line index 1, the first detail, belongs to the title of this
        // case.
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Novo("RG", "123");
        t.ValorMoraJuros = c.juros;
        t.CodigoMoraJuros = c.tipo;
        if (*c.codigoMora) t.SetCodigoMora(c.codigoMora);
        EXPECT_EQ(Campo(Linhas(Gerar(c400))[1], 77, 1), c.codigo) << c.juros << " " << c.codigoMora;
    }
}

// A CNAB 240 return: a paid title (T and U), a refused one with a T reason
// and a W reason, a title paid at bank "000".
std::vector<std::string> Retorno240(const char* versao = "050", const char* motivoW = "07") {
    int n = 0;
    // Builds the first 13 columns of a detail: bank 104, batch 0001, record type 3 and a
    // five-digit sequence. Elements of a braced list are evaluated from left to right, so the
    // numbers follow the order of the lines. The fixed zeros leave room for one digit, enough for
    // the five details here.
    const auto c = [&n] {
        const std::string s = std::to_string(++n);
        return "104000130000" + s;
    };
    return {
        Linha(240).at(1, "10400000").at(18, "2").at(53, "01234").at(59, "0045675").at(73, "PADARIA DO ARQUIVO")
            .at(143, "2").at(158, "000042").at(164, versao),
        Linha(240).at(1, "10400011T01").at(18, "2").at(19, "011222333000181").at(192, "18122026").at(200, "19122026"),
        Linha(240).at(1, c() + "T 06").at(40, "14").at(42, "000000000000123").at(59, "NF-1").at(74, "10032027")
            .at(82, "000000000015000").at(97, "10401234").at(106, "NF-1").at(133, "1").at(134, "000052998224725")
            .at(149, "MARIA").at(199, "000000000000250").at(214, "0302"),
        Linha(240).at(1, c() + "U 06").at(18, "000000000000010").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "16122026").at(146, "17122026"),
        Linha(240).at(1, c() + "T 03").at(40, "24").at(42, "000000000000124").at(97, "000").at(214, "07"),
        Linha(240).at(1, c() + "W 03").at(29, motivoW),
        Linha(240).at(1, c() + "T 02").at(40, "11").at(42, "000000000000125"),
        Linha(240).at(1, "10400015"),
        Linha(240).at(1, "10499999"),
    };
}

TEST_F(Caixa, Retorno240Fixture) {
    b.LeCedenteRetorno = true;
    b.LayoutRemessa = c240;
    std::istringstream in(Arquivo(Retorno240()));
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.NumeroArquivo, 42);
    // The file header in the fixture has no date; 18122026 stands at column 192 of the batch
    // header.
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().Nome, "PADARIA DO ARQUIVO");
    EXPECT_EQ(b.Cedente().ContaDigito, "7");  // 59-63 and 64 without version 047
    const TOrviTitulo& pago = b.ListadeBoletos()[0];
    EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(pago.Carteira(), "RG");
    EXPECT_EQ(pago.NossoNumero(), "000000000000123");
    EXPECT_EQ(pago.CodigoLiquidacao, "03");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "Agências CAIXA");
    EXPECT_EQ(pago.Liquidacao.FormaPagto, "Cheque");
    EXPECT_EQ(pago.Liquidacao.Banco, 104);
    EXPECT_EQ(pago.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(pago.ValorRecebido, Money("150,00"));
    EXPECT_EQ(pago.ValorPago, Money("150,00"));
    // Amounts are in cents: 14750 in segment U is 147,50, which is the 150,00 received less the
    // 2,50 charge that segment T carries at column 199.
    EXPECT_EQ(pago.ValorCreditado, Money("147,50"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2026, 12, 16));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(pago.Sacado().Pessoa, pFisica);
    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    EXPECT_EQ(recusado.Carteira(), "SR");
    EXPECT_EQ(recusado.Liquidacao.Banco, 104);  // "000" is Caixa
    ASSERT_EQ(recusado.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "7");   // from T: no leading zero
    EXPECT_EQ(recusado.MotivoRejeicaoComando[1], "07");  // from W: as sent
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(b.ListadeBoletos()[2].Liquidacao.Banco, -1);  // a blank bank

    // Version 047: a six-character account, its digit at 65.
    std::istringstream v047(Arquivo(Retorno240("047")));
    b.LerRetorno(&v047);
    EXPECT_EQ(b.Cedente().ContaDigito, "5");
}

// A W reason that is not a number leaves its title out, naming the line; the
// other titles are read.
TEST_F(Caixa, Retorno240BadWReason) {
    b.LeCedenteRetorno = true;
    b.LayoutRemessa = c240;
    std::istringstream bom(Arquivo(Retorno240()));
    b.LerRetorno(&bom);
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    std::istringstream ruim(Arquivo(Retorno240("050", "X7")));
    b.LerRetorno(&ruim);
    EXPECT_EQ(NaoLidas(b), Nomes{"6: Linha 6 do retorno: motivo de rejeição 'X7' não é numérico"});
    // Two titles and not five: reading replaces the list that the good file left there, and the
    // title with the bad reason is left out.
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
}

// With LayoutRemessa c400 a CNAB 240 file (read by its own reader) is
// translated with the c400 table; LerRetorno cannot get there, as it sets
// the layout from the file.
TEST_F(Caixa, Retorno240WithTheCnab400Table) {
    b.LeCedenteRetorno = true;
    b.LayoutRemessa = c400;
    const auto texto = Retorno240();
    // Calling the reader directly keeps LayoutRemessa at c400. The lines are passed in its own
    // container type, so they are copied first.
    Layout().LerRetorno240(TLinhasRetorno(texto.begin(), texto.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.Tipo, toRetornoAlteracaoUsoCedente);  // 06 in the c400 table
    EXPECT_EQ(b.ListadeBoletos()[2].OcorrenciaOriginal.Tipo, toRetornoBaixaManualConfirmada);
}

TEST_F(Caixa, Retorno400AndTables) {
    b.LeCedenteRetorno = true;
    const std::vector<std::string> linhas = {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "1234004567").at(47, "PADARIA DO ARQUIVO").at(77, "104")
            .at(95, "181226").at(390, "00007").at(395, "000001"),
        Linha(400).at(1, "1").at(32, "NF-1").at(57, "14").at(59, "000000000000123").at(109, "21161226")
            .at(117, "NF-1").at(147, "100327").at(153, "0000000015000").at(254, "0000000015000").at(294, "171226")
            .at(395, "000002"),
        Linha(400).at(1, "0").at(395, "000003"),
        Linha(400).at(1, "7").at(57, "21").at(59, "000000000000124").at(80, "05").at(109, "99").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    };
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    // Records of type 1 and type 7 both become titles, while the type 0 line between them is
    // passed over.
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.NumeroArquivo, 7);
    EXPECT_EQ(b.Cedente().CodigoCedente, "004567");
    const TOrviTitulo& pago = b.ListadeBoletos()[0];
    EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(pago.Carteira(), "RG");
    EXPECT_EQ(pago.NossoNumero(), "000000000000123");
    EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 17));
    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(recusado.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "5");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 15);

    TOrviCaixaEconomica& l = Layout();
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloDDARecusadoCIP), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), "99-Rejeição do Título");
    b.LayoutRemessa = c240;
    // The two lookups are not inverses: under c240 code 17 leads to this occurrence, but the
    // occurrence has no code to go back to.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), "");
    EXPECT_EQ(l.CodOcorrenciaToTipo(17), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloDDARecusadoCIP), "53-Título DDA Recusado pela CIP");
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toTipoOcorrenciaNenhum);
    EXPECT_EQ(TOrviCaixaEconomica::CodigoLiquidacao_Descricao(14), "Protestado");
    EXPECT_EQ(TOrviCaixaEconomica::CodigoLiquidacao_Descricao(15), "");

    b.NomeArqRetorno = "x.ret";
    // The header names bank 341 at column 77 where the reader expects 104. The error text begins
    // with NomeArqRetorno, which is why it is set just before.
    const std::vector<std::string> outro = {Linha(400).at(77, "341"), Linha(400).at(1, "9")};
    try {
        l.LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE();
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "x.retnão é um arquivo de retorno do Caixa Economica Federal");
    }
}

TEST_F(Caixa, RejectionReasonTexts) {
    TOrviCaixaEconomica& l = Layout();
    struct Caso {
        TOrviLayoutRemessa layout;
        TOrviTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    // The same number means different things by layout and occurrence: 8 is a bad nosso número in
    // c240 and a bad service literal in c400. An unknown reason gives a numbered general text for
    // payments and charges, padded to at least two digits (01, 100), and an empty text for a
    // refusal or a protest write-off.
    const Caso casos[] = {
        {c240, toRetornoRegistroRecusado, 8, "08-Nosso Número Inválido"},
        {c400, toRetornoRegistroRecusado, 8, "Literal de Serviço Inválido"},
        {c240, toRetornoLiquidado, 1, "01 - Outros Motivos"},
        {c240, toRetornoLiquidado, 3, "03-Agências CAIXA"},
        {c400, toRetornoLiquidado, 5, "05 - Outros Motivos"},
        {c400, toRetornoRegistroRecusado, 72, ""},
        {c400, toRetornoRegistroRecusado, 57, "Identificacao inválida da empresa na CAIXA"},
        {c240, toRetornoBaixaPorProtesto, 1, ""},
        {c400, toRetornoBaixaPorProtesto, 1, ""},
        {c240, toRetornoDebitoTarifas, 100, "100 - Outros Motivos"},
        {c240, toRetornoInstrucaoRejeitada, 60,
         "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" "
         "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 12, "12-Alteração da opção de Devolução para Protesto"},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 13, ""},
    };
    for (const Caso& c : casos) {
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), c.texto) << c.codigo;
    }
}

}  // namespace
}  // namespace boleto
