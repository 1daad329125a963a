// Sicoob (756, also Bancoob): the nosso-número digit by the bank's weights
// under layout versions 81, 810 and -81, widths by carteira, bar codes of
// carteiras 1, 3 and 9, printed fields and the code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/sicoob/bancosicoob.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Each test gets a fresh b with a Sicoob payee of agency 3069, code 123 and modality 01; Novo then
// adds titles, and the checks read them back through the bank object. relogio is declared before
// b, so it is constructed first and destroyed last. The expected records hold constant dates such
// as 191226, which match only while the clock stands still.
class Sicoob : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSicoob);
        Conta c;
        c.agencia = "3069";
        c.codigoCedente = "123";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "01";
    }
    // The cast is by reference, so it throws std::bad_cast if the charge type has selected another
    // class; SetUp therefore sets the charge type first.
    TOrviBancoSicoob& Layout() { return dynamic_cast<TOrviBancoSicoob&>(b.Banco().BancoClass()); }
    // Only carteira and number vary. Amount 150,00 and due date 15/01/2027 are fixed, and totals
    // and dates expected further down are worked out from them.
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 1, 15));
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Sicoob, DigitByTheBanksWeights) {
    TOrviTitulo& t = Novo("1", "1");
    // Agency in four digits, payee code in ten and number in seven: 3069, 0000000123 and 0000001,
    // 21 characters in all.
    EXPECT_EQ(Layout().TextoDoDigito(t), "306900000001230000001");
    // The weights 3, 1, 9, 7 repeat from the left: the agency gives 9+0+54+63, the code 7+6+3 and
    // the final 1 gives 3, which makes 145. 145 mod 11 is 2, and 11-2 is the digit 9.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");  // sum 145, remainder 2
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000001-9");
    // -81: only the first six characters weigh.
    b.Banco().SetLayoutVersaoArquivo(-81);
    TOrviTitulo& seis = Novo("1", "1234567");
    // Offset 14 skips the agency and the code. 1234567 loses its last character and is zero-filled
    // back to seven, so the text keeps its length.
    EXPECT_EQ(Layout().TextoDoDigito(seis).substr(14), "0123456");
    // 810: the number is complete, no digit.
    b.Banco().SetLayoutVersaoArquivo(810);
    // t is used again after a second title was added, so the title list has to keep earlier
    // references valid as it grows.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), t.NossoNumero());
    // Offset 33 is where the number starts: 19 characters of common part, then carteira 1, agency
    // 4, modality 2 and code 7. Without a check digit the number alone is zero-filled to the eight
    // columns.
    EXPECT_EQ(CodigoDeBarras(b, t, "Sicoob 810").substr(33, 8), "00000001");
    // A character that is not a digit is refused, not weighed as nothing.
    b.Banco().SetLayoutVersaoArquivo(81);
    // The layout version is back at 81 by now; under 810 no digit is calculated, so the bad
    // character would not be met.
    b.Cedente().CodigoCedente = "12-3";
    EXPECT_THROW(b.Banco().BancoClass().CalcularDigitoVerificador(t), EOrviBoleto);
}

TEST_F(Sicoob, WidthByCarteira) {
    struct Caso {
        const char* carteira;
        int versao, largura;
    };
    // Carteira 9 takes nine digits under both versions tried, carteira 3 takes eight under 810,
    // and an unknown carteira such as X falls back to seven.
    for (const Caso& c : {Caso{"1", 81, 7}, Caso{"5", 81, 7}, Caso{"3", 810, 8}, Caso{"9", 810, 9}, Caso{"9", 81, 9},
                          Caso{"7", 81, 7}, Caso{"X", 81, 7}}) {
        b.Banco().SetLayoutVersaoArquivo(c.versao);
        EXPECT_EQ(b.Banco().BancoClass().CalcularTamMaximoNossoNumero(c.carteira, "", ""), c.largura) << c.carteira;
        // The calculation also stores its result in the bank object, so this getter must follow
        // the call above in order to see the width for this carteira.
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), c.largura);
    }
}

