// The component: bank numbers to layout kinds, printing checks, standard
// instruction texts, settings and the web-service return model.
#include <gtest/gtest.h>

#include <platform/sys/datetime.h>

#include "boleto/boletofc.h"
#include "fixtures.h"

namespace boleto {
namespace {

using namespace boleto::testing;
using platform::sys::EncodeDate;

// The bank number alone decides most layouts, but 637 and 643 serve several, and there the wallet
// chooses: 637 with 109 gives cobBancoSofisaItau, with 121 cobBancoSofisa. Numbers 8 and 353 lead
// to the same layout.
TEST(GetTipoCobranca, BankNumbers) {
    TOrviBoleto b;
    const struct {
        int numero;
        const char* carteira;
        TOrviTipoCobranca tipo;
    } cases[] = {{1, "", cobBancoDoBrasil},       {8, "", cobSantander},         {353, "", cobSantander},
                 {237, "", cobBradesco},          {756, "", cobBancoob},         {84, "", cobUniprimeNortePR},
                 {637, "109", cobBancoSofisaItau}, {637, "121", cobBancoSofisa}, {637, "0", cobBancoSofisaSantander},
                 {643, "9", cobBancoPineBradesco}, {643, "1", cobBancoPine},      {745, "", cobCitiBank}};
    for (const auto& c : cases) EXPECT_EQ(b.GetTipoCobranca(c.numero, c.carteira), c.tipo) << c.numero;
    try {
        b.GetTipoCobranca(999, "");
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: 999");
    }
    // For 637 the wallet is compared as a number, so "1A" is an error and does not fall back to
    // one of the three layouts.
    EXPECT_THROW(b.GetTipoCobranca(637, "1A"), EOrviBoleto);
}

// The checks run in a fixed order: printer, bank, then titles. Each step supplies what the
// previous one lacked, so the next message comes up.
TEST(Imprimir, NeedsPrinterAndBank) {
    TOrviBoleto b;
    try {
        b.Imprimir();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Nenhum componente \"OrviBoletoFC\" associado");
    }
    TOrviBoletoFCClass fc;
    // Linking from the printer's side is enough; the component learns of it too, as the next line
    // checks.
    fc.SetOrviBoleto(&b);
    EXPECT_EQ(b.OrviBoletoFC(), &fc);
    try {
        b.Imprimir();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Banco não definido, impossivel listar boleto");
    }
    b.Banco().SetTipoCobranca(cobBancoInter);
    FillCedente(b);
    try {
        b.Imprimir();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Lista de Boletos está vazia");  // the printer base's own check
    }
}

// Both objects hold a pointer to the other, so a change on one side has to be carried to the
// other. A pointer left behind would refer to a printer that now belongs elsewhere or no longer
// exists.
TEST(Link, PrinterAndComponentBothWays) {
    TOrviBoleto a, b;
    auto fc = std::make_unique<TOrviBoletoFCClass>();
    a.SetOrviBoletoFC(fc.get());
    EXPECT_EQ(fc->OrviBoleto(), &a);
    // Moving the printer to b must also clear the pointer that a held.
    fc->SetOrviBoleto(&b);
    EXPECT_EQ(a.OrviBoletoFC(), nullptr);
    EXPECT_EQ(b.OrviBoletoFC(), fc.get());
    // The printer is held by unique_ptr so that it can be destroyed while b is still alive; its
    // destructor has to unlink it.
    fc.reset();
    EXPECT_EQ(b.OrviBoletoFC(), nullptr);
}

// Holds one title due on 15/01/2027 with a value of 1000, the base for the percentages and day
// counts expected below.
class Mensagens : public ::testing::Test {
protected:
    Mensagens() : t(b.CriarTituloNaLista()) {
        t.SetVencimento(EncodeDate(2027, 1, 15));
        t.SetValorDocumento(Money("1000"));
    }
    // Starts from an empty list on each call, so the result holds the messages of that call alone.
    TStringList Add() {
        TStringList lines;
        b.AdicionarMensagensPadroes(t, lines);
        return lines;
    }
    // b must stay declared before t: members are initialised in this order, and t refers to a
    // title that b creates.
    TOrviBoleto b;
    TOrviTitulo& t;
};

TEST_F(Mensagens, NothingWhenOffOrNoCondition) {
    EXPECT_TRUE(Add().empty());
    // With an allowance set there is something to print, so the empty result below is due to the
    // switch being off.
    t.ValorAbatimento = Money("5");
    b.ImprimirMensagemPadrao = false;
    EXPECT_TRUE(Add().empty());
}

TEST_F(Mensagens, ProtestAndNegativation) {
    t.SetTipoDiasProtesto(diUteis);
    t.SetDiasDeProtesto(1);
    t.SetDiasDeNegativacao(30);
    // A count of 1 has its own singular wording, "no 1º dia útil", while 30 takes the plural. The
    // kind of day is named in both.
    EXPECT_EQ(Add(), (TStringList{"Protestar no 1º dia útil após o vencimento",
                                  "Negativar em 30 dias corridos após o vencimento"}));
}

// The lines come in a fixed order: allowance, three discounts, interest, fine, payment limit. The
// test compares the whole list, so a missing, extra or moved line fails it.
TEST_F(Mensagens, AmountsDiscountsInterestFineAndLimit) {
    t.ValorAbatimento = Money("1234,5");
    t.DataAbatimento = EncodeDate(2027, 1, 10);
    t.ValorDesconto = Money("2");
    // The 2 is a percentage here, and the message shows the amount: 2% of 1000 is R$ 20,00.
    t.TipoDesconto = tdPercentualAteDataInformada;
    t.DataDesconto = EncodeDate(2027, 1, 5);
    t.ValorDesconto2() = Money("1,5");
    t.TipoDesconto2() = tdValorAntecipacaoDiaUtil;
    t.ValorDesconto3() = Money("1");
    // A cancelled discount still adds a line, an empty one, so the list has seven entries and not
    // six.
    t.TipoDesconto3() = tdCancelamentoDesconto;
    // Code "2" selects the monthly rate, so the 1.5 set next is printed as a percentage and not as
    // an amount.
    t.SetCodigoMora("2");
    t.ValorMoraJuros = 1.5;
    // A start on the due date itself is worded "após o vencimento"; a later one, as in the next
    // test, names the date.
    t.DataMoraJuros = t.Vencimento();
    t.PercentualMulta = 2;
    t.DataMulta = EncodeDate(2027, 1, 20);
    // From 15/01 to 14/02 there are 16 + 14 = 30 days, the number the message gives.
    t.DataLimitePagto() = EncodeDate(2027, 2, 14);
    EXPECT_EQ(Add(), (TStringList{
                         "Conceder abatimento de R$ 1.234,50 para pagamento ate 10/01/2027",
                         "Conceder desconto de R$ 20,00 para pagamento até 05/01/2027",
                         "Conceder desconto de R$ 1,50 por dia de antecipaçao útil.",
                         "",
                         "Cobrar juros de 1,5% ao mês de atraso para pagamento após o vencimento.",
                         "Cobrar multa de 2,00%  para pagamento a partir de 20/01/2027.",
                         "Não Receber após 30 dias do vencimento.",
                     }));
    EXPECT_EQ(t.CodigoMoraJuros, cjTaxaMensal);  // changed lastingly
}

TEST_F(Mensagens, FixedFineAndDailyInterest) {
    t.CodigoMoraJuros = cjValorDia;
    t.ValorMoraJuros = 0.33;
    t.DataMoraJuros = EncodeDate(2027, 1, 16);
    t.PercentualMulta = 10;
    // This flag turns the 10 of PercentualMulta into R$ 10,00. No fine date is set, so the text
    // says "após o vencimento".
    t.MultaValorFixo = true;
    // A limit equal to the due date gives zero days, which has its own sentence.
    t.DataLimitePagto() = t.Vencimento();
    EXPECT_EQ(Add(), (TStringList{"Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 16/01/2027.",
                                  "Cobrar multa de R$ 10,00 para pagamento após o vencimento.",
                                  "Não Receber após o Vencimento."}));
}

TEST(Configuracoes, DefaultsAndWrites) {
    TOrviBoleto b;
    TOrviWebService& ws = b.Configuracoes().WebService;
    EXPECT_EQ(ws.Ambiente, tawsHomologacao);
    EXPECT_EQ(ws.VersaoDF, "1.2");
    ws.ArquivoCRT = "c.crt";
    // Setting the certificate's text clears the file path given before, so the two sources do not
    // stand side by side.
    ws.SetCertificado("-----BEGIN");
    EXPECT_EQ(ws.ArquivoCRT, "");
    try {
        ws.Enviar();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Método Enviar não implementado no OrviBoleto!");
    }
    try {
        b.Banco().BancoClass().EhObrigatorioIndicadorSituacao();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "IndicadorSituacao não informado");
    }
    TOrviArquivos copia;
    b.Configuracoes().Arquivos.LogNivel = logCompleto;
    b.Configuracoes().Arquivos.NomeArquivoLog = "boleto.log";
    copia.Assign(b.Configuracoes().Arquivos);
    EXPECT_EQ(copia.LogNivel, logCompleto);
    EXPECT_EQ(copia.NomeArquivoLog, "boleto.log");
}

