// Caixa SICOB: carteira codes, the nosso número forms, the payee digits,
// both bar-code forms and the CNAB 240 and 400 remittances.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/caixasicob/bancocaixasicob.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Covers the Caixa SICOB bank class in the same style: a fixture prepares the bank and payee,
// titles are added to a TOrviBoleto, and remittances are generated into strings and checked by
// column. Returns are built from literal lines and read back. Much of the expected output depends
// on payee settings such as Convenio, TipoCarteira and ResponEmissao, which tests change midway,
// so the order of statements matters. Check digits that have no worked value here are taken from
// the class itself, and the tests then check where they are placed.
class CaixaSicob : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobCaixaSicob);
        Conta c;
        c.agencia = "01234";
        // The eleven digits are read in two parts, 123 and 12345678. The printed form separates
        // them, and some fields carry the second part alone.
        c.codigoCedente = "12312345678";
        // An empty convênio selects the ten-digit nosso número and the ordinary free field; a test
        // that needs the other form sets its own.
        c.convenio = "";
        Beneficiario(b, c);
    }
    TOrviCaixaEconomicaSICOB& Layout() { return dynamic_cast<TOrviCaixaEconomicaSICOB&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(CaixaSicob, NossoNumeroFormsAndCarteiras) {
    struct Caso {
        const char* carteira;
        const char* nosso;
        const char* formatado;
        int codigo;
    };
    // The carteira picks the prefix, and the number is padded to ten digits in total: 9 plus nine
    // digits, 0 for CS, 82 plus eight digits for SR. An unknown carteira such as XY is not
    // refused; it takes the 9 prefix with code 11.
    const Caso casos[] = {{"DE", "123", "9000000123", 41}, {"CS", "123", "0000000123", 11},
                          {"SR", "123", "8200000123", 14}, {"CR", "123", "9000000123", 12},
                          {"XY", "123", "9000000123", 11}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        EXPECT_EQ(Layout().FormatarNossoNumero(t), c.formatado) << c.carteira;
        EXPECT_EQ(TOrviCaixaEconomicaSICOB::CodigoCarteira(t), c.codigo) << c.carteira;
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), std::string(c.formatado) + "-" +
                                                           Layout().CalcularDigitoVerificador(t));
        const std::string barras = CodigoDeBarras(b, t, std::string("Caixa SICOB ") + c.carteira);
        ASSERT_EQ(barras.size(), 44u);
        // The ordinary free field is the ten-digit number, the four-digit agency and the
        // eleven-digit payee code, 25 digits in all. The check digit of the number is not part of
        // it.
        EXPECT_EQ(barras.substr(19), std::string(c.formatado) + "1234" + "12312345678");
    }
    EXPECT_EQ(Layout().MontarCampoCodigoCedente(b.ListadeBoletos()[0]),
              "1234.123.12345678-" + Layout().CalcularDVCedente(b.ListadeBoletos()[0], true));
}

TEST_F(CaixaSicob, Convenio870) {
    // The long form needs both a convênio that begins with 870 and the electronic carteira type;
    // the last part of this test changes the type alone.
    b.Cedente().Convenio = "870123";
    b.Cedente().TipoCarteira = tctEletronica;
    TOrviTitulo& t = Novo("SR", "123456789012345");
    // The first of the 15 digits gives way to 8 and the other 14 stay: 123456789012345 becomes
    // 823456789012345.
    EXPECT_EQ(Layout().FormatarNossoNumero(t), "823456789012345");
    const std::string barras = CodigoDeBarras(b, t, "Caixa SICOB SR 870");
    // Here the order is turned round: the last five digits of the payee code (45678), the agency
    // (1234), 87, and then the 14 digits that follow the leading 8 of the number.
    EXPECT_EQ(barras.substr(19), "45678123487" + std::string("23456789012345"));
    // Registered carteira: still 15 wide, printed in the "82" form.
    b.Cedente().TipoCarteira = tctRegistrada;
    EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero("SR", "", "870123"), 15);
    // The prefix 82 is put before the last eight digits of the stored number, 89012345, so the
    // longer input is cut from the left.
    EXPECT_EQ(Layout().FormatarNossoNumero(t), "8289012345");
}