TEST_F(Sicoob, BarCodesOfCarteiras139) {
    TOrviTitulo& um = Novo("1", "1");
    std::string barras = CodigoDeBarras(b, um, "Sicoob carteira 1");
    ASSERT_EQ(barras.size(), 44u);
    // Bank code 756 followed by 9, the currency code for the real.
    EXPECT_EQ(barras.substr(0, 4), "7569");
    // The 25 characters of the bank's free field: carteira, agency, modality, code in seven
    // digits, number with its check digit in eight (0000001 and 9), and a closing 001.
    EXPECT_EQ(barras.substr(19), "1" "3069" "01" "0000123" "00000019" "001");
    TOrviTitulo& tres = Novo("3", "4567");
    EXPECT_EQ(CodigoDeBarras(b, tres, "Sicoob carteira 3").substr(19, 1), "3");
    TOrviTitulo& nove = Novo("9", "123456789");
    barras = CodigoDeBarras(b, nove, "Sicoob carteira 9");
    // Nine digits with the check digit: the first nine only.
    EXPECT_EQ(barras.substr(19), "9" "3069" "000000123" "123456789" "01");
    b.Cedente().CodigoTransmissao = "777";
    // Once a transmission code is set, it takes the place of payee code 123 in the nine columns
    // from offset 24.
    EXPECT_EQ(CodigoDeBarras(b, nove, "Sicoob carteira 9 transmissão").substr(24, 9), "000000777");
    TOrviTitulo& dois = Novo("2", "1");
    // ADD_FAILURE catches the case where nothing is thrown; the text is compared whole, line break
    // included.
    try {
        b.Banco().MontarCodigoBarras(dois);
        ADD_FAILURE() << "carteira 2 accepted";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
    }
}

// The last character of the payee code is printed after the hyphen as if it were its digit: 12345
// becomes 1234-5. An empty code leaves the bare hyphen. The code is read from the payee at each
// call, so changing it after the title was created still takes effect.
TEST_F(Sicoob, PrintedPayeeCode) {
    const TOrviTitulo& t = Novo("1", "1");
    b.Cedente().CodigoCedente = "12345";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "3069/1234-5");
    b.Cedente().CodigoCedente = "";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "3069/-");
    TOrviBoleto ob;
    ob.Banco().SetTipoCobranca(cobBancoob);
    // A pointer cast gives null on a mismatch instead of throwing, so this can be a plain
    // expectation that both charge types lead to the same class.
    EXPECT_NE(dynamic_cast<TOrviBancoSicoob*>(&ob.Banco().BancoClass()), nullptr);
}

// Reading a code and writing a type use separate tables, and a round trip may not come back to its
// start. Codes 19 and 21 read as one type, as do 40 and 43, so no single code could be written
// back for both.
TEST_F(Sicoob, CodeTablesAreNotInverse) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    struct Leitura {
        int codigo;
        TOrviTipoOcorrencia tipo;
    };
    for (const Leitura& c : {Leitura{19, toRetornoRecebimentoInstrucaoProtestar},
                             Leitura{21, toRetornoRecebimentoInstrucaoProtestar},
                             Leitura{40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
                             Leitura{43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
                             Leitura{99, toRetornoRegistroRecusado}, Leitura{16, toRetornoOutrasOcorrencias},
                             Leitura{7, toRetornoRecebimentoInstrucaoConcederDesconto},
                             Leitura{20, toRetornoRecebimentoInstrucaoSustarProtesto}})
        EXPECT_EQ(l.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    // Code 07 is written for this type, yet reading 7 above gives the granting of a discount; 20
    // is likewise written for a debit in account but read as the stopping of a protest.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoBaixaTransferenciaParaDesconto), "07");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoDebitoEmConta), "20");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoProtestado), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-LIQUIDAÇÃO NORMAL");
    // A type may have a code and still no text: this one writes 07 but is described as empty. The
    // returned cheque below gets the text of 02, the same code that a protested title writes.
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoChequeDevolvido), "02-CONFIRMAÇÃO ENTRADA TÍTULO");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaporPagtoDiretoCedente);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    struct Motivo {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // The same number means different things by occurrence type: 20 is a fee text for fee debits
    // but only "Outros Motivos" for a settled title. Numbers are shown with at least two digits,
    // so 2 becomes 02 while 150 stays whole, and a type without motives gives an empty text.
    const Motivo motivos[] = {
        {toRetornoRegistroRecusado, 90, "90 - Outros Motivos"},
        {toRetornoRegistroRecusado, 150, "150 - Outros Motivos"},
        {toRetornoRegistroRecusado, 37, "ódigo para Protesto Inválido"},
        {toRetornoRegistroRecusado, 2, "Rejeição (motivo 02)"},
        {toRetornoInstrucaoRejeitada, 205, "Valor Mínimo/Percentual Inválido"},
        {toRetornoLiquidado, 4, "Compensação Eletrônica"},
        {toRetornoLiquidado, 20, "20 - Outros Motivos"},
        {toRetornoBaixaSimples, 9, "Comandada Banco"},
        {toRetornoDebitoTarifas, 20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
        {toRetornoProtestado, 1, ""},
    };
    for (const Motivo& m : motivos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), m.texto) << m.motivo;
}

