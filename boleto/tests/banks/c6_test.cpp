// C6 Bank (336): the "P" digit, the free field by issuer, the 710-character
// detail with its interest per day and message split (the title is not
// changed), the message record, the header's account and the return reader
// with four-digit reasons; CNAB 240 refused.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/c6/bancoc6.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Exercises the bank 336 code on digits, daily interest, the remittance file, the return file and
// the command tables. The fixture gives each test a component with bank and payee set, plus the
// payee's street and number, which the detail line prints. Titles go in through Novo and come out
// through Gerar as text, which is split into lines and checked by column. Return tests go the
// other way, from hand-made lines either straight to the bank class or through the component,
// which first has to find the bank.
class C6 : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoC6);
        Beneficiario(b);
        b.Cedente().Logradouro = "Rua do Sol";
        b.Cedente().NumeroRes = "45";
    }
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "1000,00") {
        return Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        const std::string s = out.str();
        // Record lengths are mixed in this file: type 1 lines have 710 characters and the others
        // 400, so one fixed width cannot be checked for the whole file.
        for (const std::string& l : Linhas(s)) EXPECT_EQ(l.size(), l[0] == '1' ? 710u : 400u) << l;
        return s;
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

// The digits agree with a modulus 11 over carteira and ten-digit number, weights 2 to 7 repeating
// from the right. 10/8: 8*2 + 1*7 = 23, remainder 1, so 10, written P. 10/2: 4 + 7 = 11, remainder
// 0, written 0. 10/1: 2 + 7 = 9, so 11 - 9 = 2. 20/4: 8 + 14 = 22, again 0, this time with the
// other carteira.
TEST_F(C6, CheckDigitFreeFieldAndPrintedFields) {
    struct Caso {
        const char* carteira;
        const char* nosso;
        const char* digito;
    };
    const Caso casos[] = {{"10", "8", "P"}, {"10", "2", "0"}, {"10", "1", "2"}, {"20", "4", "0"}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.carteira << "/" << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("C6 ") + c.carteira + "/" + c.nosso);
        EXPECT_EQ(barras.substr(0, 4), "3369");
        // Payee code 12, number 10, carteira 2 and one issuer digit make 25. The check digit is
        // left out, so a P cannot get into the barcode.
        EXPECT_EQ(barras.substr(19), std::string("000000004567") + t.NossoNumero() + c.carteira + "4");
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    b.Cedente().ResponEmissao = tbBancoEmite;
    // The issuer digit is the last of the barcode: 4 in the loop above, 3 once the bank issues the
    // slip. It is read from the payee at build time, so it changes for titles that already exist.
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t).back(), '3') << "bank-issued";
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000008");
    // The printed code drops leading zeros, while the barcode and the header pad the code to
    // twelve digits.
    b.Cedente().CodigoCedente = "000123";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234 / 123");
}

TEST_F(C6, InterestPerDayByCode) {
    struct Caso {
        TOrviCodigoJuros codigo;
        double mora;
        const char* valor;
        double dia;
    };
    // A monthly rate or amount is divided by 30: 3 % of 1000,00 is 30,00 a month and 1,00 a day. A
    // daily rate is only applied to the value, and a daily amount passes through as it is. Very
    // small results vanish: 1 % of 3,75 is 0.0375 a month, 0.00125 a day, which rounds to 0.00.
    const Caso casos[] = {
        {cjTaxaMensal, 3, "1000,00", 1.00},   {cjValorMensal, 30, "1000,00", 1.00},
        {cjTaxaDiaria, 0.1, "1000,00", 1.00}, {cjValorDia, 0.37, "1000,00", 0.37},
        {cjTaxaMensal, 1, "3,75", 0.00},      {cjValorMensal, 0.375, "1,00", 0.01},  // 0.0125 down
        {cjValorMensal, 0.45, "1,00", 0.02},  // 0.015: the half goes to the even cent
        {cjTaxaMensal, 0, "1000,00", 0.00},
    };
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo("10", "1", c.valor);
        t.CodigoMoraJuros = c.codigo;
        t.ValorMoraJuros = c.mora;
        EXPECT_DOUBLE_EQ(TOrviBancoC6::JurosAoDia(t), c.dia) << c.mora << " " << c.valor;
    }
}

