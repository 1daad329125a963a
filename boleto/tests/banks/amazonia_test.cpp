// Banco da Amazônia: nosso número width and digit, both bar-code forms,
// printed fields, the file name, the CNAB 240 remittance; CNAB 400 refused;
// the CNAB 240 and both CNAB 400 return readers and their code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/amazonia/bancoamazonia.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// The tests share one payee whose convênio has four digits, which gives carteira 002 numbers of 16
// digits, and one due date for titles. Widths, bar codes and protest days expected below follow
// from these two, so a change to either moves many values at once. A test that needs another width
// changes Convenio itself before it creates the title.
class Amazonia : public ::testing::Test {
protected:
    // The account values come back in different shapes: agency 123 is "123" in the free field and
    // "00123" in the remittance header, account 0012345 is printed as 12345 and written with
    // twelve digits, and codigoCedente 98765 takes ten digits in the file name. Leading zeros are
    // therefore part of what the tests check.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDaAmazonia);
        Conta c;
        c.agencia = "123";
        c.agenciaDigito = "4";
        c.conta = "0012345";
        c.contaDigito = "6";
        c.convenio = "1234";
        c.codigoCedente = "98765";
        Beneficiario(b, c);
    }
    TOrviBancoClass& Layout() { return b.Banco().BancoClass(); }
    // The due date is fixed at 10/03/2027, and other dates are chosen by their distance from it:
    // protest on 15/03 is 5 days on, on 16/03 it is 6, and a write-off on 09/04 is 30. It also
    // shows as "100327" in the free field of carteira 001.
    TOrviTitulo& Novo(const char* carteira, const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, carteira, documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    // The layout stays at c240 in the shared boleto after the call. An exception from the writer
    // passes through to the test, which is how the refusals below are caught.
    std::string Gerar240(int numero = 1) {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // The caller names the layout, and it is set before the read because the code tables depend on
    // it. The stream lives only until the method returns, so what a test checks afterwards must be
    // held by the boleto.
    void Ler(TOrviLayoutRemessa layout, const std::vector<std::string>& linhas) {
        b.LayoutRemessa = layout;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    // Declared before the boleto, so the clock is fixed when the boleto is built and outlives it.
    // The date 19/12/2026 and the time 09:30:15 in headers and file names depend on it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

// The width depends on both the carteira and the convênio, so it has to be worked out again for
// each title. The last part shows this: a 20-digit title is created first and the following one
// must still get 16.
TEST_F(Amazonia, WidthByCarteiraAndConvenio) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoAmazonia");
    struct Caso {
        const char* carteira;
        const char* convenio;
        int largura;
    };
    // Carteira 001 gives 20 with a short or a long convênio. For the other carteiras the convênio
    // decides: "1234" gives 16, while five or seven digits give 10. The entry " 12 ", four
    // characters with its blanks and two without, gets the same 16 as "1234".
    const Caso casos[] = {{"001", "1234", 20}, {"001", "1234567", 20}, {"002", "1234", 16},
                          {"002", "12345", 10}, {"002", " 12 ", 16},   {"011", "1234567", 10}};
    for (const Caso& c : casos) {
        b.Cedente().Convenio = c.convenio;
        EXPECT_EQ(Layout().CalcularTamMaximoNossoNumero(c.carteira, "1", ""), c.largura) << c.carteira << c.convenio;
    }
    b.Cedente().Convenio.clear();
    try {
        // The call must not return: if it does, ADD_FAILURE on the next line fails the test, which
        // would otherwise pass without reaching the text comparison in the handler.
        Layout().CalcularTamMaximoNossoNumero("002", "1", "");
        ADD_FAILURE() << "no convênio";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Banco da Amazonia requer que o número do convênio seja informado.");
    }
    // A carteira 001 title does not widen the next one.
    b.Cedente().Convenio = "1234";
    Novo("001", "NF-1", "1", "1,00");
    EXPECT_EQ(Novo("002", "NF-2", "1", "1,00").NossoNumero(), "0000000000000001");
}

// One number appears in three forms here: as stored, zero-filled to its width; as printed, with or
// without a digit; and inside the free field of the bar code. The parts check that the printed
// digit and the bar code follow the carteira and the convênio separately.
TEST_F(Amazonia, CheckDigitPrintedFieldsAndBarCodes) {
    const std::pair<const char*, const char*> digitos[] = {
        {"1234567890123456", "1"}, {"1234567890199999", "1"}, {"500000", "X"}, {"123", "0"}, {"10000000000000", "2"}};
    // Each pass adds a title to the same boleto. That does no harm because the digit is asked for
    // one title and no remittance is written in this test.
    for (const auto& [nosso, digito] : digitos)
        EXPECT_EQ(Layout().CalcularDigitoVerificador(Novo("002", "NF-1", nosso, "10,00")), digito) << nosso;
    // Weights 9 down to 2, repeated from the right, give 9+0+63+48+35+24+15+8+27+16+7 = 252, so
    // the remainder is 10. The sum is left in the expression to show where the value comes from.
    EXPECT_EQ(TOrviBancoAmazonia::CalcularRestoModulo11("12345678901"), 252 % 11);

    TOrviTitulo& t = Novo("002", "NF-2", "123", "150,00");
    EXPECT_EQ(t.NossoNumero(), "0000000000000123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000000000123.0");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "123-4 / 12345-6");
    std::string barras = CodigoDeBarras(b, t, "Amazônia 002");
    // The first four digits are bank 003 and currency 9. Position 5 is the general check digit and
    // is followed by the due-date factor and the amount, which is why the free field is read from
    // offset 19.
    EXPECT_EQ(barras.substr(0, 4), "0039");
    // The pieces must fill the 25 free positions exactly: agency 3, its digit 1, convênio 4,
    // number 16 and one last digit, 3+1+4+16+1 = 25. That last digit is 8 while the printed digit
    // of the same number is 0, so the two must not be mixed up.
    EXPECT_EQ(barras.substr(19), "123" "4" "1234" "0000000000000123" "8");

    TOrviTitulo& u = Novo("001", "NF-3", "98765432101234567890", "99,90");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(u), "98765432101234567890") << "carteira 001 prints no digit";
    barras = CodigoDeBarras(b, u, "Amazônia 001");
    // Carteira 001 fills the same 25 positions another way: agency 3, its digit 1, the last seven
    // digits of the number (4567890), the due date as ddmmyy and eight zeros. Only part of the
    // 20-digit number enters the bar code.
    EXPECT_EQ(barras.substr(19), "123" "4" "4567890" "100327" "00000000");

    // A longer convênio: width 10, no printed digit, and no place in the free field.
    b.Cedente().Convenio = "12345";
    // With five digits of convênio and ten of number, the pieces used for carteira 002 above would
    // add up to 3+1+5+10+1 = 20 digits instead of 25. The number can still be printed, but asking
    // for the bar code has to throw rather than return a short one.
    TOrviTitulo& v = Novo("002", "NF-4", "77", "1,00");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(v), "0000000077");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(v), platform::sys::Exception);
}