// ---- CNAB 400 ----

TEST_F(Sicoob, Remessa400) {
    // A nine-letter name makes the alignment visible: the header check below expects 21 blanks
    // before it in a field of 30.
    b.Cedente().Nome = "Padaria X";
    TOrviTitulo& t1 = Novo("1", "1");
    t1.EspecieDoc = "DMI";
    t1.ValorMoraJuros = 0.0333;
    t1.PercentualMulta = 2;
    t1.ValorDesconto = Money("5,00");  // no date: zeros, the value still written
    // The first message ends in a blank and the two together exceed 40 characters, so trimming and
    // cutting are both exercised.
    t1.Mensagem() = {"Nao receber apos o vencimento ", "Multa de dois por cento apos"};
    t1.SetDiasDeProtesto(10);
    TOrviTitulo& t2 = Novo("1", "2");
    t2.EspecieDoc = "X";
    t2.NumeroDocumento = "NF-2";
    b.LayoutRemessa = c400;
    std::ostringstream out;
    b.GerarRemessaStream(42, out);
    const std::string arquivo = out.str();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    // Campo takes a column counted from 1 and a width, as layouts are written, whereas substr on
    // bar codes counts from 0. Here agency 3069, digit 5 and code 123 zero-filled to nine are
    // followed by six blanks.
    EXPECT_EQ(Campo(l[0], 27, 20), "30695000000123      ");
    EXPECT_EQ(Campo(l[0], 47, 30), std::string(21, ' ') + "PADARIA X");
    EXPECT_EQ(Campo(l[0], 77, 31), "756BANCOOBCED     1912260000042");
    const std::string& d = l[1];
    // Record type 1, inscription type 02, the CNPJ, agency with digit, then account 12345
    // zero-filled to eight and its digit 6. The split literal cuts through the account.
    EXPECT_EQ(Campo(d, 1, 37), "10211222333000181306950001234" "56" "000000");
    EXPECT_EQ(Campo(d, 63, 14), "000000000019" "01");
    EXPECT_EQ(Campo(d, 106, 5), "20101");
    EXPECT_EQ(Campo(d, 140, 11), "75630695DM0");
    // Interest and fine each have four implied decimals: 0.0333 is written 000333 and 2 is written
    // 020000.
    EXPECT_EQ(Campo(d, 157, 17), "0000" "000333" "020000" "2");
    // With no discount date on the title, its due date 15/01/2027 fills the first six columns,
    // followed by 5,00 in cents.
    EXPECT_EQ(Campo(d, 174, 19), "150127" "0000000000500");  // a discount up to the due date
    // The messages are trimmed, upper-cased and run together, then cut at 40 columns: 29
    // characters of the first and 11 of the second. The protest days, 10, follow in 392-393.
    EXPECT_EQ(Campo(d, 352, 42), "NAO RECEBER APOS O VENCIMENTOMULTA DE DO10");
    // A document kind the bank's table does not know is passed on and blank-filled, while DMI in
    // the first title was written as DM.
    EXPECT_EQ(Campo(l[2], 148, 2), "X ");
    EXPECT_EQ(Campo(l[3], 1, 1), "9");
    EXPECT_EQ(Campo(l[3], 395, 6), "000004");
    ExpectGolden(arquivo, "sicoob_remessa400.rem");
    // The conversion to DM belongs to the record; the title must keep what the caller set.
    EXPECT_EQ(t1.EspecieDoc, "DMI");
    // A carteira is required; 100 protest days do not fit in two columns.
    t2.SetCarteira("");
    std::ostringstream again;
    try {
        b.GerarRemessaStream(43, again);
        ADD_FAILURE() << "written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\r\n");
    }
    // The carteira is put back so that the 100 protest days are the only reason left for a
    // refusal.
    t2.SetCarteira("1");
    t2.SetDiasDeProtesto(100);
    EXPECT_THROW(b.GerarRemessaStream(43, again), EOrviBoleto);
    // t1 is valid and comes before t2, so an empty stream shows that nothing is written until the
    // whole file has been built.
    EXPECT_TRUE(again.str().empty());
}