// A new record has an empty rejection list, and reading index 0 from it throws instead of
// returning an empty item.
TEST(RetornoWS, NewRecordIsEmpty) {
    TOrviBoletoRetornoWS r;
    EXPECT_EQ(r.ListaRejeicao().Count(), 0);
    EXPECT_EQ(r.HTTPResultCode, 0);
    EXPECT_EQ(r.DadosRet.TituloRet.ValorDocumento, Currency());
    EXPECT_THROW(r.ListaRejeicao().GetObject(0), std::out_of_range);
}

// Assign treats fields differently: a blank agency in the source does not erase the target's,
// other fields are replaced, and rejections are added to those already present.
TEST(RetornoWS, AssignKeepsAgencyAndAppendsRejections) {
    TOrviBoletoRetornoWS origem, destino;
    origem.Header.SetAgencia("");
    origem.Header.SetContaCorrente("777");
    origem.CodRetorno = "00";
    origem.DadosRet.TituloRet.Mensagem = {"a", "b"};
    origem.DadosRet.TituloRet.Sacado.NomeSacado = "Maria";
    origem.CriarRejeicaoLista().Campo = "valor";
    // CriarRejeicaoLista appends a new item on each call, so the source now has two rejections.
    origem.CriarRejeicaoLista().Campo = "data";
    destino.Header.SetAgencia("1234");
    destino.CriarRejeicaoLista().Campo = "antiga";
    destino.Assign(origem);
    EXPECT_EQ(destino.Header.Agencia(), "1234");
    EXPECT_EQ(destino.Header.ContaCorrente(), "777");
    EXPECT_EQ(destino.CodRetorno, "00");
    EXPECT_EQ(destino.DadosRet.TituloRet.Mensagem, (TStringList{"a", "b"}));
    EXPECT_EQ(destino.DadosRet.TituloRet.Sacado.NomeSacado, "Maria");
    // One old and two copied rejections make three; "data", the second of the source, is therefore
    // at index 2.
    ASSERT_EQ(destino.ListaRejeicao().Count(), 3);
    EXPECT_EQ(destino.ListaRejeicao().GetObject(2).Campo, "data");
}

}  // namespace
}  // namespace boleto
