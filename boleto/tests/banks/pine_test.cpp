// Banco Pine (643) and Pine-Bradesco (237 on the boleto, Pine's files): check
// digits, bar codes, the CNAB 400 remittance with its message, guarantor and
// NF-e records, the return reader and the occurrence and reason tables.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/pine/bancopine.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Adds one invoice to the title, which takes ownership of it through the move. The 44-character
// key repeats one digit, so a test can tell by the key alone which invoice landed in which slot of
// a record.
void NFe(TOrviTitulo& t, const char* numero, const char* valor, char digito) {
    auto n = std::make_unique<TOrviDadosNFe>();
    n->NumNFe = numero;
    n->ValorNFe = Money(valor);
    n->EmissaoNFe = EncodeDate(2026, 11, 30);
    n->ChaveNFe = std::string(44, digito);
    t.ListaDadosNFe().Add(std::move(n));
}

// The parameter picks the layout, so a TEST_P body runs once for Pine and once for Pine-Bradesco
// and branches where the two differ.
class Pine : public ::testing::TestWithParam<TOrviTipoCobranca> {
protected:
    // Operacao fills the 7 positions between carteira and number in Pine's free field. The payee
    // code goes into the remittance header and is part of the printed payee field for Pine.
    void SetUp() override {
        b.Banco().SetTipoCobranca(GetParam());
        Conta c;
        c.codigoCedente = "PINE0001";
        Beneficiario(b, c);
        b.Cedente().Operacao = "7654321";
    }
    bool Bradesco() const { return GetParam() == cobBancoPineBradesco; }
    // The carteira width follows the free field of 25 positions: Pine has 4 + 3 + 7 + 10 + 1,
    // Pine-Bradesco 4 + 2 + 11 + 7 + 1.
    const char* Carteira() const { return Bradesco() ? "09" : "109"; }
    // Adds a title to b and hands back a reference into its list, so tests can change the title
    // before the file is written. The due date is 10/03/2027, from which the fine and protest days
    // below are counted.
    TOrviTitulo& Novo(const char* nosso, const char* valor = "100,00") {
        return Titulo(b, Carteira(), "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Writes remittance number 5 from the titles now in b, checks it as records of 400 positions
    // and returns the text. Titles must be complete before this call.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    // Declared before b, so the clock is fixed before the component is built and outlives it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_P(Pine, CheckDigitPrintedFieldsAndBarCode) {
    struct Caso {
        const char* nosso;
        const char* pine;
        const char* bradesco;
    };
    // Pine: module 10 over agency 1234, carteira 109 and the number (7: a
    // multiple of 10). Pine-Bradesco: remainder 1 "P" (2), remainder 0 "0" (7).
    const Caso casos[] = {{"1", "3", "1"}, {"2", "1", "P"}, {"7", "0", "0"}, {"12", "0", "7"}};
    // Worked for number 1. Pine: agency and carteira add 25 and the number 1 x 2, giving 27, so 3
    // completes 30. Pine-Bradesco, module 11 with weights 2 to 7 from the right: 9 x 7 + 1 x 2 =
    // 65, remainder 10, digit 1. Number 2 gives 67, remainder 1, hence the "P".
    for (const Caso& c : casos) {
        // The titles pile up in b over the loop; the lookup by index after it depends on this
        // order.
        TOrviTitulo& t = Novo(c.nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), Bradesco() ? c.bradesco : c.pine) << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string(Bradesco() ? "Pine-Bradesco " : "Pine ") + c.nosso);
        // Fatal on purpose: the substr calls below need the full length.
        ASSERT_EQ(barras.size(), 44u);
        if (Bradesco()) {
            // Bank code plus currency 9. Check digit, due date factor and amount take the next 15
            // positions, so the free field starts at offset 19.
            EXPECT_EQ(barras.substr(0, 4), "2379");
            // Agency, carteira, 11-digit number, 7-digit account and a fixed 0. The number's check
            // digit has no place here, while Pine ends its free field with it.
            EXPECT_EQ(barras.substr(19), std::string("1234" "09") + t.NossoNumero() + "0012345" "0");
        } else {
            EXPECT_EQ(barras.substr(0, 4), "6439");
            EXPECT_EQ(barras.substr(19), std::string("1234" "109" "7654321") + t.NossoNumero() + c.pine);
        }
    }
    // Index 1 is number 2, the case whose Pine-Bradesco digit is a letter, so the printed form is
    // checked with "P".
    const TOrviTitulo& t = b.ListadeBoletos()[1];
    if (Bradesco()) {
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000002-P");
        EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/012345-6");
        EXPECT_EQ(b.Banco().BancoClass().GetLocalPagamento(),
                  "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso");
    } else {
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000002-1");
        EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234/PINE0001");
        EXPECT_EQ(b.Banco().BancoClass().GetLocalPagamento(),
                  "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");
    }
    // A carteira with a letter has no place in the free field: no bar code.
    TOrviTitulo& letra = Novo("5");
    // The setter stands outside the EXPECT_THROW: it must accept the letter, and the refusal has
    // to come from building the bar code.
    letra.SetCarteira("1A");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(letra), EOrviBoleto);
}