class SicoobRetorno : public Sicoob {
protected:
    // The account sits in the detail record, not in the header, and is the parameter so that a
    // test can change it alone. The second detail fills only number, carteira and code 02.
    std::vector<std::string> Fixture(const char* conta = "00012345") {
        return {
            Linha(400).at(1, "02RETORNO01COBRANÇA").at(32, "00000123").at(47, "PADARIA ESTRELA").at(77, "756")
                .at(95, "181226").at(101, "0000042").at(395, "000001"),
            Linha(400).at(1, "10211222333000181").at(18, "3069").at(22, "5").at(23, conta).at(31, "6")
                .at(38, "NF-1").at(67, "00000019").at(107, "01").at(109, "06").at(111, "201226").at(117, "NF-1")
                .at(147, "150127").at(153, "0000000015000").at(176, "211226").at(182, "0000250")
                .at(254, "0000000014750").at(395, "000002"),
            Linha(400).at(1, "10211222333000181").at(67, "00000027").at(107, "01").at(109, "02").at(395, "000003"),
            Linha(400).at(1, "9").at(395, "000004"),
        };
    }
    // The file name is set because error messages begin with it, and it stays set for later direct
    // calls to the layout class.
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "sicoob.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(SicoobRetorno, Reads400) {
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000001");  // 67-73: without the digit
    EXPECT_EQ(t.Carteira(), "1");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 21));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(t.ValorRecebido, Money("147,50"));
    EXPECT_TRUE(t.MotivoRejeicaoComando.empty());
    EXPECT_EQ(b.NumeroArquivo, 42);
    // This date comes from the occurrence date 201226 in the first detail, not from the header's
    // 181226 nor from the credit date 211226.
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 20));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    // The whole number: eight digits kept, and layout version 81 again after.
    b.LerNossoNumeroCompleto = true;
    // Another read replaces the titles of the previous one, so the checks index the list again
    // instead of using t.
    Ler(Fixture());
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00000019");
    EXPECT_EQ(b.Banco().BancoClass().LayoutVersaoArquivo(), 81);
    b.LeCedenteRetorno = true;
    Ler(Fixture());
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA");
    EXPECT_EQ(b.Cedente().CodigoCedente, "00000123");
    // Header and trailer only: no title, the header still read.
    std::vector<std::string> so = {Fixture()[0], Fixture()[3]};
    so[1].replace(394, 6, "000002");  // the trailer's sequence number is its line's
    Ler(so);
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
    EXPECT_EQ(b.NumeroArquivo, 42);
}

// A good file is read first, so that each refusal can be seen to leave its two titles in place.
TEST_F(SicoobRetorno, ChecksThePayeeAndRefusesWhole) {
    Ler(Fixture());
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another account", Fixture("00099999"),
         "Agencia: 3069 \\ Conta: 00099999 do arquivo não correspondem aos dados do Cedente!"},
        {"header only", {Fixture()[0]}, "sicoob.ret: arquivo de retorno incompleto, sem registros após o header"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
    std::vector<std::string> outro = Fixture();
    // Offset 76 is column 77, where the header holds the bank code.
    outro[0].replace(76, 3, "001");
    TLinhasRetorno linhas(outro.begin(), outro.end());
    try {
        // The layout class is called directly, so its own check of the header's bank code gives
        // the answer. The file name in the message is the one left by the last Ler.
        b.Banco().BancoClass().LerRetorno400(linhas);
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "sicoob.retnão é um arquivo de retorno do SICOOB");
    }
}

