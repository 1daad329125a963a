// Sicredi (748): nosso número and its digit, printed fields, bar code, file
// names, the CNAB 400 remittance of both charge types with its companion
// records, the CNAB 400 reader and the code tables.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sicredi/bancosicredi.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
namespace fs = std::filesystem;

// Blank-fills a value on the right to a field's width for comparison with a fixed column range;
// resize would also cut a longer value to n, so expected texts must fit their field.
std::string BlankRightPad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Each test starts with a Sicredi payee and an empty title list; Novo adds titles, Gerar turns the
// list into CNAB 400 text, and the derived fixtures add readers and the 240 layout. relogio is
// constructed before b and destroyed after it. File names and header dates depend on the clock, so
// the constants expected here need it fixed.
class Sicredi : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobSicred);
        Beneficiario(b);
    }
    // Gives access to members that only the Sicredi class has; the reference cast throws
    // std::bad_cast if SetUp's charge type had chosen another class.
    TOrviBancoSicredi& Layout() { return dynamic_cast<TOrviBancoSicredi&>(b.Banco().BancoClass()); }
    // Carteira A, 150,00 and due date 15/01/2027 are fixed, so protest and negativation dates
    // below can be read as days after the 15th.
    TOrviTitulo& Novo(const char* documento, const char* nosso) {
        return Titulo(b, "A", documento, nosso, "150,00", EncodeDate(2027, 1, 15));
    }
    // The layout is set on each call because some tests switch it. File number 42 is constant,
    // which lets two runs over the same titles be compared as equal text.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(42, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Sicredi, NossoNumeroDigitPrintedFieldsAndBarCode) {
    TOrviTitulo& t = Novo("NF-1", "101");
    // 1234 05 04567 26 2 00101, weights 2..9 from the right: sum 245, remainder 3, digit 8.
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "8");
    // Year 26, generation 2, the number in five digits and the check digit. The title is due in
    // 2027, so the year is not that of the due date.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "26/200101-8");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234.05.04567");
    EXPECT_EQ(Layout().GetLocalPagamento(), "Pagável preferencialmente nas cooperativas de crédito do Sicredi");
    const std::string barras = CodigoDeBarras(b, t, "Sicredi 26/200101-8");
    ASSERT_EQ(barras.size(), 44u);
    // Bank code 748 and currency code 9.
    EXPECT_EQ(barras.substr(0, 4), "7489");
    // Modality 1, carteira 1, the number with its digit (262001018), agency 1234, 05, payee 04567,
    // then 1 and 0. Only 24 of the 25 free-field characters are compared; the last one, at offset
    // 43, is left out.
    EXPECT_EQ(barras.substr(19, 24), "11262001018123405045671" "0");

    // A letter in the agency digit counts as "00" in the digit and the bar code, not in the printed code.
    b.Cedente().AgenciaDigito = "X";
    EXPECT_EQ(Layout().DefineAgenciaDigitoCalculo(), "00");
    // The printed code shows the letter as 00 too, so the payee appears as 1234.00.04567.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234.00.04567");
    // Offset 34 is 19 + modality 1 + carteira 1 + number 9 + agency 4, where the two agency digits
    // begin.
    EXPECT_EQ(CodigoDeBarras(b, t, "Sicredi agency digit X").substr(34, 2), "00");
    // The valid digit is restored before the checks that follow.
    b.Cedente().AgenciaDigito = "5";

    // The bank issues: a three-character generation gives year and generation; no number prints nothing.
    b.Cedente().ResponEmissao = tbBancoEmite;
    t.SetCodigoGeracao("273");
    // 273 splits into year 27 and generation 3. Only nine characters are compared, which leaves
    // out the check digit, since it changes with the year and generation.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t).substr(0, 9), "27/300101");
    TOrviTitulo& semNumero = Novo("NF-2", "");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(semNumero), "");
    // The modality is the first character of the free field, offset 19, so 3 replaces the 1 seen
    // before.
    b.Cedente().Modalidade = "3";
    EXPECT_EQ(CodigoDeBarras(b, t, "Sicredi modality 3").substr(19, 1), "3");
}