// Two titles cover opposite cases: the first fills the optional records and dates, the second
// leaves gaps that the writer must bridge. Selected fields are checked by position first, then the
// whole file against the stored one.
TEST_P(Pine, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("1", "100,00");
    t1.PercentualMulta = 2;
    t1.CodigoMulta = cmPercentual;
    // Two days after the due date, written as "02" behind the fine.
    t1.DataMulta = EncodeDate(2027, 3, 12);
    t1.SetDataProtesto(EncodeDate(2027, 3, 20));
    t1.ValorMoraJuros = 0.33;
    t1.ValorDesconto = Money("5,00");
    t1.DataDesconto = EncodeDate(2027, 3, 1);
    // Without instruction 94 the lines go to a type 2 record, beginning with the first one.
    t1.Mensagem() = {"Primeira linha", "Segunda linha", "Terceira linha"};
    // The guarantor's name goes to position 352 of the detail in both layouts; Pine also writes a
    // type 5 record with document and address.
    Avalista(t1);
    // A type 4 record has room for more than one invoice, so four of them need two records and the
    // last one opens the second.
    NFe(t1, "101", "40,00", '1');
    NFe(t1, "102", "30,00", '2');
    NFe(t1, "103", "20,00", '3');
    NFe(t1, "104", "10,00", '4');
    TOrviTitulo& t2 = Novo("2", "50,50");
    t2.NumeroDocumento = "NF-2";
    // With SeuNumero empty, the 10 positions after the occurrence code carry the document number
    // instead.
    t2.SeuNumero.clear();
    t2.PercentualMulta = 2;
    t2.CodigoMulta = cmValorFixo;
    // Instruction 94 moves the first message line into the detail at position 352. This title has
    // a single line, so no type 2 record follows it.
    t2.Instrucao1() = "94";
    t2.Mensagem() = {"Pagar ate o vencimento"};
    t2.EspecieDoc = "NP";
    t2.Aceite = atSim;
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    // Pine: 1, 2, 5, 4, 4 for the first title; Pine-Bradesco has no 5.
    const std::string tipos = Bradesco() ? "0124419" : "01254419";
    // Fatal, because the loop and the fixed indexes below would run past the end of a shorter
    // file.
    ASSERT_EQ(l.size(), tipos.size());
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i][0], tipos[i]) << "line " << i + 1;
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       PINE0001            ");
    // The header names Pine in both layouts; the bank that differs is the one in the detail, at
    // position 140.
    EXPECT_EQ(Campo(l[0], 77, 18), "643BANCO PINE     ");
    EXPECT_EQ(Campo(l[0], 95, 6), "191226");
    EXPECT_EQ(Campo(l[1], 2, 16), "0211222333000181");
    // Kind 2 is the percentage, written with four decimals: 2% becomes 20000. The fixed amount of
    // the second title is kind 1 with two decimals, so the same 2 becomes 200.
    EXPECT_EQ(Campo(l[1], 90, 16), "2" "0000000020000" "02");
    EXPECT_EQ(Campo(l[1], 140, 3), Bradesco() ? "237" : "643");
    // Protest on 20/03 less the due date 10/03 gives 10 days in two digits, followed by a 0.
    EXPECT_EQ(Campo(l[1], 392, 3), "100");
    EXPECT_EQ(Campo(l[1], 352, 21), "DISTRIBUIDORA SOL S/A");
    EXPECT_EQ(Campo(l[1], 161, 19), "0000000000033" "010327");
    // Counted from the end, since Pine's extra type 5 record shifts the indexes from the front.
    const std::string& d2 = l[tipos.size() - 2];
    EXPECT_EQ(Campo(d2, 90, 16), "1" "0000000000200" "01");  // a fine without its date: 1 day
    EXPECT_EQ(Campo(d2, 109, 12), "06NF-2      ");
    // Kind NP becomes 02 and acceptance "A".
    EXPECT_EQ(Campo(d2, 148, 3), "02A");
    EXPECT_EQ(Campo(d2, 352, 40), "PAGAR ATE O VENCIMENTO                  ");
    if (Bradesco()) {
        EXPECT_EQ(Campo(l[1], 63, 27), "00000000000" "0000000000011" "   ");
        EXPECT_EQ(Campo(l[1], 108, 1), "4");
    } else {
        // The 10-digit number and its check digit 3; the rest of the field stays blank.
        EXPECT_EQ(Campo(l[1], 63, 27), "00000000013" + std::string(16, ' '));
        EXPECT_EQ(Campo(l[1], 108, 1), "D");
        // Index 3 is the guarantor record for Pine alone; in Pine-Bradesco the first invoice
        // record stands there.
        EXPECT_EQ(Campo(l[3], 122, 16), "0212345678000195");
        EXPECT_EQ(Campo(l[3], 190, 8), "59075000");
    }
    // A message line takes 69 positions: 14 characters of text and 55 blanks.
    EXPECT_EQ(Campo(l[2], 1, 71), "20" + std::string("PRIMEIRA LINHA") + std::string(55, ' '));
    const std::string& nfe2 = l[tipos.size() - 3];
    // An invoice slot has 80 positions: number 15, amount 13, date 8, key 44.
    EXPECT_EQ(Campo(nfe2, 2, 80), "104            " "0000000001000" "30112026" + std::string(44, '4'));
    // An unused slot is not left blank throughout: the number is spaces, while amount, date and
    // key are zeros.
    EXPECT_EQ(Campo(nfe2, 82, 80), std::string(15, ' ') + std::string(65, '0'));
    ExpectGolden(arquivo, Bradesco() ? "pinebradesco_remessa400.rem" : "pine_remessa400.rem");
    // Writing must not consume or shorten the title's message list, and the number reads back
    // padded to the layout's width.
    EXPECT_EQ(t1.Mensagem().size(), 3u);
    EXPECT_EQ(t1.NossoNumero(), Bradesco() ? "00000000001" : "0000000001");
}

