// Banco Pefisa (174): the "P" digit, the free field, the 710-character detail
// on C6 Bank's writer with Pefisa's departures, the message record of lines
// 2 to 5, CNAB 240 refused, the return reader (reasons, the accept flag of
// occurrence 19, years 2000-2099) and returns refused before anything changes.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/pefisa/bancopefisa.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Fixture for the Pefisa tests. The transmission code matters in both directions: the remittance
// detail carries it, and the return reader compares it with the account and digit in the file's
// header. Novo adds titles of carteira 09 with document NF-1, due 10/03/2027; Gerar and Recusa
// write them as remittance 5, for files expected to be written and to be refused.
class Pefisa : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoPefisa);
        Beneficiario(b);
        b.Cedente().CodigoTransmissao = "000000123456";
        b.Cedente().Logradouro = "Rua do Sol";
        b.Cedente().NumeroRes = "45";
    }
    TOrviTitulo& Novo(const char* nosso, const char* valor = "1000,00") {
        return Titulo(b, "09", "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Only the title record, type 1, is 710 characters long; header, message and trailer records
    // keep 400. The check runs on each file written.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        const std::string s = out.str();
        for (const std::string& l : Linhas(s)) EXPECT_EQ(l.size(), l[0] == '1' ? 710u : 400u) << l;
        return s;
    }
    // Returns the refusal's message, so that cases can compare it as text. It also checks that the
    // stream is still empty: a refused remittance must not leave half a file behind. If the file
    // is written after all, the text returned matches no expected message and the comparison shows
    // it.
    std::string Recusa() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(5, out);
        } catch (const std::exception& e) {
            EXPECT_TRUE(out.str().empty()) << "nothing written";
            return e.what();
        }
        return "(written)";
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Pefisa, CheckDigitFreeFieldAndPrintedFields) {
    struct Caso {
        const char* nosso;
        const char* digito;
    };
    // Carteira 09 and 123: sum 70, remainder 4. Remainder 1 gives "P", 0 gives "0".
    const Caso casos[] = {{"123", "7"}, {"1", "P"}, {"6", "0"}, {"2", "8"}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("Pefisa 09/") + c.nosso);
        EXPECT_EQ(barras.substr(0, 4), "1749");
        // The 25-digit free field: the payee code in twelve digits, the number in ten, the
        // carteira and a last digit for who issues the slip, 4 here for the payee.
        EXPECT_EQ(barras.substr(19), std::string("000000004567") + t.NossoNumero() + "094");
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0090000000123 7");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234/4567");
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagavel em toda rede bancaria");
    // Changes the last digit of the free field from 4 to 3; the title itself stays the same.
    b.Cedente().ResponEmissao = tbBancoEmite;
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t).back(), '3') << "bank-issued";
}