// The name is worked out from what already lies in the folder: the first file of a day is .crm,
// then come .rm1 to .rm9, and the eleventh is .m10. Calculating a name creates nothing, so the
// test writes each file itself to make the next call move on.
TEST_F(Sicredi, FileNamesByDayAndCounter) {
    // The process id keeps runs going on at the same time apart. Leftovers must be removed as
    // well, since any file of that name would shift the sequence.
    const fs::path dir = fs::temp_directory_path() / ("mv_sicredi_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    b.DirArqRemessa = dir.string();
    // Payee 04567, D for December and day 19, as the fixed clock gives them.
    const std::string stem = (dir / "04567D19").string();
    const char* esperados[] = {".crm", ".rm1", ".rm2", ".rm3", ".rm4", ".rm5", ".rm6", ".rm7", ".rm8", ".rm9", ".m10"};
    for (const char* e : esperados) {
        const std::string nome = b.Banco().BancoClass().CalcularNomeArquivoRemessa();
        EXPECT_EQ(nome, stem + e);
        // The temporary stream is closed at the end of the statement, so the file exists before
        // the next name is calculated.
        std::ofstream(nome) << "x";
    }
    struct Mes {
        int mes;
        const char* codigo;
    };
    // The month has one character: its own digit up to 9, then O, N and D for October, November
    // and December.
    for (const Mes& m : {Mes{1, "1"}, Mes{9, "9"}, Mes{10, "O"}, Mes{11, "N"}, Mes{12, "D"}}) {
        platform::sys::SetFixedNow(EncodeDateTime(2026, m.mes, 5, 8, 0, 0));
        // The folder is emptied for each month, so the expected extension is .crm again and only
        // month and day vary.
        fs::remove_all(dir);
        fs::create_directories(dir);
        EXPECT_EQ(b.Banco().BancoClass().CalcularNomeArquivoRemessa(), (dir / "04567").string() + m.codigo + "05.crm");
    }
    // A name set by the caller overrides payee, date and counter; only the folder is put in front.
    b.NomeArqRemessa = "fixo.rem";
    EXPECT_EQ(b.Banco().BancoClass().CalcularNomeArquivoRemessa(), (dir / "fixo.rem").string());
    fs::remove_all(dir);
}

// Two titles of charge type A under a PIX key: one with guarantor, second
// discount, messages and eight informative lines; one the bank numbers.
TEST_F(Sicredi, Remessa400ChargeAWithCompanionRecords) {
    b.Cedente().PIX.Chave = "pix@padaria.example";
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& t1 = Novo("NF-1", "101");
    Avalista(t1);
    t1.EspecieDoc = "NP";
    t1.Aceite = atSim;
    t1.ValorDesconto = Money("5,00");
    t1.DataDesconto = EncodeDate(2027, 1, 10);
    t1.TipoDesconto = tdValorFixoAteDataInformada;
    t1.ValorDesconto2() = Money("3,00");
    t1.DataDesconto2() = EncodeDate(2027, 1, 12);
    t1.PercentualMulta = 2;
    // With this flag the 2 is an amount, and the record needs a percentage: 2 / 150 is 1.333...%,
    // cut to two decimals as 0133.
    t1.MultaValorFixo = true;  // 2,00 on 150,00: 1.333...% -> 0133
    t1.CodigoMoraJuros = cjTaxaMensal;
    t1.ValorMoraJuros = 3;  // 0.10 a day
    // Three days after the due date, the smallest distance that is written as a protest in this
    // layout.
    t1.SetDataProtesto(EncodeDate(2027, 1, 18));
    t1.Mensagem() = {"Primeira linha", "Segunda linha"};
    // One 5E record has room for four lines, so five lines need a second record; that is where the
    // two 5E entries in the expected types come from.
    t1.Informativo() = {"i1", "i2", "i3", "i4", "i5"};
    t1.QrCode().emv = "000201";
    t1.QrCode().txId = "TX0001";
    // An empty number leaves the numbering to the bank: nine zeros are written instead of a number
    // with its digit.
    TOrviTitulo& t2 = Novo("NF-2", "");
    t2.ValorAbatimento = Money("1,50");
    t2.SetDataNegativacao(EncodeDate(2027, 1, 20));
    t2.QrCode().emv = "000201";
    t2.QrCode().txId = "TX0002";
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    // Header, seven records for t1 (1, 2, two 5E, 6, 7, 8), two for t2 (1 and 8) and the trailer.
    // Leaving out a message, guarantor or second discount would change this count and shift the
    // indexes used below.
    ASSERT_EQ(l.size(), 11u);
    const char* tipos[] = {"0", "1", "2", "5E", "5E", "6", "7", "8", "1", "8", "9"};
    for (std::size_t i = 0; i < l.size(); ++i) {
        // The prefix is as long as the expected type itself, so 5E is compared with two characters
        // and the others with one.
        EXPECT_EQ(l[i].substr(0, std::string(tipos[i]).size()), tipos[i]) << "line " << i + 1;
        // The comparison counts as 0 or 1: five zeros precede one-digit line numbers and four
        // precede 10 and 11, for six columns either way.
        EXPECT_EQ(Campo(l[i], 395, 6), std::string(5 - (i + 1 >= 10), '0') + std::to_string(i + 1));
    }
    // Payee code 4567 is zero-filled to five and followed directly by the CNPJ.
    EXPECT_EQ(Campo(l[0], 1, 45), "01REMESSA01COBRANCA       0456711222333000181");
    EXPECT_EQ(Campo(l[0], 77, 41), "748SICREDI        20261219        0000042");
    EXPECT_EQ(Campo(l[0], 391, 10), "2.00000001");
    const std::string& d1 = l[1];
    // The H in column 6 appears with a PIX key on the payee; the charge C test, which sets no key,
    // finds a blank there.
    EXPECT_EQ(Campo(d1, 1, 6), "1AAA H");
    EXPECT_EQ(Campo(d1, 17, 3), "AAB");
    EXPECT_EQ(Campo(d1, 48, 9), "262001018");
    EXPECT_EQ(Campo(d1, 63, 12), "20261219 S A");  // the bank issues: it posts
    EXPECT_EQ(Campo(d1, 93, 4), "0133");
    EXPECT_EQ(Campo(d1, 109, 18), "01NF-1      150127");
    // C is the letter for NP and S stands for the acceptance set on t1; without acceptance the
    // second column is blank, as the charge C test shows.
    EXPECT_EQ(Campo(d1, 149, 2), "CS");
    // 06 is the protest instruction and 03 the days between 15 and 18 January.
    EXPECT_EQ(Campo(d1, 157, 4), "0603");
    // The monthly 3 is spread over 30 days: 0,10 a day, written as 10 cents.
    EXPECT_EQ(Campo(d1, 161, 13), "0000000000010");
    // First discount: 10/01/2027 and 5,00 in cents. The second one has its own record, type 7,
    // checked below at l[6].
    EXPECT_EQ(Campo(d1, 174, 19), "1001270000000000500");
    EXPECT_EQ(Campo(d1, 219, 16), "1000052998224725");
    // Street, number, district, city and state are joined by commas and blank-filled to 40. Charge
    // C stops after the district.
    EXPECT_EQ(Campo(d1, 275, 40), "RUA DAS FLORES,10,CENTRO,NATAL,RN       ");
    EXPECT_EQ(Campo(d1, 340, 14), "12345678000195");
    EXPECT_EQ(Campo(l[2], 13, 9), "262001018");
    EXPECT_EQ(Campo(l[3], 8, 14), "NF-1       A01");
    EXPECT_EQ(Campo(l[4], 19, 3), "A05");
    // The second 5E record numbers its lines on from 05. Its next slot shows 06 although t1 has
    // only five informative lines, so the slot number does not depend on there being a text.
    EXPECT_EQ(Campo(l[4], 102, 2), "06");
    EXPECT_EQ(Campo(l[5], 2, 15), "      262001018");
    EXPECT_EQ(Campo(l[5], 87, 45), "AV. CENTRAL,500,LAGOA NOVA,                  ");
    EXPECT_EQ(Campo(l[5], 132, 30), "NATAL               59075000RN");  // the CEP as digits, never cut
    EXPECT_EQ(Campo(l[6], 55, 19), "1201270000000000300");
    EXPECT_EQ(Campo(l[7], 1, 18), "8262001018       H");
    // The transaction id stands at the right of its 35 columns: 29 blanks before six characters.
    EXPECT_EQ(Campo(l[7], 41, 35), std::string(29, ' ') + "TX0001");
    const std::string& d2 = l[8];
    EXPECT_EQ(Campo(d2, 48, 9), "000000000");  // the bank numbers it
    EXPECT_EQ(Campo(d2, 157, 4), "0000");      // no protest
    // 06 and 05: 20 January is five days after the due date. Protest and negativation have
    // separate columns, so 157-160 stay zero for this title.
    EXPECT_EQ(Campo(d2, 193, 4), "0605");      // negativation five days after
    EXPECT_EQ(Campo(d2, 206, 13), "0000000000150");
    EXPECT_EQ(Campo(l[10], 1, 10), "9174804567");
    ExpectGolden(arquivo, "sicredi_remessa400.rem");
    CodigoDeBarras(b, t1, "Sicredi 400 NF-1");
}

TEST_F(Sicredi, Remessa400ChargeCAndTheTitleKeepsItsCodes) {
    // Modality 3 switches the detail record to charge type C, whose first columns read "1C B"
    // instead of "1AAA".
    b.Cedente().Modalidade = "3";
    TOrviTitulo& t = Novo("NF-3", "103");
    t.EspecieDoc = "NP";
    t.TipoImpressao = tipCarne;
    t.SetParcela(2);
    t.SetTotalParcelas(6);
    // Ten days would be enough for a protest in charge A; in charge C the columns 157-160 are
    // expected blank even so.
    t.SetDataProtesto(EncodeDate(2027, 1, 25));
    // A long name with accents: the record must hold it upper-cased, without accents and within 25
    // columns.
    t.Sacado().Cidade = "São Gonçalo do Amarante";
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    // Header, one detail and trailer: this title has no messages, guarantor, second discount or
    // PIX data, so no companion record is written.
    ASSERT_EQ(l.size(), 3u);
    const std::string& d = l[1];
    EXPECT_EQ(Campo(d, 1, 6), "1C B  ");
    // The closing 0206 is instalment 2 of 6, two digits each, for the booklet form of printing set
    // above.
    EXPECT_EQ(Campo(d, 57, 22), " B" + std::string(13, ' ') + "N  0206");
    EXPECT_EQ(Campo(d, 149, 2), "C ");
    EXPECT_EQ(Campo(d, 157, 4), "    ");
    EXPECT_EQ(Campo(d, 193, 26), "    " + std::string(22, '0'));
    EXPECT_EQ(Campo(d, 220, 1), " ");
    EXPECT_EQ(Campo(d, 275, 40), "RUA DAS FLORES,10,CENTRO                ");
    EXPECT_EQ(Campo(d, 327, 40), "59000000SAO GONCALO DO AMARANTE  RN00000");
    ExpectGolden(arquivo, "sicredi_remessa400_c.rem");
    // The letters are the record's: the title keeps "NP" and no interest code, and a second run is the same.
    EXPECT_EQ(t.EspecieDoc, "NP");
    EXPECT_EQ(t.CodigoMora(), "");
    // If the first run had replaced the title's NP by its letter, or stored an interest code, this
    // second text would differ.
    EXPECT_EQ(Gerar(), arquivo);
}

TEST_F(Sicredi, Remessa400RulesOfInstructionsAndCodes) {
    struct Caso {
        const char* nome;
        int diasProtesto;
        const char* protesto;  // 157-160
    };
    // Under three days no protest is written at all (0000); from three days on it is 06 and the
    // days. 99 is the largest value two columns can hold.
    for (const Caso& c : {Caso{"three days", 3, "0603"}, Caso{"two days", 2, "0000"}, Caso{"99 days", 99, "0699"}}) {
        SCOPED_TRACE(c.nome);
        // The list is emptied so that the new title is the detail at index 1.
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Novo("NF-1", "101");
        t.SetDataProtesto(t.Vencimento() + c.diasProtesto);
        EXPECT_EQ(Campo(Linhas(Gerar())[1], 157, 4), c.protesto);
    }
    b.ListadeBoletos().Clear();
    TOrviTitulo& t = Novo("NF-1", "101");
    // One day more than fits: writing must stop with an error that names the title by document
    // number, not drop a digit and send 00 or 10.
    t.SetDataProtesto(t.Vencimento() + 100);
    try {
        Gerar();
        ADD_FAILURE() << "100 protest days written in two columns";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, dias de protesto: o valor 100 não cabe em 2 posições");
    }
    struct Mora {
        const char* codigo;
        TOrviCodigoJuros juros;
        const char* letra;
    };
    // An explicit code 1 or 2 decides the letter even when the interest kind says exempt. With no
    // code the kind decides: monthly and daily rates give B. Code 0 with an amount per day gives
    // A.
    for (const Mora& m : {Mora{"1", cjIsento, "A"}, Mora{"2", cjIsento, "B"}, Mora{"", cjTaxaMensal, "B"},
                          Mora{"", cjTaxaDiaria, "B"}, Mora{"0", cjValorDia, "A"}}) {
        TOrviTitulo& novo = Novo("NF-9", "109");
        // An empty string means that no code is set on the title, which is the case where the
        // interest kind has to decide.
        if (*m.codigo) novo.SetCodigoMora(m.codigo);
        novo.CodigoMoraJuros = m.juros;
        EXPECT_EQ(TOrviBancoSicredi::NormalizarCodigoMora(novo), m.letra) << m.codigo;
    }
    b.ListadeBoletos().Clear();
    TOrviTitulo& o = Novo("NF-1", "101");
    o.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    o.OcorrenciaOriginal.ComplementoOutrosDados = TCompCarteiraCobranca;
    // "Other occurrences" is written as 31, and the complement chosen on the title supplies the
    // letter in column 71 that says what is to change.
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 71, 1), "F");
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 109, 2), "31");
    EXPECT_EQ(TOrviBancoSicredi::CodigoRemessa(toRemessaExcluirNegativacaoSerasaBaixar), "76");
    // The document kind becomes a single letter in this layout; the reader turns it back, as C
    // does for NP in the return tests.
    EXPECT_EQ(TOrviBancoSicredi::EspecieLetra("OS"), "K");
    EXPECT_EQ(TOrviBancoSicredi::EspecieLetra("DM"), "A");
}