TEST_F(Amazonia, FileNameAndCnab400Refused) {
    b.DirArqRemessa = "/tmp/mv_amazonia_nome";
    b.LayoutRemessa = c240;
    // The name is made of the directory, the clock's date as yyyymmdd, the payee's code filled to
    // ten digits, the layout and a sequence. Asking twice gives 001 both times, so working out a
    // name uses up no sequence number.
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(),
              "/tmp/mv_amazonia_nome/VAN_AMZ20261219" "0000098765" "_CNAB240REM.001");
    b.LayoutRemessa = c400;
    EXPECT_EQ(Layout().CalcularNomeArquivoRemessa(),
              "/tmp/mv_amazonia_nome/VAN_AMZ20261219" "0000098765" "_CNAB400REM.001");
    // With a title in the list and the exact text compared below, a refusal for some other cause,
    // such as an empty list, could not pass for the refusal of the layout.
    Novo("002", "NF-1", "1", "1,00");
    std::ostringstream out;
    try {
        b.GerarRemessaStream(1, out);
        ADD_FAILURE() << "a CNAB 400 remittance was written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB 400 não implementado.");
    }
    // The refusal has to come before the first byte is written; otherwise the caller would be left
    // with a partial file.
    EXPECT_TRUE(out.str().empty());
}