// Two titles take opposite paths. t1 has interest, fine, a second discount, partial payment and a
// message too long for its detail line, so a type 2 line follows it. t2 has a short message and
// gets no such line. With header and trailer that is five lines, and t2 is at l[3].
TEST_F(C6, Remessa710Golden) {
    TOrviTitulo& t1 = Novo("20", "8");
    t1.CodigoMoraJuros = cjTaxaMensal;
    t1.ValorMoraJuros = 3;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    const std::string longa(100, 'x');
    // The blanks at both ends and the three separate lines matter: the writer has to trim each
    // line, join them with one blank and only then cut, wherever the cut falls.
    t1.Mensagem() = {"  Nao receber apos 30 dias do  ", longa.substr(0, 60) + "y", "fim"};
    t1.ValorDesconto2() = Money("3,00");
    t1.DataDesconto2() = EncodeDate(2027, 3, 5);
    t1.TipoPagamento() = tpAceita_Valores_entre_Minimo_Maximo;
    t1.ValorMinPagamento() = Money("500,00");
    t1.ValorMaxPagamento() = Money("1000,00");
    t1.QtdePagamentoParcial() = 3;
    TOrviTitulo& t2 = Novo("10", "2", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.SeuNumero.clear();
    t2.Mensagem() = {"Curta"};
    // Taken before writing, so the later comparison shows whether the split altered the title's
    // own list.
    const TStringList original = t1.Mensagem();
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0], "01219");
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       000000004567        ");
    EXPECT_EQ(Campo(l[0], 77, 3), "336");
    EXPECT_EQ(Campo(l[0], 109, 12), "000000123456");
    // The remittance number has eight digits here, followed by the six-digit line sequence.
    EXPECT_EQ(Campo(l[0], 387, 14), "00000005000001");
    EXPECT_EQ(Campo(l[1], 1, 17), "10211222333000181");
    // For 20/8 the sum is 8*2 + 2*7 = 30, remainder 8, so the digit is 3. The number has one more
    // zero in front.
    EXPECT_EQ(Campo(l[1], 63, 12), "0" "0000000008" "3");
    EXPECT_EQ(Campo(l[1], 83, 3), "336") << "carteira 20";
    EXPECT_EQ(Campo(l[3], 83, 3), "000");
    EXPECT_EQ(Campo(l[1], 107, 4), "2001");
    // The line carries interest per day, not the monthly rate: 30,00 / 30 = 1,00, or 100 cents.
    EXPECT_EQ(Campo(l[1], 161, 13), "0000000000100") << "3 % a month on 1000.00";
    EXPECT_EQ(Campo(l[1], 174, 6), "      ");
    EXPECT_EQ(Campo(l[1], 193, 6), "110327");
    // The trimmed first line has 27 characters. With the joining blank, two X of the second line
    // still fit into the 30 columns.
    EXPECT_EQ(Campo(l[1], 352, 30), "NAO RECEBER APOS 30 DIAS DO XX");
    EXPECT_EQ(Campo(l[1], 382, 12), "202 110327" "00");
    EXPECT_EQ(Campo(l[1], 401, 16), "0211222333000181");
    EXPECT_EQ(Campo(l[1], 457, 40), "RUA DO SOL 45" + std::string(27, ' '));
    EXPECT_EQ(Campo(l[1], 514, 8), "59000000");
    EXPECT_EQ(Campo(l[1], 522, 17), "MARIA@EXAMPLE.COM");
    // Six-digit date and 13-digit amount of the second discount. The 19 columns after it have the
    // same width and stay blank, as no further discount is set.
    EXPECT_EQ(Campo(l[1], 642, 19), "050327" "0000000000300");
    EXPECT_EQ(Campo(l[1], 661, 19), std::string(19, ' '));
    // Minimum and maximum are amounts in cents, 500,00 and 1000,00, and the closing 03 is the
    // number of partial payments.
    EXPECT_EQ(Campo(l[1], 680, 31), "2V" "0000000050000" "0000000100000" " 03");
    // The rest of the message: from character 31, in 80-character pieces.
    EXPECT_EQ(Campo(l[2], 1, 81), "2" + std::string(58, 'X') + "Y FIM" + std::string(17, ' '));
    // The 63 characters left over fill only the first piece; the other three, 3 * 80 = 240
    // columns, stay blank.
    EXPECT_EQ(Campo(l[2], 82, 240), std::string(240, ' '));
    EXPECT_EQ(Campo(l[2], 366, 29), "NF-1      " "100327" "0000000100000");
    EXPECT_EQ(Campo(l[3], 111, 10), "NF-2      ");
    EXPECT_EQ(Campo(l[3], 38, 4), "NF-2") << "the document number when there is no seu número";
    EXPECT_EQ(Campo(l[3], 352, 30), "CURTA" + std::string(25, ' '));
    EXPECT_EQ(t1.Mensagem(), original) << "the title keeps its message";
    // A writer that kept the cut message, or counters from the first run, would produce different
    // text the second time.
    EXPECT_EQ(Gerar(), arquivo) << "writing twice gives the same file";
    ExpectGolden(arquivo, "c6_remessa400.rem");

    // Modalidade 2 replaces the account in the header with zeros. It is changed only after the
    // golden comparison, which needs the account there.
    b.Cedente().Modalidade = "2";
    EXPECT_EQ(Campo(Linhas(Gerar())[0], 109, 12), std::string(12, '0'));

    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
}