// ---- the CNAB 400 return ----

class SicrediRetorno : public Sicredi {
protected:
    // Payee code and bank are parameters because they are the two header fields on which a file
    // can be refused here.
    std::string Cabecalho(const char* codigo = "04567", const char* banco = "748") {
        return Linha(400).at(1, "02RETORNO01COBRANCA").at(27, codigo).at(32, "11222333000181").at(77, banco)
            .at(80, "SICREDI").at(95, "20261218").at(111, "0000042").at(395, "000001");
    }
    // The three details each show another way of giving motives: pairs from column 319 for charge
    // A, a single pair when column 14 holds 3, and a letter in column 295 for occurrence 19. The
    // type 8 line belongs to the title just before it.
    std::vector<std::string> Fixture() {
        return {
            Cabecalho(),
            Linha(400).at(1, "1").at(14, "A").at(48, "262001018").at(109, "06181226").at(117, "NF-1")
                .at(147, "150127").at(153, "0000000015000").at(175, "C").at(176, "0000000000250")
                .at(254, "0000000014500").at(319, "00A8H50000").at(329, "20261220").at(395, "000002"),
            Linha(400).at(1, "8").at(21, "TX0001SICREDI0000000000000001").at(57, "pix.example/qr/1").at(135, "00020101021226").at(395, "000003"),
            Linha(400).at(1, "1").at(14, "3").at(48, "262001026").at(109, "03181226").at(117, "NF-2")
                .at(153, "0000000002000").at(319, "0405").at(395, "000004"),
            Linha(400).at(1, "1").at(14, "A").at(48, "262001034").at(109, "19181226").at(295, "D").at(395, "000005"),
            Linha(400).at(1, "9").at(395, "000006"),
        };
    }
    // The name is set before reading since the messages for refused files and skipped lines start
    // with it.
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "sicredi.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

TEST_F(SicrediRetorno, ReadsDetailsPixLinesAndMotives) {
    b.LerNossoNumeroCompleto = true;
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "262001018");
    // The document number keeps the blanks of its ten columns; a comparison with "NF-1" alone
    // would fail.
    EXPECT_EQ(t.NumeroDocumento, "NF-1      ");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    // Column 175 holds the letter C, read back as the kind NP.
    EXPECT_EQ(t.EspecieDoc, "NP");
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.ValorRecebido, Money("145,00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 20));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 18));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "06");
    // Columns 319-328 are 00A8H50000: five pairs, of which the later two 00 are dropped, leaving
    // three.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 3u);  // the first pair even as "00", then A8 and H5
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "00-Ocorrência aceita, liquidação normal");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1],
              "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica");
    TOrviTitulo& comPix = b.ListadeBoletos()[0];
    EXPECT_EQ(comPix.QrCode().txId, "TX0001SICREDI0000000000000001");
    EXPECT_EQ(comPix.QrCode().url, "pix.example/qr/1");
    EXPECT_EQ(comPix.QrCode().emv, "00020101021226");
    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    EXPECT_EQ(recusado.NossoNumero(), "262001026");
    ASSERT_EQ(recusado.MotivoRejeicaoComando.size(), 1u);  // other carteira: one pair
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "04-Código da ocorrência não permitida para a carteira");
    // Occurrence 19 takes its motive from the one letter in column 295, here D.
    const TOrviTitulo& protesto = b.ListadeBoletos()[2];
    ASSERT_EQ(protesto.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(protesto.DescricaoMotivoRejeicaoComando[0], "D - Desprezado");
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    // Nine-character numbers were just read while the usual width is five; reading must leave the
    // width as it was, or later titles would be padded wrongly.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 5);
    // Without LeCedenteRetorno the payee is as configured, nothing blanked.
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    EXPECT_EQ(b.Cedente().Agencia(), "1234");
    EXPECT_EQ(b.Cedente().Conta(), "12345");
    EXPECT_EQ(b.Cedente().CodigoCedente, "4567");

    b.LerNossoNumeroCompleto = false;
    Ler(Fixture());
    // 26200101 is eight characters without the digit and comes back zero-filled to nine.
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "026200101");  // 48-55 without the digit
}