// When the bank issues the boleto it also assigns the number, so the file carries zeros although
// the titles have numbers 3 and 4. Instruction 94 is tried in either instruction field, once
// without lines and once with three.
TEST_P(Pine, BankIssuedAndInstruction94) {
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& semLinhas = Novo("3");
    semLinhas.Instrucao2() = "94";
    TOrviTitulo& tres = Novo("4");
    tres.Instrucao1() = "94";
    tres.Mensagem() = {"Linha um", "Linha dois", "Linha tres"};
    const auto l = Linhas(Gerar());
    // Header, two details, one message record for the second title and the trailer; both layouts
    // agree as there is no guarantor.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[1], 63, 27), Bradesco() ? std::string(24, '0') + "   " : std::string(11, '0') + std::string(16, ' '));
    EXPECT_EQ(Campo(l[1], 108, 1), Bradesco() ? "7" : "1");
    EXPECT_EQ(Campo(l[1], 352, 40), std::string(40, ' '));
    EXPECT_EQ(Campo(l[2], 352, 8), "LINHA UM");
    // The first line went into the detail, so the message record starts at the second. Two slots
    // of 69 positions after "20" make up the 140.
    EXPECT_EQ(Campo(l[3], 1, 140), "20" + std::string("LINHA DOIS") + std::string(59, ' ') + "LINHA TRES" +
                                        std::string(59, ' '));
}