TEST_F(Pefisa, Remessa710Golden) {
    TOrviTitulo& t1 = Novo("123");
    // The record takes interest as an amount per day: 3 % of 1000,00 is 30,00 a month, or 1,00 a
    // day over 30 days, written as 100 cents.
    t1.CodigoMoraJuros = cjTaxaMensal;
    t1.ValorMoraJuros = 3;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.PercentualMulta = 20;
    t1.MultaValorFixo = true;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.EspecieDoc = "dm";
    t1.Aceite = atSim;
    t1.ValorDesconto = Money("5,00");
    t1.DataDesconto = EncodeDate(1999, 12, 31);
    // Three lines that test the record's limits: the first must not appear, the second loses its
    // accents and gains capitals, and the third is longer than the 80 characters a line has there.
    t1.Mensagem() = {"Linha um fica fora", "Não receber após 30 dias", std::string(90, 'x')};
    // A third discount without a second. The second's columns must stay blank and the third must
    // not move into them.
    t1.ValorDesconto3() = Money("3,00");
    t1.DataDesconto3() = EncodeDate(2027, 3, 5);
    t1.ValorMinPagamento() = Money("10,00");
    t1.QtdePagamentoParcial() = 3;
    t1.Sacado().Bairro = "São José";
    TOrviTitulo& t2 = Novo("6", "50,50");
    // Without a document number, both columns take the seu número. The third title tests the
    // opposite, with a document number alone.
    t2.NumeroDocumento.clear();
    t2.SeuNumero = "SEU-2";
    t2.CodigoMoraJuros = cjValorDia;
    t2.ValorMoraJuros = 0.5;
    t2.EspecieDoc = "XY";
    t2.Mensagem() = {"Só uma linha"};
    TOrviTitulo& t3 = Novo("7", "10,00");
    t3.SeuNumero.clear();
    t3.NumeroDocumento = "NF-3";
    // Copied before writing, to prove later that the writer leaves the title's message alone. t1
    // is used again after two more titles were added, so the list has to keep earlier references
    // valid.
    const TStringList original = t1.Mensagem();
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    // The first character of each record, in order: header, first title, its message, second
    // title, third title, trailer.
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0] + l[5][0], "012119");
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       000000004567        ");
    EXPECT_EQ(Campo(l[0], 77, 18), "174" + std::string(15, ' '));
    EXPECT_EQ(Campo(l[0], 95, 6), "191226");
    EXPECT_EQ(Campo(l[0], 101, 286), std::string(286, ' '));
    // The remittance number 5 in eight digits, followed by the record's sequence number in six.
    EXPECT_EQ(Campo(l[0], 387, 14), "00000005000001");
    EXPECT_EQ(Campo(l[1], 1, 37), "10211222333000181000000123456        ");
    EXPECT_EQ(Campo(l[1], 63, 12), "0" "0000000123" "7");
    EXPECT_EQ(Campo(l[1], 83, 3), "   ");
    EXPECT_EQ(Campo(l[1], 107, 4), "0901");
    EXPECT_EQ(Campo(l[1], 148, 3), "01A") << "\"dm\" in any case; the title's acceptance";
    EXPECT_EQ(Campo(l[1], 161, 13), "0000000000100") << "3 % a month on 1000.00";
    EXPECT_EQ(Campo(l[1], 174, 6), "000000") << "a discount date before 2000 is none";
    EXPECT_EQ(Campo(l[1], 193, 6), "110327");
    // Upper-cased (a to z only) before the accents go, as the bank's files are.
    EXPECT_EQ(Campo(l[1], 315, 12), "SaO JOSe    ");
    EXPECT_EQ(Campo(l[1], 352, 30), std::string(30, ' '));
    EXPECT_EQ(Campo(l[1], 382, 12), "202 110327" "00");
    EXPECT_EQ(Campo(l[1], 395, 6), "000002");
    EXPECT_EQ(Campo(l[1], 401, 16), "0211222333000181");
    EXPECT_EQ(Campo(l[1], 642, 19), std::string(19, ' ')) << "no second discount";
    EXPECT_EQ(Campo(l[1], 661, 19), "050327" "0000000000300");
    EXPECT_EQ(Campo(l[1], 680, 31), "3 " "0000000001000" + std::string(13, ' ') + " 03");
    // The message record: lines 2 and 3, line 1 left out.
    EXPECT_EQ(Campo(l[2], 1, 81), "2" "NaO RECEBER APoS 30 DIAS" + std::string(56, ' '));
    EXPECT_EQ(Campo(l[2], 82, 80), std::string(80, 'X'));
    EXPECT_EQ(Campo(l[2], 162, 160), std::string(160, ' '));
    // The message record repeats the title's document, due date and amount, and takes a sequence
    // number of its own, so the second title is record 4.
    EXPECT_EQ(Campo(l[2], 366, 35), "NF-1      " "100327" "0000000100000" "000003");
    EXPECT_EQ(t1.Mensagem(), original) << "the title keeps its message";
    EXPECT_EQ(Campo(l[3], 38, 25), "SEU-2" + std::string(20, ' '));
    EXPECT_EQ(Campo(l[3], 111, 10), "SEU-2     ") << "the seu número when there is no document number";
    EXPECT_EQ(Campo(l[3], 148, 3), "XYN") << "an unlisted kind of two characters as itself";
    EXPECT_EQ(Campo(l[3], 161, 13), "0000000000050");
    EXPECT_EQ(Campo(l[3], 382, 3), "000");
    EXPECT_EQ(Campo(l[3], 709, 2), "  ");
    EXPECT_EQ(Campo(l[4], 38, 25), "NF-3" + std::string(21, ' ')) << "the document number when there is no seu número";
    EXPECT_EQ(Campo(l[5], 395, 6), "000006");
    // Holds only if the first run changed neither the titles nor the payee, and if the date
    // written does not move between the runs.
    EXPECT_EQ(Gerar(), arquivo) << "writing twice gives the same file";
    ExpectGolden(arquivo, "pefisa_remessa400.rem");
}