// A detail damaged into the PIX line's type "8" has not that line's form (its
// transaction id, location and code): named, settling nothing; the titles
// around it read as before. A real PIX line with a damaged id is named too.
TEST_F(SicrediRetorno, ARecordWithoutItsTypesFormIsNamed) {
    b.LerNossoNumeroCompleto = true;
    std::vector<std::string> linhas = Fixture();
    linhas[3][0] = '8';  // the refused title's detail, after the first title's PIX line
    Ler(linhas);
    // The line turned into type 8 yields no title, and the third detail moves up to index 1.
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "262001018");
    // The damaged line follows the real PIX line, so the first title must keep the data it already
    // received.
    EXPECT_EQ(b.ListadeBoletos()[0].QrCode().txId, "TX0001SICREDI0000000000000001");
    EXPECT_EQ(b.ListadeBoletos()[1].NossoNumero(), "262001034");
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 4);
    EXPECT_NE(b.LinhasNaoLidas()[0].motivo.find("o registro de tipo 8 não tem a forma do seu tipo"), std::string::npos)
        << b.LinhasNaoLidas()[0].motivo;

    linhas = Fixture();
    // Offset 20 is column 21, the start of the transaction id. The replacement has the same
    // length, so the record stays at 400 and only the hyphen is at fault.
    linhas[2].replace(20, 6, "TX-001");
    Ler(linhas);
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 3);
    EXPECT_NE(b.LinhasNaoLidas()[0].motivo.find("identificador da transação (colunas 21-55)"), std::string::npos)
        << b.LinhasNaoLidas()[0].motivo;
    EXPECT_EQ(b.ListadeBoletos().Count(), 3) << "the PIX line is no title: the title before it still reads";
}

