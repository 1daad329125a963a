// Base layout answers: due-date factor, bar code and digitable line, species,
// instruction pair, CNAB 400 message record, file names and return checks.
#include <gtest/gtest.h>

#include <platform/sys/datetime.h>

#include "fixtures.h"

namespace boleto {
namespace {

using namespace boleto::testing;
using platform::sys::EncodeDate;

// The factor counts days from 1000 on 2000-07-03. 2025-02-21 is 8999 days later and gives 9999,
// and the next day restarts at 1000 instead of growing to five digits. 2026-12-19 is 665 days into
// the second cycle, hence 1665.
TEST(FatorVencimento, CyclesEvery9000Days) {
    TOrviBoleto b;
    TOrviBancoClass& l = b.Banco().BancoClass();
    const struct {
        int y, m, d;
        const char* fator;
    } cases[] = {{2000, 7, 3, "1000"}, {2000, 7, 4, "1001"}, {2025, 2, 21, "9999"},
                 {2025, 2, 22, "1000"}, {2026, 12, 19, "1665"}, {1997, 10, 7, "0000"}};
    for (const auto& c : cases) EXPECT_EQ(l.CalcularFatorVencimento(EncodeDate(c.y, c.m, c.d)), c.fator) << c.y;
    // A zero date stands for a title without a due date and must give four zeros, because the bar
    // code has a fixed slot for the factor.
    EXPECT_EQ(l.CalcularFatorVencimento(0), "0000");
}

TEST(CodigoBarras, GeneralDigitIsNeverZero) {
    TOrviBoleto b;
    TOrviBancoClass& l = b.Banco().BancoClass();
    // Sums giving remainders 0 and 1 both answer 1.
    for (int i = 0; i < 200; ++i) {
        // Each number has 13 digits, so 30 leading threes bring it to 43, the length of a bar code
        // without its own check digit. Stepping by 7919 varies the digits enough to reach many
        // remainders.
        std::string code = std::to_string(1000000000000LL + i * 7919LL);
        code = std::string(43 - code.size(), '3') + code;
        const std::string d = l.CalcularDigitoCodigoBarras(code);
        EXPECT_NE(d, "0");
        EXPECT_EQ(std::stoi(d), Mod11Barcode(code)) << code;
    }
}

TEST(CodigoBarras, LayoutAndDigitableLineAgree) {
    TOrviBoleto b;
    UseTestLayout(b);
    FillCedente(b);
    const struct {
        const char* nosso;
        const char* valor;
        int y, m, d;
    } cases[] = {{"1", "0,01", 2026, 12, 19},        {"12345", "150,00", 2027, 1, 31},
                 {"99999999", "1234,56", 2025, 2, 22}, {"4711", "99999999,99", 2030, 6, 1},
                 {"300", "10,125", 2000, 7, 3},        {"8", "0", 0, 0, 0}};
    // The last row passes date 0 and value 0, so the bar code must still be well formed with
    // factor 0000 and no amount. The row with 10,125 has more decimals than the cents field holds.
    for (const auto& c : cases) {
        TOrviTitulo& t = AddTitulo(b, "1", c.nosso, c.valor, c.y ? EncodeDate(c.y, c.m, c.d) : 0);
        const std::string barras = b.Banco().MontarCodigoBarras(t);
        const std::string linha = b.Banco().MontarLinhaDigitavel(barras, t);
        // 47 digits plus three dots and four blanks make the 54 printed characters.
        EXPECT_EQ(linha.size(), 54u);
        EXPECT_EQ(barras.substr(0, 4), "9999");
        // Index 4 holds the general check digit, so the factor starts at index 5.
        EXPECT_EQ(barras.substr(5, 4), b.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
        ExpectBarcodeAndLineAgree(barras, linha);
    }
}

TEST(CodigoBarras, KnownTitle) {
    TOrviBoleto b;
    UseTestLayout(b);
    FillCedente(b);
    TOrviTitulo& t = AddTitulo(b, "1", "12345", "150,00", EncodeDate(2027, 1, 31));
    const std::string barras = b.Banco().MontarCodigoBarras(t);
    // bank 999, currency 9, digit, factor 1708, 150,00 in cents, free field.
    EXPECT_EQ(barras.substr(0, 4) + barras.substr(5), "9999" "1708" "0000015000" "1234" "09" "00000012345" "0098765" "0");
    // The first block is bank, currency and the first five digits of the free field, 9999 and
    // 12340. Modulo 10 with weights 2 and 1 from the right sums to 50, so its check digit is 0.
    EXPECT_EQ(b.Banco().MontarLinhaDigitavel(barras, t).substr(0, 12), "99991.23400 ");
}

TEST(DigitoVerificador, WeightsFromTheLayout) {
    TOrviBoleto b;
    // The weights belong to the layout, so the selection has to come before the digit is asked
    // for. Counting from the right, the 9 takes weight 2, the 1 takes 3, and the carteira's 1 is
    // the eleventh digit, where the second round of weights has reached 6.
    b.Banco().SetTipoCobranca(cobUnicredRS);  // weights 2 to 7
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("1");
    t.SetNossoNumero("19");
    // "001" + "0000000019": 9*2 + 1*3 + 1*6 (carteira digit, weights wrap after 7) = 27,
    // 27 mod 11 = 5, 11 - 5 = 6
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "6");
}

TEST(Especie, CodesByLayout) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    TOrviBancoClass& l = b.Banco().BancoClass();
    const struct {
        const char* especie;
        const char* c400;
        const char* c240;
    } cases[] = {{"dm", "01", "02"}, {"NP", "02", "12"}, {"XYZ", "XYZ", "99"}, {"CPR", "CPR", "25"}, {"OU", "99", "99"}};
    // LayoutRemessa is switched on the same title, so the code must be looked up at each call.
    // Lower case is accepted. An unknown species passes through as text in CNAB 400 but becomes 99
    // in CNAB 240, and CPR has a code in CNAB 240 alone.
    for (const auto& c : cases) {
        t.EspecieDoc = c.especie;
        b.LayoutRemessa = c400;
        EXPECT_EQ(l.DefineEspecieDoc(t), c.c400) << c.especie;
        b.LayoutRemessa = c240;
        EXPECT_EQ(l.DefineEspecieDoc(t), c.c240) << c.especie;
    }
}

TEST(InstrucoesProtesto, Pairs) {
    TOrviBoleto b;
    TOrviBancoClass& l = b.Banco().BancoClass();
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetVencimento(EncodeDate(2026, 12, 1));
    t.Instrucao1() = "9";
    t.Instrucao2() = " 44 ";
    // Typed instructions are trimmed and zero-filled to two digits each: "9" and " 44 " give 09
    // and 44.
    EXPECT_EQ(l.DefineInstrucoesProtesto(t), "0944");
    t.DataBaixa = EncodeDate(2026, 12, 31);
    // A write-off date replaces the typed pair with 44 and the days after the due date, here 30.
    EXPECT_EQ(l.DefineInstrucoesProtesto(t), "4430");
    t.Instrucao1() = "";
    t.SetDataProtesto(EncodeDate(2027, 1, 20));
    // DataBaixa is still set, yet the protest date decides: 06 and the 50 days from 1 December to
    // 20 January.
    EXPECT_EQ(l.DefineInstrucoesProtesto(t), "0650");
    // 104 days do not fit the two-digit field: refused, not cut to "10".
    t.NumeroDocumento = "NF-9";
    t.SetDataProtesto(EncodeDate(2027, 3, 15));
    try {
        l.DefineInstrucoesProtesto(t);
        ADD_FAILURE() << "no error";
    } catch (const EOrviBoleto& e) {
        EXPECT_EQ(std::string(e.what()), "Título NF-9, dias de protesto: o valor 104 não cabe em 2 posições");
    }
}

TEST(MensagemCnab400, OnlyWithTwoLinesOrMore) {
    TOrviBoleto b;
    FillCedente(b);
    b.Banco().SetTipoCobranca(cobBancoRendimento);  // nosso número 11, carteira 2
    // The payee is filled again now that the layout has changed, so its fields are set under the
    // new layout.
    FillCedente(b);
    TOrviTitulo& t = AddTitulo(b, "1", "123", "10,00", EncodeDate(2026, 12, 30));
    TOrviBancoClass& l = b.Banco().BancoClass();
    t.Mensagem() = {"ignorada"};
    // The first message line is not sent in this record, so a single line leaves nothing to write
    // and the result is empty, not a blank record.
    EXPECT_EQ(l.MontaInstrucoesCNAB400(t, 1), "");
    t.Mensagem() = {"ignorada", "Não aceitar após o vencimento", "linha 3"};
    const std::string r = l.MontaInstrucoesCNAB400(t, 1);
    // A fatal check, since the substr calls below would throw on a shorter record.
    ASSERT_EQ(r.size(), 400u);
    // After the record type come slots of 80 columns, at indexes 1, 81 and 161. Accents are
    // removed, and the unused third slot stays blank.
    EXPECT_EQ(r.substr(0, 31), "2Nao aceitar apos o vencimento ");
    EXPECT_EQ(r.substr(81, 7), "linha 3");
    EXPECT_EQ(r.substr(161, 80), std::string(80, ' '));
    EXPECT_EQ(r.substr(366, 3), "009");
    EXPECT_EQ(r.substr(382, 11), "00000000123");
    // The call passed sequence 1 and the record is numbered 2, so it follows the title's own
    // record.
    EXPECT_EQ(r.substr(394), "000002");
}

TEST(NomeArquivoRemessa, DailySequence) {
    TempDir dir;
    platform::sys::SetFixedNow(EncodeDate(2027, 3, 17) + 0.5);
    TOrviBoleto b;
    b.DirArqRemessa = dir.path();
    const std::string primeiro = b.Banco().CalcularNomeArquivoRemessa();
    EXPECT_EQ(primeiro, dir.path() + "/cb170301.rem");
    // The temporary stream closes at the end of this statement, so the file exists when the next
    // name is calculated. Day 17, month 03 and sequence 01 are taken, which moves the sequence to
    // 02.
    std::ofstream(primeiro) << "x";
    EXPECT_EQ(b.Banco().CalcularNomeArquivoRemessa(), dir.path() + "/cb170302.rem");
    b.NomeArqRemessa = "meu.rem";
    EXPECT_EQ(b.Banco().CalcularNomeArquivoRemessa(), dir.path() + "/meu.rem");
    // The fixed clock is global, so it has to be released or later tests would run on this date.
    platform::sys::ClearFixedNow();
}

TEST(ValidarDadosRetorno, ComparesCnpjAgencyAndAccount) {
    TOrviBoleto b;
    FillCedente(b);
    TOrviBancoClass& l = b.Banco().BancoClass();
    // Empty agency and account skip that comparison, as an empty CNPJ does further down.
    EXPECT_TRUE(l.ValidarDadosRetorno("", "", false, "11222333000181"));
    try {
        l.ValidarDadosRetorno("", "", false, "99999999000191");
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "CNPJ\\CPF: 99999999000191 do arquivo não corresponde aos dados do Cedente!");
    }
    // The agency matches despite its leading zero.
    EXPECT_TRUE(l.ValidarDadosRetorno("01234", "98765", false, ""));
    EXPECT_TRUE(l.ValidarDadosRetorno("1234", "4567", true, ""));
    try {
        l.ValidarDadosRetorno("1234", "98766", false, "");
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Agencia: 1234 \\ Conta: 98766 do arquivo não correspondem aos dados do Cedente!");
    }
    b.LeCedenteRetorno = true;
    // When the payee is to be taken from the file there is nothing to compare, so even wrong data
    // passes.
    EXPECT_TRUE(l.ValidarDadosRetorno("1", "2", false, "3"));
}