// The parameters set the header's bank and payee code. The first detail is a refused entry with
// all fields; the second has an unknown occurrence and species 77 and no due date. Reasons at
// column 378 are four characters each, so 90039024 followed by four blanks and 0000 has two real
// ones.
std::vector<std::string> RetornoC6(const char* banco = "336", const char* codigo = "000000004567") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(22, "00042").at(51, "PADARIA ESTRELA LTDA").at(39, codigo)
            .at(77, banco).at(125, "181226").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(18, "00001234567").at(29, "8").at(38, "SEU-1")
            .at(63, "0000000008").at(107, "20").at(109, "03161226").at(117, "NF-1").at(147, "100327")
            .at(153, "0000000100000").at(174, "01").at(176, "0000000000250").at(378, "90039024    0000")
            .at(395, "000002"),
        Linha(400).at(1, "102").at(63, "0000000002").at(107, "14").at(109, "77161226").at(174, "77")
            .at(254, "0000000005050").at(296, "171226").at(378, "9003").at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(C6, Retorno400) {
    const auto linhas = RetornoC6();
    // The bank class is called directly and LeCedenteRetorno is left off, so the payee set by the
    // fixture must match the file and keep its name.
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000008");
    EXPECT_EQ(t.Carteira(), "20");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "blanks and 0000 are no reason";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "9003-Cep sem praça de cobrança");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "9024-Identificação do título inválida");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    // The second line has carteira 14 where the first has 20, and the title is expected to be
    // marked as discounted.
    EXPECT_EQ(u.CaracTitulo, tcDescontada);
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "77 - desconhecido");
    // An occurrence without a type of its own keeps its text on the title. Asking by type alone
    // gives the text of code 02, which says nothing about the line that was read.
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "reasons only for refusals";
    EXPECT_EQ(u.EspecieDoc, "");
    EXPECT_EQ(u.ValorRecebido, Money("50,50"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    // The same code has different texts for a refused entry and a refused instruction, so the
    // occurrence must be passed along with the reason.
    EXPECT_EQ(TOrviBancoC6::CodMotivoRejeicaoToDescricao4(toRetornoInstrucaoRejeitada, "9003"),
              "9003 - Outros Motivos") << "the first table is for refused entries";
    EXPECT_EQ(TOrviBancoC6::CodMotivoRejeicaoToDescricao4(toRetornoRegistroRecusado, "9087")
                  .rfind("9087-Os títulos de carteira de cobrança direta só podem ser enviados para contas de cobrnaça", 0),
              0u) << "the bank's typo kept";

    // With the payee from the file, through the component.
    TOrviBoleto f;
    // The wrong bank is set first, so the result shows that the header's 336 selects the bank
    // class before the details are read.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoC6);
    // The published name (47-76) shares 47-50 with the code (39-50).
    EXPECT_EQ(f.Cedente().Nome, "4567PADARIA ESTRELA LTDA");
    EXPECT_EQ(f.Cedente().Agencia(), "0001");
    EXPECT_EQ(f.Cedente().ContaDigito, "8");
    EXPECT_EQ(f.Cedente().CodigoCedente, "000000004567");
}

// The title added first and the fixture's payee act as markers: a refused file must leave one
// title and the same name and code. This holds even with LeCedenteRetorno on, when the payee would
// otherwise be taken from the file.
TEST_F(C6, RefusedReturnsLeavePayeeAndTitles) {
    Novo("10", "1");
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        bool leCedente;
        const char* mensagem;
    };
    // In the last case both codes look equal in the message because the blanks are trimmed for
    // display. The file is still refused, since its code has blanks where the twelve-digit form
    // has zeros.
    const Caso casos[] = {
        {"another bank", RetornoC6("237"), false, "r.retnão é um arquivo de retorno do C6BANK"},
        {"another payee", RetornoC6("336", "000000009999"), false,
         "O Código de cedente do arquivo 000000009999 não é o mesmo do componente 4567."},
        {"a code without its zeros, even from the file", RetornoC6("336", "        4567"), true,
         "O Código de cedente do arquivo 4567 não é o mesmo do componente 4567."},
    };
    for (const Caso& c : casos) {
        // Names the case in failure output, as the checks below are the same lines for each one.
        SCOPED_TRACE(c.nome);
        b.LeCedenteRetorno = c.leCedente;
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(c.linhas.begin(), c.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto&) {
            // The specific type is caught first so that it cannot be taken for the general
            // exception the callers get here.
            ADD_FAILURE() << "the general exception is expected";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
        EXPECT_EQ(b.Cedente().CodigoCedente, "4567");
    }
    // The loop ends with the flag on, so it is reset before the next call. CNAB 240 is refused
    // even for an empty list.
    b.LeCedenteRetorno = false;
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno240(TLinhasRetorno()), platform::sys::Exception);
}

TEST_F(C6, CommandTable) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaOutrasAlteracoes), "90");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaBaixaporPagtoDiretoCedente), "34");
    // 01 is also the command on the detail line of a title whose command was never set.
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaDispensarJuros), "01");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(19), toRemessaCancelarInstrucaoProtesto);
    // Bank texts are compared letter by letter, so correcting a spelling in the table breaks this
    // check.
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "20-Confirma instruão de sustação de protesto");
    // The numeric lookup returns nothing even for 9003, a reason that exists. The texts come from
    // CodMotivoRejeicaoToDescricao4, which takes the code as a string.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 9003), "") << "the base's slot";
}

}  // namespace
}  // namespace boleto