// The header carries inscription and payee code but no name or agency, so those two keep their
// configured values. The CNPJ arrives as bare digits and is held with its punctuation.
TEST_F(SicrediRetorno, PayeeFromTheFileOnlyWithLeCedenteRetorno) {
    b.LeCedenteRetorno = true;
    Ler(Fixture());
    EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica);
    EXPECT_EQ(b.Cedente().CodigoCedente, "04567");
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    EXPECT_EQ(b.Cedente().Agencia(), "1234");
}

TEST_F(SicrediRetorno, RefusedFilesLeaveTitlesAndPayee) {
    // Titles from a good file are needed first, so that a refused one can be seen to change
    // neither them nor the payee.
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    std::vector<std::string> curta = Fixture();
    curta[3].pop_back();
    const Caso casos[] = {
        {"another payee", {Cabecalho("09999"), Linha(400).at(1, "9")}, "Agencia\\Conta do arquivo inválido"},
        {"header only", {Cabecalho()}, "sicredi.ret: arquivo de retorno incompleto, sem o registro trailer"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // List, payee code and number width are checked after each refusal, since a partly read
        // file could have altered any of the three.
        EXPECT_EQ(b.ListadeBoletos().Count(), 3);
        EXPECT_EQ(b.Cedente().CodigoCedente, "4567");
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 5);
    }
    {
        // A short detail is left out, naming its line; the others are read.
        Ler(curta);
        // Unlike a wrong payee or a missing trailer, a short detail does not refuse the file: it
        // is reported by line number and the remaining two titles are read.
        EXPECT_EQ(NaoLidas(b), Nomes{"4: sicredi.ret: o registro da linha 4 tem 399 posições em vez de 400"});
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 5);
    }
    // Straight to the layout: another bank's header.
    std::vector<std::string> outro = {Cabecalho("04567", "001"), Linha(400).at(1, "9")};
    // The lines go to the layout class without passing through LerRetorno, so the bank code check
    // in the class itself has to refuse them. The name in the text was left by the last Ler.
    TLinhasRetorno linhas(outro.begin(), outro.end());
    try {
        b.Banco().BancoClass().LerRetorno400(linhas);
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "sicredi.retnão é um arquivo de retorno do Sicredi");
    }
}

// ---- code tables ----