TEST_F(CaixaSicob, CheckDigits) {
    // Remainder rule on 9000000123: 3*9 + 2*8 + 1*7 + 9*8 (the first weight
    // after wrapping) = 122, 122 mod 11 = 1.
    TOrviTitulo& t = Novo("DE", "123");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "1");
    // Standard rule on 12345678 (weights 2..9 from the right): sum 156, 156 mod 11 = 2, digit 9.
    EXPECT_EQ(Layout().CalcularDVCedente(t, false), "9");
    EXPECT_EQ(Layout().LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");
    // What counts is that the call can be made for this bank; the value it returns is not checked.
    EXPECT_NO_THROW(Layout().EhObrigatorioAgenciaDV());
}

TEST_F(CaixaSicob, Remessa240NumbersSegmentsByPlaceAndCountsEntries) {
    TOrviTitulo& t1 = Novo("DE", "123");
    CodigoDeBarras(b, t1, "Caixa SICOB 240 DE 123");
    TOrviTitulo& t2 = Novo("SR", "124");
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 2;
    t2.DataBaixa = t2.Vencimento() + 30;
    t2.SetDataProtesto(t2.Vencimento() + 10);
    // Seven digits, one short of the field: segment Q pads it with a zero to 05900000. The 400
    // record in the next test puts a blank there instead.
    t2.Sacado().CEP = "5900000";
    // With a guarantor on the second title alone, both forms are checked: its segment Q has type 2
    // at column 154, while the first title's has zeros and blanks from column 155.
    Avalista(t2);
    CodigoDeBarras(b, t2, "Caixa SICOB 240 SR 124");
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 10u);
    const char* segmentos = "PQRPQR";
    for (int i = 0; i < 6; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', segmentos[i]);
        EXPECT_EQ(Campo(l[2 + i], 9, 5), "0000" + std::to_string(i + 1));
        EXPECT_EQ(Campo(l[2 + i], 16, 2), "01");
    }
    // The two digits cover different data, so they are fetched separately. The flag chooses the
    // variant: the header uses the false one of CalcularDVAgenciaCodigo, segment P the true one.
    const std::string dvAg = Layout().CalcularDVCedente(t1, true);
    const std::string dv8 = Layout().CalcularDVAgenciaCodigo(false);
    EXPECT_EQ(Campo(l[0], 33, 16), "123412312345678" + dvAg);
    // Agency 01234 with digit 5, the eight-digit part of the code in twelve places, its digit 9
    // (worked out in CheckDigits) and the combined digit. The 9 is written out, so changing the
    // payee code in SetUp means changing it here.
    EXPECT_EQ(Campo(l[0], 53, 20), "012345000012345678" "9" + dv8);
    EXPECT_EQ(Campo(l[0], 164, 3), "030");
    EXPECT_EQ(Campo(l[0], 192, 20), "REMESSA-PRODUCAO    ");
    EXPECT_EQ(Campo(l[1], 14, 3), "020");
    EXPECT_EQ(Campo(l[1], 34, 15), "123412312345678");
    EXPECT_EQ(Campo(l[2], 24, 14), "0000123456789" + Layout().CalcularDVAgenciaCodigo(true));
    // The ten-digit number followed directly by its check digit 1.
    EXPECT_EQ(Campo(l[2], 47, 11), "90000001231");
    EXPECT_EQ(Campo(l[2], 61, 2), "22");
    EXPECT_EQ(Campo(l[2], 118, 9), "000000000");
    // A title with neither date gets 3 and 00 for the protest and 2 and 000 for the write-off, the
    // counterpart of the second title's 1, 10, 1 and 030.
    EXPECT_EQ(Campo(l[2], 221, 7), "3002000");
    EXPECT_EQ(Campo(l[5], 47, 11), "8200000124" + Layout().CalcularDigitoVerificador(t2));
    EXPECT_EQ(Campo(l[5], 221, 7), "1101030");  // protest after 10 days; write-off after 30
    EXPECT_EQ(Campo(l[3], 155, 55), std::string(15, '0') + std::string(40, ' '));  // no guarantor
    EXPECT_EQ(Campo(l[6], 129, 8), "05900000");
    EXPECT_EQ(Campo(l[6], 154, 1), "2");
    // Code 2, the date 11032027 (the day after the due date) and the rate with two decimals, so
    // 200 stands for 2 %. The title without a fine has zeros throughout.
    EXPECT_EQ(Campo(l[7], 66, 24), "211032027000000000000200");
    EXPECT_EQ(Campo(l[4], 66, 24), "000000000000000000000000");
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 18, 12), "000001000010");
    ExpectGolden(arquivo, "caixasicob_remessa240.rem");
    EXPECT_EQ(Gerar(c240), arquivo);
}