// A CPF payee's CNAB 240 header holds the CPF zero-filled to 14 digits.
TEST(ValidarDadosRetorno, CpfFilledToTheCnpjWidthMatches) {
    TOrviBoleto b;
    b.Cedente().TipoInscricao = pFisica;
    b.Cedente().SetCNPJCPF("529.982.247-25");
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_TRUE(l.ValidarDadosRetorno("", "", false, "00052998224725"));
    // One changed digit still fails, so the zero filling does not loosen the comparison.
    EXPECT_THROW(l.ValidarDadosRetorno("", "", false, "00052998224726"), EOrviBoleto);
}

// Interest in the remittance rounds half to even on the decimal value: 1.015
// is 101.4999... in binary but 101.5 -> 102 as written.
TEST(FormatarMoraJurosRemessa, HalfToEvenOnTheDecimalValue) {
    TOrviBoleto b;
    TOrviTitulo& t = b.CriarTituloNaLista();
    const struct {
        double valor;
        const char* out;
    } cases[] = {{1.015, "00102"}, {1.025, "00102"}, {1.005, "00100"}, {2.675, "00268"}, {0.1, "00010"}};
    // Ties go to the even cent: 101.5 gives 102, 102.5 also 102, 100.5 gives 100 and 267.5 gives
    // 268. The first argument is the field width.
    for (const auto& c : cases) {
        t.ValorMoraJuros = c.valor;
        EXPECT_EQ(b.Banco().BancoClass().FormatarMoraJurosRemessa(5, t), c.out) << c.valor;
    }
}