TEST_F(Sicredi, OccurrenceTablesByLayout) {
    // One code can mean different things by layout: 27 is a change of other data in 240 and a
    // refused write-off in 400. The reverse also holds, with the payment intention being 91 in 240
    // and 07 in 400.
    struct Caso {
        TOrviLayoutRemessa layout;
        int codigo;
        TOrviTipoOcorrencia tipo;
        const char* cod;
        const char* descricao;
    };
    const Caso casos[] = {
        {c240, 91, toRetornoIntensaoPagamento, "91", "91-Intenção de pagamento"},
        {c400, 7, toRetornoIntensaoPagamento, "07", "07-Intenção de pagamento"},
        {c240, 27, toRetornoAlteracaoUsoCedente, "27", "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {c400, 27, toRetornoBaixaRejeitada, "27", "27-Baixa Rejeitada"},
        {c400, 99, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
        {c240, 10, toRetornoBaixadoInstAgencia, "10", "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    };
    for (const Caso& c : casos) {
        // The layout chooses the table for the three calls that follow, so it must be set before
        // them. Code 99 shows that they need not be inverse: its type is written back as 02.
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(b.Banco().BancoClass().CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(c.tipo), c.cod) << c.codigo;
        EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToDescricao(c.tipo), c.descricao) << c.codigo;
    }
    // Set explicitly, so the checks below do not hang on which case came last in the table.
    b.LayoutRemessa = c240;
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoBaixadoInstAgencia), "10");
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoBaixado), "09");
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoBaixaRejeitada), "36");
    EXPECT_EQ(b.Banco().BancoClass().CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(b.Banco().BancoClass().CodOcorrenciaToTipoRemessa(45), toRemessaRegistrar);
    // The text ends in a blank, which the comparison includes.
    EXPECT_EQ(b.Banco().BancoClass().CompOcorrenciaOutrosDadosToDescricao(TCompDescontoDiasAntecipacao),
              "Desconto por dia de antecipação ");
    EXPECT_EQ(b.Banco().BancoClass().CompOcorrenciaOutrosDadosToCodigo(TCompCancelaNegativacaoAutomatica), "G");
}