// The file has seven records: file header, lot header, segments P, Q and R of the one title, lot
// trailer and file trailer. Field checks point at the values that are derived, and the golden file
// covers the rest of each record.
TEST_F(Amazonia, Remessa240SingleTitle) {
    TOrviTitulo& t = Novo("002", "NF-1", "123", "150,00");
    t.SetDataProtesto(EncodeDate(2027, 3, 15));
    // Amounts and rates are written with two implied decimals, so 0.25 of daily interest becomes
    // ...025 and a fine of 2 % becomes ...200. No date is given for the fine, and the file is
    // expected to carry 11/03/2027, the day after the due date.
    t.ValorMoraJuros = 0.25;
    t.DataMoraJuros = EncodeDate(2027, 3, 11);
    t.PercentualMulta = 2;
    // The remittance number 7 appears in the file header. The "000007" checked in the file trailer
    // is something else, the count of records, which happens to be 7 too.
    const std::string arquivo = Gerar240(7);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 7u);
    const char* letras = "PQR";
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectRegistro(l[i + 2], 240, 8, '3', letras[i]);
        EXPECT_EQ(Campo(l[i + 2], 9, 5), "0000" + std::to_string(i + 1));
    }
    EXPECT_EQ(Campo(l[0], 1, 72), "00300000         2" "11222333000181" "1234                " "00123" "4"
                                   "000000012345" "6" " ");
    EXPECT_EQ(Campo(l[0], 143, 29), "1" "19122026" "093015" "000007" "090" "00000");
    EXPECT_EQ(Campo(l[0], 192, 20), "REMESSA-PRODUCAO    ");
    EXPECT_EQ(Campo(l[1], 14, 3), "047");
    EXPECT_EQ(Campo(l[2], 38, 20), "0001230             ") << "zero-filled to 7, the digit last";
    EXPECT_EQ(Campo(l[2], 58, 5), "2" "1" "1" "22");
    EXPECT_EQ(Campo(l[2], 107, 3), "02N");
    EXPECT_EQ(Campo(l[2], 118, 24), "1" "11032027" "000000000000025");
    EXPECT_EQ(Campo(l[2], 221, 7), "2" "05" "2" "000") << "protest 5 days on: code 2";
    EXPECT_EQ(Campo(l[3], 34, 40), std::string(22, ' ') + "Maria da Conceicao");
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    // The lot trailer counts the lot's own records, header and trailer included: 1+3+1 = 5. The
    // file trailer adds the two file records and reaches 7.
    EXPECT_EQ(Campo(l[5], 18, 6), "000005");
    EXPECT_EQ(Campo(l[6], 18, 18), "000001" "000007" "      ");
    ExpectGolden(arquivo, "amazonia_remessa240.rem");
    EXPECT_EQ(t.EspecieDoc, "DM") << "the title keeps its species";
}

// Two titles cover what the single-title test leaves out: a 20-digit number, a number left for the
// bank, other protest and write-off days, and species codes outside the usual one. Both titles go
// into one file, so segment numbers must run on from the first to the second.
TEST_F(Amazonia, Remessa240NumbersAndCodes) {
    TOrviTitulo& t1 = Novo("001", "NF-1", "98765432101234567890", "10,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 16));
    t1.DataBaixa = EncodeDate(2027, 4, 9);
    t1.OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
    // The issuer belongs to the payee and not to a title, so it applies to both titles in the file
    // although the first was created before it was set. Positions 61-62 turn from "22" to "11".
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& t2 = Novo("011", "NF-2", "0", "20,00");
    t2.EspecieDoc = "XX";
    const auto l = Linhas(Gerar240());
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(Campo(l[2], 38, 20), "98765432101234567890") << "twenty digits, none lost";
    EXPECT_EQ(Campo(l[2], 16, 2), "31");
    EXPECT_EQ(Campo(l[2], 61, 2), "11");
    EXPECT_EQ(Campo(l[2], 221, 7), "1" "06" "3" "030");
    // Records 2 to 4 belong to the first title, so the second title's segment P is record 5 and
    // carries sequence 4; numbering does not start again for each title.
    EXPECT_EQ(Campo(l[5], 9, 5), "00004");
    EXPECT_EQ(Campo(l[5], 38, 20), "000000 " + std::string(13, ' ')) << "bank-emitted number 0";
    EXPECT_EQ(Campo(l[5], 107, 2), "XX");
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 24, 12), "000010" "000003");
    // A species of two characters without a known code goes into the field as it is, as "XX" did
    // above, while the three characters of "DMI" are refused. The species then goes back to "DM"
    // so that the next refusal can only come from the kind of issue.
    t2.EspecieDoc = "DMI";
    EXPECT_THROW(Gerar240(), EOrviBoleto);
    t2.EspecieDoc = "DM";
    b.Cedente().ResponEmissao = tbBancoPreEmite;
    EXPECT_THROW(Gerar240(), EOrviBoleto);
}