TEST(BaseLayout, IdentityAndRequiredData) {
    TOrviBoleto b;
    EXPECT_EQ(b.Banco().Nome(), "Não definido");
    EXPECT_EQ(b.Banco().Numero(), 0);
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
    const char* esperado[] = {"Nome do cedente não informado", "Conta não informada", "Dígito da conta não informado",
                              "Agência não informada", "Dígito da agência não informado"};
    TOrviCedente& c = b.Cedente();
    // The checks stop at the first missing item, so each round expects one message and then fills
    // just that item. The order of the messages, the switch and the checks must stay the same.
    for (int i = 0; i < 5; ++i) {
        try {
            b.ChecarDadosObrigatorios();
            FAIL() << i;
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), esperado[i]);
        }
        switch (i) {
            case 0: c.Nome = "X"; break;
            case 1: c.SetConta("1"); break;
            case 2: c.ContaDigito = "1"; break;
            case 3: c.SetAgencia("1"); break;
            case 4: c.AgenciaDigito = "1"; break;
        }
    }
    EXPECT_NO_THROW(b.ChecarDadosObrigatorios());
    b.LayoutRemessa = c400;
    // The base layout has no column to offer for this, so it raises an error instead of returning
    // a position.
    EXPECT_THROW(b.Banco().BancoClass().DefinePosicaoContaDigitoRetorno(), EOrviBoleto);
}

}  // namespace
}  // namespace boleto