TEST_F(CaixaSicob, Remessa400NossoNumeroByCarteiraFineAndSequence) {
    TOrviTitulo& cs = Novo("CS", "123");
    TOrviTitulo& de = Novo("DE", "124");
    de.NumeroDocumento = "NF-2";
    de.PercentualMulta = 2;
    // The first message goes into the detail itself at column 77, in upper case and padded to 30.
    // The list of record types below shows that messages add no record of their own here.
    de.Mensagem() = {"Nao receber apos 30 dias", "segunda linha"};
    de.SetDataProtesto(EncodeDate(2027, 3, 25));
    TOrviTitulo& cr = Novo("CR", "125");
    cr.NumeroDocumento = "NF-3";
    cr.Sacado().CEP = "5900000";
    cr.ValorDesconto = Money("5,00");
    cr.DataDesconto = EncodeDate(1999, 12, 31);
    CodigoDeBarras(b, cs, "Caixa SICOB 400 CS 123");
    CodigoDeBarras(b, de, "Caixa SICOB 400 DE 124");
    CodigoDeBarras(b, cr, "Caixa SICOB 400 CR 125");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    const char* tipos = "01119";
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i][0], tipos[i]) << "line " << i + 1;
        EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1));
    }
    const std::string codigo = "123412312345678" + Layout().CalcularDVCedente(cs, true);
    EXPECT_EQ(Campo(l[0], 27, 16), codigo);
    EXPECT_EQ(Campo(l[0], 77, 18), "104C ECON FEDERAL ");
    // The generation date comes from the fixed clock, 19 December 2026; it is not derived from the
    // titles.
    EXPECT_EQ(Campo(l[0], 95, 6), "191226");
    EXPECT_EQ(Campo(l[0], 390, 5), "00005");
    EXPECT_EQ(Campo(l[1], 18, 16), codigo);
    EXPECT_EQ(Campo(l[1], 63, 11), "0000000000 ");  // CS: no number
    // The carteira code 11 followed by the occurrence 01. The DE title has 41 in the same place.
    EXPECT_EQ(Campo(l[1], 107, 4), "1101");
    EXPECT_EQ(Campo(l[1], 157, 2), "07");             // no protest
    EXPECT_EQ(Campo(l[1], 358, 10), "0000000000");
    EXPECT_EQ(Campo(l[2], 63, 11), "9000000124" + Layout().CalcularDigitoVerificador(de));
    EXPECT_EQ(Campo(l[2], 77, 30), "NAO RECEBER APOS 30 DIAS      ");
    EXPECT_EQ(Campo(l[2], 107, 2), "41");
    // Setting a protest date changes this instruction from 07 to 00 and puts the days, 25 - 10 =
    // 15, at column 392.
    EXPECT_EQ(Campo(l[2], 157, 2), "00");
    EXPECT_EQ(Campo(l[2], 358, 10), "0000000003");  // 2 % of 150,00: 3 units
    EXPECT_EQ(Campo(l[2], 392, 2), "15");
    EXPECT_EQ(Campo(l[3], 63, 11), "9000000125" + Layout().CalcularDigitoVerificador(cr));  // CR, payee prints
    EXPECT_EQ(Campo(l[3], 174, 6), "777777");
    EXPECT_EQ(Campo(l[3], 327, 8), " 5900000");
    EXPECT_EQ(Campo(l[3], 275, 40), "RUA DAS FLORES, 10 APTO 2               ");
    EXPECT_EQ(cs.Instrucao1(), "");  // the title keeps its instructions
    ExpectGolden(arquivo, "caixasicob_remessa400.rem");
    EXPECT_EQ(Gerar(c400), arquivo);

    // The bank prints: CR carries no number either; a convênio of 7 makes every detail type 7.
    b.Cedente().ResponEmissao = tbBancoEmite;
    b.Cedente().Convenio = "1234567";
    l = Linhas(Gerar(c400));
    EXPECT_EQ(Campo(l[3], 63, 11), "0000000000 ");
    EXPECT_EQ(Campo(l[2], 63, 10), "9000000124");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(l[i][0], '7') << "line " << i + 1;
}