TEST_F(Amazonia, Remessa240MovementCodes) {
    // The last pair matters most: toRemessaSustarProtesto gets "01", the same code as a
    // registration. Two kinds therefore share a code, and the table cannot be turned round to get
    // the kind back from it.
    const std::pair<TOrviTipoOcorrencia, const char*> casos[] = {
        {toRemessaRegistrar, "01"},           {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},  {toRemessaCancelarAbatimento, "05"},
        {toRemessaConcederDesconto, "07"},    {toRemessaCancelarDesconto, "08"},
        {toRemessaAlterarVencimento, "06"},   {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"}, {toRemessaDispensarJuros, "31"},
        {toRemessaAlterarNomeEnderecoSacado, "12"}, {toRemessaSustarProtesto, "01"}};
    for (const auto& [tipo, codigo] : casos) EXPECT_EQ(TOrviBancoAmazonia::CodigoMovimento240(tipo), codigo);
}

// The same object answers differently once LayoutRemessa changes, because the table is picked at
// the time of the call. Code 7 is a liquidation on account in CNAB 400 and an unnamed occurrence
// in 240; a cheque awaiting clearance is 46 in one and 50 in the other.
TEST_F(Amazonia, CodeTablesByLayout) {
    TOrviBancoClass& l = Layout();
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(7), toRetornoLiquidadoPorConta);
    EXPECT_EQ(l.CodOcorrenciaToTipo(97), toRetornoDespesasSustacaoProtesto);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoChequePendenteCompensacao), "46");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidadoPorConta), "07-Liquidação por Conta");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15), "15-Protestado");
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(5), toRetornoTransferenciaCarteiraBaixa);
    EXPECT_EQ(l.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoChequePendenteCompensacao), "50");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoPorConta), "02") << "the common default";
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06 – Liquidação");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15), "15-Título Excluído");
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // Three outcomes are covered: a motive with its own text, one without a text that gets a
    // generated one (2 gives "02-Comando recusado (motivo 02)"), and one that gives an empty
    // string. The empty case occurs for motive 78 of a refused command and for a kind such as
    // toRetornoTituloEmSer.
    const Caso casos[] = {
        {toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido"},
        {toRetornoComandoRecusado, 63, "63-DV do nosso número inválido"},
        {toRetornoRegistroRecusado, 33, "33-Nosso número já existente"},
        {toRetornoComandoRecusado, 2, "02-Comando recusado (motivo 02)"},
        {toRetornoComandoRecusado, 78, ""},
        {toRetornoDebitoTarifas, 14, "14-Tarifa Sobre Reapresentação Automática"},
        {toRetornoLiquidadoSemRegistro, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
        {toRetornoRegistroConfirmado, 0, "00-Por meio magnético"},
        {toRetornoTipoCobrancaAlterado, 52, "52-Reembolso de título vendor ou descontado"},
        {toRetornoBaixado, 90, "90-Baixa automática"},
        {toRetornoTituloEmSer, 1, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
}

// The tests alter these lines by index, so their order matters: 0 is the file header, 2 a U with
// no T before it, 3 the T of the first title, 4 and 5 the T and U of the second. The first title
// has no U of its own. The CNPJ is a parameter so that a test can send another payee's file.
std::vector<std::string> Retorno240(const char* cnpj) {
    auto segmento = [](int n, char letra) {
        Linha l(240);
        // The sequence is built as "0000" plus n, so n must stay a single digit to keep the five
        // positions.
        l.at(1, "00300013").at(9, "0000" + std::to_string(n)).at(14, std::string(1, letra));
        return l;
    };
    return {
        Linha(240).at(1, "00300000").at(18, "2").at(19, cnpj).at(33, "00001234").at(53, "00123").at(58, "4")
            .at(59, "000000012345").at(71, "6").at(73, "PADARIA ESTRELA LTDA").at(143, "2").at(144, "18122026")
            .at(158, "000011"),
        Linha(240).at(1, "00300011T01"),
        segmento(1, 'U').at(78, "000000000099999"),
        segmento(2, 'T').at(16, "03").at(38, "00000000000000001230").at(58, "2").at(59, "NF-1").at(74, "10032027")
            .at(82, "000000000015000").at(106, "NF-1").at(214, "6300  01"),
        segmento(3, 'T').at(16, "06").at(38, "00000000000000001240").at(74, "00000000").at(82, "000000000005000"),
        segmento(4, 'U').at(18, "000000000000150").at(78, "000000000005150").at(138, "12032027").at(146, "13032027"),
        Linha(240).at(1, "00300015"),
        Linha(240).at(1, "00399999"),
    };
}

// A title starts at its T and a following U adds the amounts. The first title therefore keeps a
// received value of zero, and the second takes 51,50 received and 1,50 of interest from its U.
TEST_F(Amazonia, Retorno240) {
    Ler(c240, Retorno240("11222333000181"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2) << "a U before any T completes nothing";
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The reader takes all twenty positions, although carteira 002 with this convênio allows 16.
    // The width must thus be wider during the read, and the title created at the end of this part
    // checks that it went back.
    EXPECT_EQ(t.NossoNumero(), "00000000000000001230");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 3u) << "63, 00 and 01; the blank pair is none";
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "63-DV do nosso número inválido");
    EXPECT_EQ(t.ValorRecebido, Currency());
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(u.ValorRecebido, Money("51,50"));
    EXPECT_DOUBLE_EQ(u.ValorMoraJuros, 1.5);
    EXPECT_EQ(u.DataCredito, EncodeDate(2027, 3, 13));
    EXPECT_EQ(b.NumeroArquivo, 11);
    // The width is the carteira's again after the read.
    EXPECT_EQ(Novo("002", "NF-9", "5", "1,00").NossoNumero(), "0000000000000005");

    // A payee whose convênio has 6 characters reads the number from 44.
    b.Cedente().Convenio = "123456";
    auto linhas = Retorno240("11222333000181");
    // Offset 43 is position 44. The twenty characters run to position 63 and so also cover the
    // document number at 59-62, which this part does not check.
    linhas[3].replace(43, 20, "00000000001234567890");
    Ler(c240, linhas);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00000000001234567890");
}

TEST_F(Amazonia, Retorno240Refusals) {
    b.NomeArqRetorno = "r.ret";
    Ler(c240, Retorno240("11222333000181"));
    auto motivo = Retorno240("11222333000181");
    // Offset 215 is position 216, the second of the two-character motives that start at 214: "63",
    // then "00", which becomes "A1". One bad motive is enough to leave out the whole title.
    motivo[3].replace(215, 2, "A1");
    // A detail that cannot be read is left out and named; the other titles are read.
    Ler(c240, motivo);
    // The U before any T is named too: it completes no title.
    EXPECT_EQ(NaoLidas(b), (Nomes{"3: Linha 3 do retorno: o segmento U não segue um segmento T",
                                  "4: Linha 4 do retorno: motivo \"A1\" não é numérico"}));
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    // The good file is read again so that two titles are in the list before the refused one. The
    // count inside the loop can then tell a list left alone from one that was emptied.
    Ler(c240, Retorno240("11222333000181"));
    const std::pair<std::vector<std::string>, const char*> casos[] = {
        {Retorno240("12345678000195"), "CNPJ\\CPF do arquivo inválido"},
    };
    for (const auto& [linhas, mensagem] : casos) {
        try {
            Ler(c240, linhas);
            ADD_FAILURE() << mensagem;
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 2) << "a refused file leaves the titles";
    }
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    // With this flag the file of another CNPJ is accepted and the payee is taken from its header:
    // the CNPJ gains its punctuation and the convênio "00001234" loses its zeros.
    b.LeCedenteRetorno = true;
    Ler(c240, Retorno240("12345678000195"));
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    EXPECT_EQ(b.Cedente().Convenio, "1234");
}

// The convênio's length decides the record form. A long one puts the payee's own number at 39, the
// motives at 87 and a ten-digit number at 71; a short one uses 38, 81 and eleven digits at 63.
// Positions from 107 on are the same in both, which is why most fields are set once.
std::vector<std::string> Retorno400(bool longo) {
    const long seu = longo ? 39 : 38, motivo = longo ? 87 : 81;
    Linha d1(400), d2(400), d3(400);
    d1.at(1, "1").at(seu, "NF-1").at(motivo, "63").at(107, "02").at(109, "03").at(111, "161226").at(117, "NF-1")
        .at(147, "100327").at(153, "0000000015000").at(395, "000002");
    d2.at(1, longo ? "7" : "1").at(motivo, "01").at(107, "02").at(109, "06").at(111, "120327").at(147, "100327")
        .at(153, "0000000005000").at(176, "120327").at(254, "0000000005150").at(267, "0000000000150")
        .at(395, "000003");  // paid 51,50: 50,00 and 1,50 of interest
    // The third detail has an occurrence code and its number but no dates or amounts, so it also
    // checks that a detail without them is still read as a title.
    d3.at(1, "1").at(109, "97").at(395, "000004");
    if (longo) {
        d1.at(71, "0000001230");
        d2.at(71, "0000001240");
        d3.at(71, "0000001250");
    } else {
        d1.at(63, "00000001230");
        d2.at(63, "00000001240");
        d3.at(63, "00000001250");
    }
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "123").at(31, "4").at(32, "0012345").at(40, "6")
            .at(41, "001234").at(47, "PADARIA ESTRELA LTDA").at(77, "003").at(95, "181226").at(101, "0000012")
            .at(150, "1234567").at(395, "000001"),
        d1, d2, d3,
        Linha(400).at(1, "9").at(395, "000005"),
    };
}