TEST_F(Sicredi, MotiveTexts) {
    // Motives are text because many carry letters, such as B4 or P6. A lone digit is completed to
    // two, so 5 is looked up as 05, while the letter A stays as it is.
    struct Caso {
        TOrviLayoutRemessa layout;
        TOrviTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    // Layout, occurrence and motive together select the text: 14 is a protest for a title written
    // off but "Outros motivos" for a settled one. The fallback differs as well, as ZZ on a refused
    // registration in 240 gives an empty text, while other types repeat the motive before it.
    const Caso casos[] = {
        {c240, toRetornoRegistroRecusado, "ZZ", ""},
        {c240, toRetornoRegistroRecusado, "5", "05 - Código de movimento inválido"},
        {c240, toRetornoRegistroRecusado, "77", "77 - Outros motivos"},
        {c240, toRetornoRegistroRecusado, "02", "02 - Rejeição (motivo 02)"},
        {c240, toRetornoRegistroConfirmado, "P6", "P6 -  txid em duplicidade/invalido"},
        {c240, toRetornoBaixadoViaArquivo, "14", "14 - Protestado"},
        {c240, toRetornoLiquidado, "14", "14 - Outros motivos"},
        {c240, toRetornoLiquidado, "61", "61 - Liquidação PIX "},
        {c240, toRetornoDebitoTarifas, "S5", "S5 - Tarifa de Exclusão Negativação"},
        {c240, toRetornoDebitoTarifas, "07", "07 - Outros motivos"},
        {c240, toRetornoEntradaEmCartorio, "G2", "G2 - Outros motivos"},
        {c400, toRetornoInstrucaoRejeitada, "7", "07-Agência\\Conta\\dígito inválidos"},
        {c400, toRetornoInstrucaoRejeitada, "ZZ", "ZZ - Outros Motivos"},
        {c400, toRetornoInstrucaoRejeitada, "B4", "B4-Rejeição (motivo B4)"},
        {c400, toRetornoInstrucaoRejeitada, "L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
        {c400, toRetornoAceiteSacado, "5", "05 - Motivos não identificados"},
        {c400, toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
        {c400, toRetornoLiquidadoAposBaixaOuNaoRegistro, "C6", "C6-Título já liquidado"},
        {c400, toRetornoBaixaRejeitada, "  ", "   - Outros Motivos"},
        {c400, toRetornoBaixaRejeitada, "00", "00-Ocorrência aceita, baixa rejeitada"},
        {c400, toRetornoAlteracaoDadosRejeitados, "C7", "C7-Título já baixado"},
        {c400, toRetornoAlteracaoDadosRejeitados, "XX", "XX - Outros Motivos"},
        {c400, toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
        {c400, toRetornoExclusaoNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
        {c400, toRetornoRecebimentoInstrucaoProtestar, "A", "A-Aceito"},
        {c400, toRetornoRegistroRecusado, "K2", "K2-Título ja protestado"},
        {c400, toRetornoRegistroRecusado, "63", "63-Rejeição (motivo 63)"},
        {c400, toRetornoDebitoTarifas, "8", "08-Tarifa de custas de protesto"},
        {c400, toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
    };
    for (const Caso& c : casos) {
        // Cases of both layouts share the loop, so each one sets its own before the lookup.
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.texto)
            << c.motivo;
    }
}

// ---- CNAB 240 ----

class Sicredi240 : public Sicredi {
protected:
    // Checks the records of the file before splitting it into lines, so the tests below can index
    // segments and read columns directly.
    std::vector<std::string> Gerar240() {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(42, out);
        ExpectRegistrosCnab(out.str(), 240);
        return Linhas(out.str());
    }
};

TEST_F(Sicredi240, WithAPixKeyFourSegmentsPerTitleKeptAsBuilt) {
    // The key on the payee adds a Y segment to each title, including NF-2, which has no QR data,
    // and leaves names and addresses in the case they were entered.
    b.Cedente().PIX.Chave = "pix@padaria.example";
    TOrviTitulo& t1 = Novo("NF-1", "101");
    Avalista(t1);
    t1.QrCode().emv = "000201";
    t1.QrCode().txId = "TxId0001";
    // The second discount is complete here with amount, date and type; the other title gets only a
    // date, to show that a date alone is not sent.
    t1.ValorDesconto2() = Money("3,00");
    t1.DataDesconto2() = EncodeDate(2027, 1, 12);
    t1.TipoDesconto2() = tdValorFixoAteDataInformada;
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 1, 16);
    TOrviTitulo& t2 = Novo("NF-2", "102");
    t2.DataDesconto2() = EncodeDate(2027, 1, 12);  // no value: no date
    const auto l = Gerar240();
    // Two headers, P, Q, R and Y for each of two titles, and two trailers. The first title takes
    // l[2] to l[5], the second l[6] to l[9].
    ASSERT_EQ(l.size(), 12u);
    const char* segmentos = "PQRYPQRY";
    for (int i = 0; i < 8; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', segmentos[i]);
        EXPECT_EQ(Campo(l[2 + i], 9, 5), "0000" + std::to_string(i + 1));
    }
    EXPECT_EQ(Campo(l[0], 1, 32), "74800000         211222333000181");
    // Agency in five digits, a blank where its digit would be, the account in 12 and its digit 6,
    // then the name blank-filled to 30.
    EXPECT_EQ(Campo(l[0], 53, 50), "01234 000000012345" "6 " "PADARIA ESTRELA LTDA          ");
    // Code 1, the fixed clock as 19122026 and 093015, file number 000042, layout version 081 and
    // 01600.
    EXPECT_EQ(Campo(l[0], 143, 29), "11912202609301500004208101600");
    EXPECT_EQ(Campo(l[1], 1, 17), "74800011R01  040 ");
    EXPECT_EQ(Campo(l[1], 184, 24), "00000042" "19122026" "00000000");
    // The nine-character number stands at the left of 20 columns and is filled with zeros on the
    // right.
    EXPECT_EQ(Campo(l[2], 38, 20), "262001018" + std::string(11, '0'));
    EXPECT_EQ(Campo(l[2], 61, 2), "22");
    EXPECT_EQ(Campo(l[2], 221, 3), "300");
    EXPECT_EQ(Campo(l[3], 34, 40), "Maria da Conceicao                      ");  // lower case kept
    EXPECT_EQ(Campo(l[3], 74, 40), "Rua das Flores, 10                      ");
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[3], 154, 16), "2012345678000195");
    // R segment of the first title: code 1, 12/01/2027 and 3,00 in cents. The fine below has code
    // 2 and 2% with two decimals.
    EXPECT_EQ(Campo(l[4], 18, 24), "112012027000000000000300");
    EXPECT_EQ(Campo(l[4], 66, 24), "216012027000000000000200");
    EXPECT_EQ(Campo(l[5], 82, 77), BlankRightPad("pix@padaria.example", 77));
    EXPECT_EQ(Campo(l[5], 159, 35), BlankRightPad("TxId0001", 35));
    EXPECT_EQ(Campo(l[8], 18, 9), "000000000");  // second discount without value: no date
    EXPECT_EQ(Campo(l[10], 18, 6), "000010");        // 2 x 4 + 2
    EXPECT_EQ(Campo(l[11], 18, 12), "000001000012");  // 2 x 4 + 4
    // The lines are joined again for the comparison because Gerar240 returns them split.
    ExpectGolden(Arquivo(l), "sicredi_remessa240_pix.rem");
}

TEST_F(Sicredi240, WithoutAPixKeyThreeSegmentsUpperCased) {
    // The three titles share number 101; they remain separate titles with their own segments,
    // since nothing here merges by number.
    for (const char* d : {"NF-1", "NF-2", "NF-3"}) Novo(d, "101");
    const auto l = Gerar240();
    // Three titles of three segments and four header and trailer records make 13.
    ASSERT_EQ(l.size(), 13u);
    for (int i = 0; i < 9; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', "PQR"[i % 3]);
        EXPECT_EQ(Campo(l[2 + i], 9, 5), (i + 1 < 10 ? "0000" : "000") + std::to_string(i + 1));
    }
    // The same payer was written as "Maria da Conceicao" in the PIX test; without a key the text
    // is upper-cased.
    EXPECT_EQ(Campo(l[3], 34, 18), "MARIA DA CONCEICAO");
    // The lot counts its own header and trailer, 9 + 2; the file below adds its two, for 13.
    EXPECT_EQ(Campo(l[11], 18, 6), "000011");
    EXPECT_EQ(Campo(l[12], 24, 6), "000013");
}

// Column 221 holds the action and 222-223 the days: 1 for protest, 8 for negativation, 9 for its
// exclusion and 3 with 00 for none. Negativation needs three days, while a protest one day after
// the due date is accepted, unlike in the 400 layout.
TEST_F(Sicredi240, ProtestAndNegativationCodes) {
    struct Caso {
        const char* nome;
        int protesto, negativacao;
        TOrviTipoOcorrencia tipo;
        const char* campo;  // 221-223
    };
    const Caso casos[] = {
        {"protest one day after", 1, 0, toRemessaRegistrar, "101"},
        {"negativation three days after", 0, 3, toRemessaRegistrar, "803"},
        {"negativation two days after", 0, 2, toRemessaRegistrar, "300"},
        {"exclusion of negativation", 0, 5, toRemessaExcluirNegativacaoSerasa, "905"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Novo("NF-1", "101");
        // Zero means the date is left unset; setting it to the due date itself would be another
        // case.
        if (c.protesto) t.SetDataProtesto(t.Vencimento() + c.protesto);
        if (c.negativacao) t.SetDataNegativacao(t.Vencimento() + c.negativacao);
        t.OcorrenciaOriginal.Tipo = c.tipo;
        EXPECT_EQ(Campo(Gerar240()[2], 221, 3), c.campo);
    }
}

class SicrediRetorno240 : public Sicredi {
protected:
    // A title spans a T and the U right after it, and a Y may follow with its PIX data. The lot
    // trailer counts 7 records, from lot header to itself, and the file trailer 1 lot and 9
    // records, so a test that removes a line has to correct both.
    std::vector<std::string> Fixture() {
        const std::string c = "7480001" "3";
        return {
            Linha(240).at(1, "7480000" "0").at(18, "211222333000181").at(33, "04567").at(54, "12345")
                .at(59, "000000012345").at(71, "6").at(73, "PADARIA ESTRELA LTDA").at(143, "2")
                .at(144, "18122026").at(158, "000042"),
            Linha(240).at(1, "7480001" "1" "T01").at(200, "21122026"),
            Linha(240).at(1, c + "00001T 06").at(38, "262001018").at(58, "1").at(59, "NF-1").at(74, "15012027")
                .at(82, "000000000015000").at(106, "NF-1").at(133, "1").at(138, "52998224725")
                .at(149, "MARIA DA CONCEICAO").at(199, "000000000000250").at(214, "00  61"),
            Linha(240).at(1, c + "00002U 06").at(78, "000000000015000").at(93, "000000000014750")
                .at(138, "18122026").at(146, "20122026"),
            Linha(240).at(1, c + "00003Y 01").at(82, "qr.example/v2/abc").at(159, "TxId0001"),
            Linha(240).at(1, c + "00004T 02").at(38, "262001026").at(58, "1").at(59, "NF-2").at(133, "2")
                .at(135, "12345678000195"),
            Linha(240).at(1, c + "00005U 02").at(138, "18122026"),
            Linha(240).at(1, "7480001" "5").at(18, "000007"),
            Linha(240).at(1, "7489999" "9").at(18, "000001000009"),
        };
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.NomeArqRetorno = "sicredi.ret";
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
};

// Number, payer, due date and fee come from the T, amounts and dates from the U, and the QR data
// from the Y, all joined in one title. The second title has no Y and no credit date.
TEST_F(SicrediRetorno240, ReadsSegmentsTUAndY) {
    b.LerNossoNumeroCompleto = true;
    Ler(Fixture());
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "262001018");
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    EXPECT_EQ(t.Sacado().Pessoa, pFisica);
    EXPECT_EQ(t.Sacado().CNPJCPF, "52998224725");
    EXPECT_EQ(t.Sacado().NomeSacado, "MARIA DA CONCEICAO");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    // Received and credited differ by the fee: 150,00 less 2,50 is 147,50, taken from separate
    // columns of the U.
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 18));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 20));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);  // "00" and "61"; the blank pairs are none
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "61 - Liquidação PIX ");
    EXPECT_EQ(t.QrCode().txId, "TxId0001");
    // The Y holds only a location and a transaction id, yet the title ends up with a non-empty
    // emv.
    EXPECT_FALSE(t.QrCode().emv.empty());
    const TOrviTitulo& t2 = b.ListadeBoletos()[1];
    EXPECT_EQ(t2.Sacado().CNPJCPF, "12345678000195");
    EXPECT_EQ(t2.DataCredito, t2.DataOcorrencia);  // no credit date: the occurrence's
    EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.NumeroArquivo, 42);
    // The date in columns 200-207 of the lot header; unlike zeros there, a real date is taken
    // over.
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 21));
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");  // LeCedenteRetorno off: as configured
    b.LeCedenteRetorno = true;
    Ler(Fixture());
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(b.Cedente().CodigoCedente, "04567");
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica);
}