TEST_F(Pefisa, RefusedRemittances) {
    // A case changes one field of an otherwise valid title. The lambdas capture nothing, which is
    // what lets them be stored as plain function pointers.
    struct Caso {
        const char* nome;
        void (*muda)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a kind of three characters", [](TOrviTitulo& t) { t.EspecieDoc = "XYZ"; },
         "Título NF-1, espécie: o valor não tem 2 posições"},
        {"no due date", [](TOrviTitulo& t) { t.SetVencimento(0); }, "Título NF-1, vencimento: data não informada"},
        {"no document date", [](TOrviTitulo& t) { t.DataDocumento = 0; },
         "Título NF-1, data de emissão: data não informada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is emptied first, or the broken title of the previous case would be refused
        // again in place of this one.
        b.ListadeBoletos().Clear();
        c.muda(Novo("123"));
        EXPECT_EQ(Recusa(), c.mensagem);
    }
    b.ListadeBoletos().Clear();
    Novo("123");
    // Recusa sets the layout to 400 itself, so the CNAB 240 case calls the writer directly.
    b.LayoutRemessa = c240;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        // The handler for EOrviBoleto stands before the general one because handlers are tried in
        // order; this way the two kinds of exception are told apart.
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const EOrviBoleto&) {
        ADD_FAILURE() << "the general exception is expected";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Não implementado CNAB240");
    }
}

// Builds a return with five details, one for each way reasons are recorded: occurrence 03 with
// reason 00, 19 with its accept flag at 295, 06 with the given reasons, the unknown 77 with a
// blank first pair, and 02 with no reason. The arguments spoil the bank, the account or the
// reasons of the liquidation. The header has no payee name.
std::vector<std::string> RetornoPefisa(const char* banco = "174", const char* conta = "00000012345",
                                       const char* motivos = "9024      ") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, conta).at(38, "6").at(39, "000000004567").at(77, banco)
            .at(95, "181226").at(109, "00042").at(380, "191226").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(22, "09").at(38, "SEU-1").at(71, "0000000123")
            .at(109, "03161226").at(117, "NF-1").at(147, "100327").at(153, "0000000100000").at(166, "2370123")
            .at(176, "0000000000250").at(254, "0000000000000").at(319, "00        ").at(395, "000002"),
        Linha(400).at(1, "102").at(71, "0000000006").at(109, "19161226").at(295, "A").at(395, "000003"),
        Linha(400).at(1, "102").at(71, "0000000007").at(109, "06010170").at(254, "0000000005050").at(296, "171226")
            .at(319, motivos).at(395, "000004"),
        Linha(400).at(1, "102").at(71, "0000000008").at(109, "77161226").at(319, "  12").at(395, "000005"),
        Linha(400).at(1, "102").at(71, "0000000009").at(109, "02161226").at(395, "000006"),
        Linha(400).at(1, "9").at(395, "000007"),
    }));
}