// A CNAB 240 return: header, batch header, T/U of a rejected title (reason
// "07"), T/U of a paid one with blanks for its reason, trailers.
TEST_F(CaixaSicob, Retorno240ReadsTAndUAndKeepsThePayee) {
    // The first ten columns shared by the details; each line adds the last three digits of its
    // sequence, the segment letter and the movement code.
    const std::string cab = "1040001300";
    const std::vector<std::string> linhas = {
        Linha(240).at(1, "10400000").at(53, "01234").at(63, "00012345").at(72, "6").at(73, "PADARIA DO ARQUIVO")
            .at(143, "2").at(144, "20122026").at(158, "000042"),
        Linha(240).at(1, "10400011T").at(18, "2").at(19, "011222333000181").at(200, "21122026"),
        Linha(240).at(1, cab + "001T 03").at(47, "9000000123").at(59, "SEU-1").at(74, "10032027")
            .at(82, "000000000015000").at(106, "NF-1").at(214, "07"),
        Linha(240).at(1, cab + "002U 03"),
        Linha(240).at(1, cab + "003T 06").at(47, "9000000124").at(74, "10032027").at(82, "000000000015000")
            .at(106, "NF-2").at(199, "000000000000250"),
        Linha(240).at(1, cab + "004U 06").at(18, "000000000000100").at(78, "000000000015100")
            .at(93, "000000000014850").at(138, "1103202712032027"),
        Linha(240).at(1, "10400015"),
        Linha(240).at(1, "10499999"),
    };
    b.LayoutRemessa = c240;
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");  // LeCedenteRetorno is off
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 20));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 21));
    // Reading needs a width of its own for the nosso número, and afterwards the bank must be back
    // at 0. A width left behind would affect titles added later.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 0);  // the width is given back
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& r = b.ListadeBoletos()[0];
    EXPECT_EQ(r.NossoNumero(), "9000000123");
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The eleven columns from 59 are kept as they stand, trailing blanks included, so comparing
    // with the bare text would fail.
    EXPECT_EQ(r.SeuNumero.str(), "SEU-1      ");
    ASSERT_EQ(r.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(r.MotivoRejeicaoComando[0], "07");
    EXPECT_EQ(r.DescricaoMotivoRejeicaoComando[0], "07-Agência/Conta/DV inválido.");
    const TOrviTitulo& p = b.ListadeBoletos()[1];
    EXPECT_TRUE(p.MotivoRejeicaoComando.empty());  // blanks are no reason
    EXPECT_EQ(p.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(p.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(p.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(p.ValorDespesaCobranca, Money("2,50"));
    EXPECT_DOUBLE_EQ(p.ValorMoraJuros, 1.0);
    EXPECT_EQ(p.ValorRecebido, Money("151,00"));
    // The figures agree: 150,00 plus 1,00 of interest is the 151,00 received, and taking off the
    // 2,50 charge leaves 148,50.
    EXPECT_EQ(p.ValorCreditado, Money("148,50"));
    EXPECT_EQ(p.DataOcorrencia, EncodeDate(2027, 3, 11));
    EXPECT_EQ(p.DataCredito, EncodeDate(2027, 3, 12));

    // With LeCedenteRetorno the payee comes from the file.
    b.LeCedenteRetorno = true;
    std::istringstream de_novo(Arquivo(linhas));
    b.LerRetorno(&de_novo);
    EXPECT_EQ(b.Cedente().Nome, "PADARIA DO ARQUIVO");
    EXPECT_EQ(b.Cedente().ContaDigito, "6");

    // Not a SICOB 240 return (no "2" at 143).
    b.NomeArqRetorno = "x.ret";
    std::vector<std::string> outro = linhas;
    // Index 142 is column 143, as columns count from 1. The lines are copied first so that the
    // good set stays unchanged.
    outro[0][142] = ' ';
    try {
        Layout().LerRetorno240(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE();
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "x.retnão é um arquivo de retorno do Caixa Economica Federal");
    }
}

TEST_F(CaixaSicob, Retorno400ReasonsPayeeAndABadReason) {
    // Builds a 400 detail with fixed dates and amounts; the parameters are the parts that decide
    // how a line is treated. No credit date is filled in, which is why DataCredito is expected to
    // be 0.
    auto detalhe = [](const char* tipo, const char* nosso, const char* ocorrencia, const char* motivo, const char* seq) {
        return Linha(400).at(1, tipo).at(39, "SEU-1").at(63, nosso).at(87, motivo).at(107, "41").at(109, ocorrencia)
            .at(111, "110327").at(117, "NF-1").at(147, "100327").at(153, "0000000015000").at(182, "0000250")
            .at(254, "0000000015000").at(395, seq);
    };
    std::vector<std::string> linhas = {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "12345000123456").at(47, "PADARIA DO ARQUIVO").at(77, "104")
            .at(95, "181226").at(101, "0000009").at(150, "7654321").at(395, "000001"),
        detalhe("1", "9000000123", "03", "00", "000002"),
        detalhe("7", "9000000124", "02", "07", "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    };
    b.LayoutRemessa = c400;
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    // LeCedenteRetorno is off: the payee stays as it was.
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    EXPECT_EQ(b.Cedente().CodigoCedente, "12312345678");
    // This number comes from 0000009 at column 101 of the header.
    EXPECT_EQ(b.NumeroArquivo, 9);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 0);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& a = b.ListadeBoletos()[0];
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoAbatimentoConcedido);
    EXPECT_TRUE(a.MotivoRejeicaoComando.empty());  // "00" is no reason
    EXPECT_EQ(a.NossoNumero(), "9000000123");
    EXPECT_EQ(a.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2027, 3, 11));
    EXPECT_EQ(a.DataCredito, 0.0);  // 176-181 hold no number
    // Its record has type 7, which is read just like type 1.
    const TOrviTitulo& baixa = b.ListadeBoletos()[1];
    EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixado);  // 02 in the 400 table
    ASSERT_EQ(baixa.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando[0], "07-Correspondente Não Bancário.");

    b.LeCedenteRetorno = true;
    {
        std::istringstream de_novo(Arquivo(linhas));
        b.LerRetorno(&de_novo);
    }
    EXPECT_EQ(b.Cedente().Nome, "PADARIA DO ARQUIVO");
    // The header has a code at column 150, and that one is taken rather than the digits that
    // follow the agency at column 27. The agency's digit 5 does come from column 27, where 12345
    // is agency 1234 and its digit.
    EXPECT_EQ(b.Cedente().CodigoCedente, "7654321");
    EXPECT_EQ(b.Cedente().AgenciaDigito, "5");

    // A reason that is not a number leaves its detail out, naming the line.
    linhas[2] = detalhe("1", "9000000124", "02", "X7", "000003");
    std::istringstream ruim(Arquivo(linhas));
    b.LerRetorno(&ruim);
    EXPECT_EQ(NaoLidas(b), Nomes{"3: Linha 3 do retorno: motivo de rejeição 'X7' não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    // The width must be given back also when a detail could not be read.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 0);

    // Header and trailer only: no title.
    const std::vector<std::string> vazio = {linhas[0], linhas[3]};
    // The reader is called directly while one title is still in the list. A count of 0 afterwards
    // shows that it empties the list itself, even when the file brings no title.
    Layout().LerRetorno400(TLinhasRetorno(vazio.begin(), vazio.end()));
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
}

TEST_F(CaixaSicob, TablesByLayoutAndReasonTexts) {
    TOrviCaixaEconomicaSICOB& l = Layout();
    b.LayoutRemessa = c240;
    // Code 2 is a confirmed entry in c240 and a write-off in c400, so asking under the wrong
    // layout gives a plausible but different answer.
    EXPECT_EQ(l.CodOcorrenciaToTipo(2), toRetornoRegistroConfirmado);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloDDARecusadoCIP), "53");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRetiradoDeCartorio), "24-Retirada de Cartório e Manutenção em Carteira");
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toTipoOcorrenciaNenhum);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloEmSer), "");
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(2), toRetornoBaixado);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), "99-Rejeição do Título");
    EXPECT_EQ(l.CodOcorrenciaToDescricao(33), "33-Estorno de Baixa / Liquidação");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(32), toRemessaCancelarDesconto);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(7), toRemessaAlterarControleParticipante);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoRegistroRecusado, 1, "01-Código do banco inválido"},
        {toRetornoInstrucaoRejeitada, 60,
         "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não cadastrado” ou\r\n"
         "“Agência Cedente não cadastrada ou desativada”."},
        {toRetornoAlteracaoOutrosDadosRejeitada, 81, "81-Literal ‘REMESSA-TESTE’ válida somente para fase de testes."},
        {toRetornoRegistroConfirmado, 92, "92-Código de movimento divergente entre grupo de segmentos."},
        {toRetornoRegistroRecusado, 17, ""},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 10, "10-Comandada Cliente Arquivo."},
        {toRetornoDebitoTarifas, 11, "11-Custas de Edital"},
        {toRetornoLiquidado, 1, ""},
        {toRetornoTituloEmSer, 1, ""},
    };
    // The layout is still c400 from above and applies to the whole table. A reason that is unknown
    // for its occurrence gives an empty text, also for a payment, unlike the general text of the
    // other Caixa class.
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), c.texto) << c.codigo;
}

TEST_F(CaixaSicob, RemessaRefusesWhatDoesNotFit) {
    TOrviTitulo& t = Novo("DE", "123");
    // Nine digits for a field of eight: generation must fail rather than cut the code short. Both
    // layouts are tried because each writes the field in its own way.
    t.Sacado().CEP = "590000001";
    EXPECT_THROW(Gerar(c400), platform::sys::Exception);
    EXPECT_THROW(Gerar(c240), platform::sys::Exception);
    // A valid code is put back first, so that the protest days are the sole reason left for the
    // next two errors.
    t.Sacado().CEP = "59000000";
    // 120 needs three digits where the record has two, as in the 10 and 15 of the remittance
    // tests.
    t.SetDataProtesto(t.Vencimento() + 120);  // more days than the field holds
    EXPECT_THROW(Gerar(c400), platform::sys::Exception);
    EXPECT_THROW(Gerar(c240), platform::sys::Exception);
}

}  // namespace
}  // namespace boleto