TEST_F(SicrediRetorno240, MalformedFilesAreRefusedWhole) {
    Ler(Fixture());
    std::vector<std::string> semU = Fixture();
    semU.erase(semU.begin() + 6);
    // The trailers count what is left (a count that disagrees refuses the file whole).
    semU[semU.size() - 2].replace(17, 6, std::string(6 - std::to_string(semU.size() - 2).size(), '0') + std::to_string(semU.size() - 2));
    semU.back().replace(23, 6, std::string(6 - std::to_string(semU.size()).size(), '0') + std::to_string(semU.size()));
    std::vector<std::string> outroBanco = Fixture();
    outroBanco[0].replace(0, 3, "001");
    std::vector<std::string> outraConta = Fixture();
    // Offset 32 is column 33, the payee code in the file header.
    outraConta[0].replace(32, 5, "09999");
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"header only", {Fixture()[0]}, "sicredi.ret: arquivo de retorno incompleto, sem o header do lote"},
        {"another payee", outraConta, "Agencia: 1234 \\ Conta: 09999 do arquivo não correspondem aos dados do Cedente!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Ler(c.linhas);
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // The two titles of the first read and the number width must both outlast each refusal.
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 5);
    }
    // A T without its U leaves that title out, naming its line.
    Ler(semU);
    EXPECT_EQ(NaoLidas(b), Nomes{"6: sicredi.ret: o segmento T da linha 6 não é seguido de um segmento U"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 5);
    Ler(Fixture());
    TLinhasRetorno linhas(outroBanco.begin(), outroBanco.end());
    // With a direct call to the layout class the test chooses the 240 layout itself; the file name
    // in the message still comes from the Ler just before.
    b.LayoutRemessa = c240;
    try {
        b.Banco().BancoClass().LerRetorno240(linhas);
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "\"sicredi.ret\" não é um arquivo de retorno do(a) SICREDI");
    }
}

}  // namespace
}  // namespace boleto