TEST_F(Pefisa, Retorno400) {
    const auto linhas = RetornoPefisa();
    // Read by the layout itself, which takes all five details; the component, further down, is
    // stricter with dates.
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is compared, not changed";
    ASSERT_EQ(b.ListadeBoletos().Count(), 5);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.Carteira(), "09");
    // The 25 columns are kept whole, trailing blanks included, so the comparison has to include
    // them too.
    EXPECT_EQ(t.SeuNumero.view(), "SEU-1" + std::string(20, ' '));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    // Columns 166 to 172 hold bank and agency together, 2370123: the bank becomes a number, the
    // agency stays text and keeps its zero.
    EXPECT_EQ(t.Liquidacao.Banco, 237);
    EXPECT_EQ(t.Liquidacao.Agencia, "0123");
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(t.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    // For occurrence 19 the reason is the flag at column 295, not the pairs at 319.
    ASSERT_EQ(u.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(u.MotivoRejeicaoComando[0], "A");
    EXPECT_EQ(u.DescricaoMotivoRejeicaoComando[0], "A - Aceito");
    const TOrviTitulo& v = b.ListadeBoletos()[2];
    EXPECT_EQ(v.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(v.DataOcorrencia, EncodeDate(2070, 1, 1)) << "two-digit years are 2000-2099";
    EXPECT_EQ(v.ValorRecebido, Money("50,50"));
    EXPECT_EQ(v.ValorPago, Money("50,50"));
    EXPECT_EQ(v.DataCredito, EncodeDate(2026, 12, 17));
    ASSERT_EQ(v.MotivoRejeicaoComando.size(), 2u) << "two-character reasons; blank pairs are none";
    EXPECT_EQ(v.MotivoRejeicaoComando[0], "90");
    EXPECT_EQ(v.MotivoRejeicaoComando[1], "24");
    const TOrviTitulo& w = b.ListadeBoletos()[3];
    EXPECT_EQ(w.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(w.OcorrenciaOriginal.Descricao(), "77 - desconhecido");
    // A blank first pair is recorded as 00, while later blank pairs are skipped: "  12" gives 00
    // and 12.
    ASSERT_EQ(w.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(w.MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(w.MotivoRejeicaoComando[1], "12");
    const TOrviTitulo& x = b.ListadeBoletos()[4];
    ASSERT_EQ(x.MotivoRejeicaoComando.size(), 1u) << "occurrence 02 always records its first reason";
    EXPECT_EQ(x.MotivoRejeicaoComando[0], "00");
    // The same 00 is "Sem Motivo" under occurrence 03 and has no text under 02, since the text
    // depends on the occurrence.
    EXPECT_EQ(x.DescricaoMotivoRejeicaoComando[0], "");

    // With the payee from the file, through the component.
    TOrviBoleto f;
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoPefisa);
    // The liquidation of 2070, decades after the file's date, is named and settles nothing.
    EXPECT_EQ(f.ListadeBoletos().Count(), 4);
    ASSERT_EQ(f.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(f.LinhasNaoLidas()[0].linha, 4);
    EXPECT_NE(f.LinhasNaoLidas()[0].motivo.find("01/01/2070"), std::string::npos) << f.LinhasNaoLidas()[0].motivo;
    EXPECT_EQ(f.Cedente().CodigoCedente, "000000004567");
    // This is the account and its digit from header columns 27 to 38, 00000012345 and 6. The code
    // set in SetUp is the same, which is why the direct read above accepted the file.
    EXPECT_EQ(f.Cedente().CodigoTransmissao, "000000123456");
    EXPECT_EQ(f.Cedente().ContaDigito, "6");
    EXPECT_EQ(f.Cedente().TipoInscricao, pJuridica);
    // The header has no name, and the payee gets that blank. RefusedReturnsLeavePayeeAndTitles
    // relies on it: a kept name there proves the payee was not touched.
    EXPECT_EQ(f.Cedente().Nome, "");
}

TEST_F(Pefisa, Tables) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9024), "9024-Identificação do título inválida")
        << "not in the kind's list: the general one";
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9210), "9210-Liquidação em cheque");
    // The reason is written in four digits, so zero appears as 0000, and it is a real entry of
    // this occurrence's list.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, 0), "0000-Baixa comandada cliente arquivo");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 9003), "9003-Cep sem praça de cobrança");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9003), "") << "refused-entry texts only for 03";
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 1234), "");
    // The table from code to type knows 72, but the one from type to text has no row for the
    // result, so the text is empty.
    EXPECT_EQ(l.CodOcorrenciaToTipo(72), toRetornoBaixaAutomatica);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada") << "the table's row";
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "20-Confirma instruão de sustação de protesto");
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaOutrasAlteracoes), "31");
    // A type without a code of its own falls back to 01, and an unlisted code such as 10 falls
    // back to registering the title.
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaNaoProtestar), "01");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(19), toRemessaCancelarInstrucaoProtesto);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(10), toRemessaRegistrar);
}