// ---- CNAB 240 ----

TEST_F(Sicoob, Remessa240CountsTotalsAndKeepsTheTitle) {
    b.Cedente().Convenio = "998877";
    TOrviTitulo& t1 = Novo("1", "1");
    // 1.5 with a monthly rate is written as code 2 and 150 in the P segment, dated the day after
    // the due date.
    t1.ValorMoraJuros = 1.5;
    t1.CodigoMoraJuros = cjTaxaMensal;
    t1.Sacado().CNPJCPF = "12.345.678/0001-95";  // a company's document: written as such
    // Neither message is 40 characters long, which shows that they are joined end to end rather
    // than each padded to a column.
    t1.Mensagem() = {std::string(50, 'a'), std::string(40, 'b')};
    t1.CodigoNegativacao = cnProtestarCorrido;
    TOrviTitulo& t2 = Novo("1", "0");
    t2.SetValorDocumento(Money("2500,75"));
    t2.SetDiasDeProtesto(5);
    TOrviTitulo& t3 = Novo("9", "3");
    t3.SetValorDocumento(Money("10,10"));
    t3.PercentualMulta = 2;
    t3.DataMulta = EncodeDate(2027, 1, 16);
    Avalista(t3);
    b.LayoutRemessa = c240;
    std::ostringstream out;
    b.GerarRemessaStream(42, out);
    const std::string arquivo = out.str();
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    // Two headers, four segments for each of three titles and two trailers. Title n, counted from
    // 0, begins at l[2 + 4n].
    ASSERT_EQ(l.size(), 16u);
    for (int i = 0; i < 12; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', "PQRS"[i % 4]);
        // The sequence runs on across titles instead of starting again at each P; the prefix loses
        // a zero from the tenth segment on.
        EXPECT_EQ(Campo(l[2 + i], 9, 5), (i + 1 < 10 ? "0000" : "000") + std::to_string(i + 1));
    }
    EXPECT_EQ(Campo(l[0], 164, 3), "081");
    EXPECT_EQ(Campo(l[2], 38, 14), "00000000190101");
    EXPECT_EQ(Campo(l[2], 118, 24), "2" "16012027" "000000000000150");  // interest from the day after the due date
    EXPECT_EQ(Campo(l[2], 221, 3), "300");  // protest kind chosen, no days
    EXPECT_EQ(Campo(l[3], 18, 1), "2");
    EXPECT_EQ(Campo(l[5], 19, 120), std::string(50, 'a') + std::string(40, 'b') + std::string(30, ' '));
    EXPECT_EQ(Campo(l[6], 38, 10), "0000000000");  // zeros: written unchanged
    // Kind 1 and 05 days, whereas t1 with a chosen kind but no days got 300.
    EXPECT_EQ(Campo(l[6], 221, 3), "105");
    EXPECT_EQ(Campo(l[10], 58, 1), "1");  // carteira 9 is sent as 1
    EXPECT_EQ(Campo(l[12], 66, 24), "2" "16012027" "000000000000200");
    EXPECT_EQ(Campo(l[12], 1, 14), "7560001300011R");
    EXPECT_EQ(Campo(l[11], 154, 16), "2012345678000195");  // the guarantor on t3's Q
    // 14 records in the lot (its header, 12 segments, its trailer), three titles, and 150,00 +
    // 2500,75 + 10,10 = 2660,85 in cents.
    EXPECT_EQ(Campo(l[14], 18, 29), "000014" "000003" "00000000000266085");
    EXPECT_EQ(Campo(l[15], 18, 12), "000001000016");
    ExpectGolden(arquivo, "sicoob_remessa240.rem");
    // The title keeps its own codes.
    EXPECT_EQ(t1.CodigoMora(), "");
    EXPECT_EQ(t1.Sacado().Pessoa, pFisica);
    // A second file starts its total again.
    b.ListadeBoletos().Delete(2);
    b.ListadeBoletos().Delete(1);
    std::ostringstream segundo;
    b.GerarRemessaStream(43, segundo);
    const auto l2 = Linhas(segundo.str());
    EXPECT_EQ(Campo(l2[l2.size() - 2], 18, 29), "000006" "000001" "00000000000015000");
}