TEST_P(Pine, RefusesWhatHasNoPlaceInTheRecord) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // spoils one property of an otherwise complete title.
        void (*estragar)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"kind of 3 characters", [](TOrviTitulo& t) { t.EspecieDoc = "DMI"; },
         "Título NF-1, espécie: o valor não tem 2 posições"},
        {"no due date", [](TOrviTitulo& t) { t.SetVencimento(0); }, "Título NF-1, vencimento: data não informada"},
        {"no document date", [](TOrviTitulo& t) { t.DataDocumento = 0; },
         "Título NF-1, data de emissão: data não informada"},
        {"protest over 99 days", [](TOrviTitulo& t) { t.SetDataProtesto(EncodeDate(2027, 7, 1)); },
         "Título NF-1, dias de protesto: o valor 113 não cabe em 2 posições"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clearing first leaves just the spoiled title in the file; one left from an earlier case
        // would raise its own error instead. For the protest case, 10/03 to 01/07 is 113 days, too
        // many for two digits.
        b.ListadeBoletos().Clear();
        c.estragar(Novo("3"));
        try {
            Gerar();
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Pine, ::testing::Values(cobBancoPine, cobBancoPineBradesco),
                         [](const auto& info) { return info.param == cobBancoPine ? "Pine" : "PineBradesco"; });

// Builds a return file of five lines: header, three titles, trailer. Positions given to at() count
// from 1. The two parameters let the refusal tests swap the bank or the company while the rest
// stays valid.
std::vector<std::string> RetornoPine(const char* banco = "643", const char* empresa = "PINE0001") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, empresa).at(47, "PADARIA ESTRELA LTDA").at(77, banco)
            .at(80, "BANCO PINE").at(95, "181226").at(109, "00042").at(395, "000001"),
        // Refused, reasons 03 and 26, a letter code and the credit date over the last ones.
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-1").at(63, "0000000001").at(83, "109")
            .at(95, "00000000001").at(108, "1").at(109, "03161226").at(117, "NF-1").at(147, "100327")
            .at(153, "0000000010000").at(174, "01").at(378, "0326AB00").at(386, "000000").at(395, "000002"),
        // Paid, with interest; 386-391 hold a credit date.
        Linha(400).at(1, "102").at(4, "11222333000181").at(63, "0000000002").at(83, "109").at(108, "2")
            .at(109, "06171226").at(147, "000000").at(153, "0000000005050").at(174, "02")
            .at(254, "0000000005050").at(267, "0000000000025").at(378, "1234567").at(386, "181226")
            .at(395, "000003"),
        // An unknown code and a reason position that is no date.
        Linha(400).at(1, "102").at(4, "11222333000181").at(63, "0000000003").at(109, "77171226")
            .at(174, "99").at(386, "ZZ9999").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST(PineRetorno, ReadsTitlesReasonsAndDates) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoPine);
    Conta c;
    c.codigoCedente = "PINE0001";
    Beneficiario(b, c);
    const auto linhas = RetornoPine();
    // Called on the bank class directly, so the bank chosen above stays in force; the route that
    // picks it from the file is checked further down.
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000001");
    EXPECT_EQ(t.Carteira(), "109");
    EXPECT_EQ(t.CaracTitulo, tcSimples);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "Entrada Rejeitada");
    // Text fields keep their padding: 25 positions here and 10 for SeuNumero.
    EXPECT_EQ(t.NumeroDocumento, "NF-1" + std::string(21, ' '));
    EXPECT_EQ(t.SeuNumero.str(), "NF-1      ");
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 16));
    // The pairs read are 03, 26, AB and 00. Fatal, since the entries are indexed next.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "letters and 00 are no reason";
    EXPECT_EQ(t.MotivoRejeicaoComando[0], "03");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "03-CEP inválido – Não temos cobrador – Cobrador não Localizado ");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "26-Espécie de documento inválida ");
    EXPECT_EQ(t.DataCredito, 0);
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.CaracTitulo, tcVinculada);
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "reasons only for 03, 15 and 16";
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(u.EspecieDoc, "NP");
    // The paid amount 50,50 plus the interest 0,25.
    EXPECT_EQ(u.ValorRecebido, Money("50,75"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 18));
    const TOrviTitulo& v = b.ListadeBoletos()[2];
    EXPECT_EQ(v.OcorrenciaOriginal.Tipo, toTipoOcorrenciaNenhum);
    // An unlisted code still yields a text with its number, so the user can look it up.
    EXPECT_EQ(v.OcorrenciaOriginal.Descricao(), "77-Ocorrência desconhecida");
    EXPECT_EQ(v.EspecieDoc, "OU");
    EXPECT_EQ(v.DataCredito, 0) << "a credit date that is not a date gives none";
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is not taken without LeCedenteRetorno";

    // Pine-Bradesco reads the same file and keeps the correspondent's number.
    TOrviBoleto pb;
    pb.Banco().SetTipoCobranca(cobBancoPineBradesco);
    Beneficiario(pb, c);
    pb.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(pb.ListadeBoletos().Count(), 3);
    EXPECT_EQ(pb.ListadeBoletos()[0].NossoNumeroCorrespondente(), "00000000001");
    EXPECT_EQ(pb.ListadeBoletos()[0].NossoNumero(), "00000000001");

    // Through the component with the payee from the file: 643 chooses Pine.
    TOrviBoleto f;
    // Starts from another bank on purpose: the change to Pine can then come from the 643 in the
    // header alone.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoPine);
    EXPECT_EQ(f.ListadeBoletos().Count(), 3);
    EXPECT_EQ(f.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(f.Cedente().CodigoCedente, "PINE0001");
    // The header carries no CNPJ, so this one comes from the title records and is formatted for
    // display.
    EXPECT_EQ(f.Cedente().CNPJCPF(), "11.222.333/0001-81");

    // Header and trailer only: no titles.
    const std::vector<std::string> vazio = {linhas.front(), linhas.back()};
    // b still holds the three titles read before, so a count of 0 shows that an accepted file
    // replaces the list even when it brings none.
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(vazio.begin(), vazio.end()));
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
}