TEST_F(Pefisa, RefusedReturnsLeavePayeeAndTitles) {
    // One title is in the list before the reads, so that both losing it and adding to it would be
    // seen.
    Novo("123");
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another bank", RetornoPefisa("336"), "r.retnão é um arquivo de retorno do PEFISA"},
        {"another account", RetornoPefisa("174", "00000099999"), "Código da Empresa do arquivo inválido"},
        {"a reason that is not a number", RetornoPefisa("174", "00000012345", "90X4"),
         "Linha 4 do retorno: motivo \"X4\" não é numérico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            // Outside the component this reader refuses the whole file, where a component read can
            // leave out single lines.
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(c.linhas.begin(), c.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto&) {
            ADD_FAILURE() << "the general exception is expected";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "0000000123");
        EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
        EXPECT_EQ(b.Cedente().CodigoTransmissao, "000000123456");
    }
    // With LeCedenteRetorno a bad reason still refuses the file before the payee changes.
    b.LeCedenteRetorno = true;
    // The file's account matches the payee, so the letter in the reason X4 is the one cause of
    // refusal.
    const auto ruim = RetornoPefisa("174", "00000012345", "90X4");
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(ruim.begin(), ruim.end())), platform::sys::Exception);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
}

// CNAB 240 returns go through the generic reader with Pefisa's tables.
TEST_F(Pefisa, Retorno240ThroughTheGenericReader) {
    // Bank 174, lot 0001 and record type 3, the start shared by the two segments of the title.
    const std::string cabeca = "1740001" "3";
    // Segments T and U describe one title together: T has the number, due date and face value, U
    // the amount received and the dates. The totals must match the lines: four records in the lot,
    // from its header to its trailer, and one lot with six records in the file.
    const auto linhas = Linhas(Arquivo({
        Linha(240).at(1, "17400000").at(18, "211222333000181").at(73, "PADARIA ESTRELA LTDA").at(143, "2")
            .at(144, "2012202609301500004"),
        Linha(240).at(1, "1740001" "1" "T01").at(18, "211222333000181"),
        Linha(240).at(1, cabeca + "00001T 77").at(38, "0000000123").at(58, "1").at(59, "NF-1").at(74, "15012027")
            .at(82, "000000000015000"),
        Linha(240).at(1, cabeca + "00002U 77").at(78, "000000000015000").at(138, "16012027").at(146, "17012027"),
        Linha(240).at(1, "1740001" "5").at(18, "000004"),
        Linha(240).at(1, "1749999" "9").at(18, "000001000006"),
    }));
    // A separate component, set to another bank, with the payee taken from the file; the fixture's
    // own is not used.
    TOrviBoleto f;
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoPefisa);
    // Two segments, one title. Writing CNAB 240 is refused for this bank, but reading it works.
    ASSERT_EQ(f.ListadeBoletos().Count(), 1);
    EXPECT_EQ(f.ListadeBoletos()[0].ValorRecebido, Money("150,00"));
    // The same text the CNAB 400 reader gives for occurrence 77, which shows that the tables are
    // the bank's own.
    EXPECT_EQ(f.ListadeBoletos()[0].OcorrenciaOriginal.Descricao(), "77 - desconhecido");
}

}  // namespace
}  // namespace boleto