// The two forms give the number in different lengths: eleven digits as they stand in the file for
// a short convênio, and twenty for a long one although its field has ten. The liquidation code
// also differs, "6" against "06".
TEST_F(Amazonia, Retorno400ShortAndLongConvenio) {
    Ler(c400, Retorno400(false));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000001230");
    EXPECT_EQ(t.Carteira(), "002");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "63-DV do nosso número inválido");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.CodigoLiquidacao, "6");
    EXPECT_EQ(u.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(*u.DescricaoMotivoRejeicaoComando.begin(), "01-Liquidação normal");
    EXPECT_EQ(u.ValorRecebido, Money("51,50"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2027, 3, 12));
    EXPECT_EQ(b.ListadeBoletos()[2].OcorrenciaOriginal.Tipo, toRetornoDespesasSustacaoProtesto);
    EXPECT_EQ(b.NumeroArquivo, 12);

    b.Cedente().Convenio = "1234567";
    Ler(c400, Retorno400(true));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3) << "type 7 lines are details of a long convênio";
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00000000000000001230");
    EXPECT_EQ(b.ListadeBoletos()[1].CodigoLiquidacao, "06");
    EXPECT_EQ(Novo("002", "NF-9", "5", "1,00").NossoNumero(), "0000000005") << "the width is given back";

    // A motive that is not a number leaves its detail out, named; the others are read.
    b.Cedente().Convenio = "1234";
    auto linhas = Retorno400(false);
    // Offset 80 is position 81, where the short form has its motive. In the long form the same
    // change would fall outside the motive, at 87.
    linhas[1].replace(80, 2, "6X");
    Ler(c400, linhas);
    EXPECT_EQ(NaoLidas(b), Nomes{"2: Linha 2 do retorno: motivo \"6X\" não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(Novo("002", "NF-10", "5", "1,00").NossoNumero(), "0000000000000005") << "given back on failure too";
}

}  // namespace
}  // namespace boleto