class SicoobRetorno240 : public Sicoob {
protected:
    // The parameter replaces the payee's document in the lot header. The T carries one real
    // motive, 04, padded with zeros, and the W adds motive 48 to the same title.
    std::vector<std::string> Fixture(const char* documento = "211222333000181") {
        const std::string c = "7560001" "3";
        return {
            Linha(240).at(1, "7560000" "0").at(53, "03069").at(59, "000000012345").at(71, "6")
                .at(73, "PADARIA ESTRELA").at(143, "2").at(144, "18122026").at(158, "000042"),
            Linha(240).at(1, "7560001" "1" "T01").at(18, documento).at(200, "00000000"),
            Linha(240).at(1, c + "00001U 06").at(78, "000000000099999"),  // before any T: ignored
            Linha(240).at(1, c + "00002T 06").at(40, "00000019").at(58, "1").at(59, "NF-1").at(74, "15012027")
                .at(82, "000000000015000").at(106, "NF-1").at(133, "1").at(138, "52998224725")
                .at(149, "MARIA").at(199, "000000000000250").at(214, "04000000"),
            Linha(240).at(1, c + "00003U 06").at(78, "000000000015000").at(93, "000000000014750")
                .at(138, "18122026").at(146, "20122026"),
            Linha(240).at(1, c + "00004W 03").at(29, "48"),
            Linha(240).at(1, "7560001" "5"),
            Linha(240).at(1, "7569999" "9"),
        };
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "sicoob.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(SicoobRetorno240, ReadsTUW) {
    // A known date is set beforehand so that the zeros in the lot header can be seen to leave it
    // alone rather than clear it.
    b.DataCreditoLanc = EncodeDate(2026, 1, 1);
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000001");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.Sacado().CNPJCPF, "52998224725");
    EXPECT_EQ(t.CodigoLiquidacao, "04");
    // The pairs 00 after 04 are dropped, and the motive of the W is appended after that of the T,
    // with texts kept in the same order.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "Compensação Eletrônica");
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "48");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "CEP Inválido");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);  // a W does not change it
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 20));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 1, 1));  // zeros leave it
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.Banco().BancoClass().LayoutVersaoArquivo(), 81);
}

TEST_F(SicoobRetorno240, ChecksThePayeeInOrderAndRefusesWhole) {
    Ler(Fixture());
    std::vector<std::string> agencia = Fixture();
    agencia[0].replace(52, 5, "09999");
    std::vector<std::string> conta = Fixture();
    // Offsets here are one less than the columns: 58 is column 59, the start of the 12-digit
    // account.
    conta[0].replace(58, 12, "000000099999");
    std::vector<std::string> motivo = Fixture();
    motivo[5].replace(28, 2, "4X");
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    // Each file differs from the good one in a single point, so the message shows which check
    // answered. The configured account is printed with its digit 6 appended and zero-filled to 13.
    const Caso casos[] = {
        {"another document", Fixture("211111111000191"), "CNPJ\\CPF do arquivo inválido"},
        {"another agency", agencia, "Agencia do arquivo 09999 inválida, config 3069"},
        {"another account", conta, "Conta do arquivo 000000099999 inválida, config 0000000123456"},
        {"header only", {Fixture()[0]}, "sicoob.ret: arquivo de retorno incompleto, sem o header do lote"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    }
    // A W motive that is not a number leaves its title out, naming the line;
    // the U before any T is named too, so no title is left and the file is
    // refused whole, the previous titles kept.
    const int antes = b.ListadeBoletos().Count();
    try {
        Ler(motivo);
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "sicoob.ret: linha 6, motivo \"4X\" do segmento W não é numérico");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), antes);
}

}  // namespace
}  // namespace boleto