// The checks of bank, company and CNPJ must be done before the title list is touched, or a refused
// file would cost the user the loaded titles.
TEST(PineRetorno, RefusedFilesLeaveTitlesAndPayee) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoPine);
    Conta c;
    c.codigoCedente = "PINE0001";
    Beneficiario(b, c);
    b.NomeArqRetorno = "r.ret";
    Titulo(b, "109", "NF-1", "1", "1,00", EncodeDate(2027, 3, 10));
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    auto outroCnpj = RetornoPine();
    // Offset 3 is position 4 of the first title record; the other two keep the payee's CNPJ, so
    // one differing record is enough to refuse the file.
    outroCnpj[1].replace(3, 14, "11444777000161");
    const Caso casos[] = {
        {"another bank", RetornoPine("237"), "r.retnão é um arquivo de retorno do Banco Pine"},
        {"another company", RetornoPine("643", "OUTRA"), "Código da Empresa do arquivo inválido OUTRA c:PINE0001"},
        {"another CNPJ", outroCnpj,
         "CNPJ\\CPF: 11444777000161 do arquivo não corresponde aos dados do Cedente!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(k.linhas.begin(), k.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), k.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 1) << "the titles stay as they were";
        EXPECT_EQ(b.Cedente().CodigoCedente, "PINE0001");
    }
}

TEST(PineTabelas, OccurrencesAndReasons) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoPine);
    TOrviBancoClass& l = b.Banco().BancoClass();
    // The mapping is not one to one: code 1 reads as confirmed, but the way back gives "02".
    EXPECT_EQ(l.CodOcorrenciaToTipo(1), toRetornoRegistroConfirmado);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira),
              "Débito de Tarifas/Custas – Correspondentes");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTarifaInstrucao), "Tarifa Sobre Instruções – Mês anterior");
    // A type this bank does not use gives empty texts, not an exception.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente), "");
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toTipoOcorrenciaNenhum);
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 8), "08-Solicitação de baixa para título em float");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 57),
              "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
              "protesto inválido.");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 87),
              "87-Excede Prazo máximo entre emissão e vencimento");
    // Reasons are looked up per occurrence. A number missing from that occurrence's table gets the
    // general text, as does 03 under a payment, though 03 has its own text for a refused entry.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 7), "07 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), "03 - Outros Motivos");
    EXPECT_EQ(TOrviBancoPine::DefineCodigoOcorrencia(toRemessaSustarProtesto), "18");
    EXPECT_EQ(TOrviBancoPine::DefineCodigoOcorrencia(toRemessaAlterarValorTitulo), "47");
    EXPECT_EQ(TOrviBancoPine::DefineCodigoOcorrencia(toRemessaDispensarJuros), "01");
    // An unmatched kind comes back unchanged, which is how "DMI" reaches the two-position check
    // and is refused there. Outer blanks are ignored in matching, letter case is not.
    EXPECT_EQ(TOrviBancoPine::DefineCodigoEspecieDoc("dm"), "dm") << "exact match only";
    EXPECT_EQ(TOrviBancoPine::DefineCodigoEspecieDoc(" CD "), "31");
}

}  // namespace
}  // namespace boleto
