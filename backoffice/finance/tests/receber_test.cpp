// Receivables without windows: the interest, situation and settlement rules
// as tables, and the hand entry, the open list and the settlement on a
// database made from db/ (a failure inside the settlement, another station's
// receipt of the same row, the pending instalment's sequence).
#include <backoffice/finance/cheques.h>
#include <backoffice/finance/receber.h>
#include <backoffice/finance/recibos.h>
#include <backoffice/finance/sacados.h>
#include <backoffice/finance/venda_receber.h>

#include <common/amount_words.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::IncDay;

// Amounts are written as text with a decimal comma, such as "102,5", and compared as Currency, so
// no expected value passes through a double and picks up a binary rounding.
Currency C(const char* s) { return Currency::FromString(s); }

// The rate is a percentage per 30 days, charged on the value less its returns. 100 at 3 for 10
// days gives 100 * 3% / 30 * 10 = 1; with 20 returned the base is 80 and the interest 0,8. 200 at
// 2,5 for 45 days gives 7,5. A single day at 1 gives 0,0333, so four decimals are kept and not
// rounded to cents.
TEST(RegrasReceber, InterestCountsEveryLateDayOnceTheGraceHasPassed) {
    const auto vencto = platform::sys::EncodeDate(2026, 3, 1);
    struct Caso {
        const char* valor;
        const char* devol;
        double juros;
        int carencia, dias;
        const char* acrescimo;
        const char* total;
    };
    // The grace is a threshold and not a deduction: 10 days late with a grace of 9 charges all 10
    // days, while a grace of 10 charges none, because the delay must exceed it. An instalment due
    // 5 days ahead keeps its negative count in `dias` and earns no interest.
    for (const Caso& c : {Caso{"100", "0", 3, 5, 10, "1", "101"}, {"100", "0", 3, 9, 10, "1", "101"},
                          {"100", "0", 3, 10, 10, "0", "100"}, {"100", "20", 3, 5, 10, "0,8", "80,8"},
                          {"100", "0", 3, 0, 0, "0", "100"}, {"100", "0", 3, 0, -5, "0", "100"},
                          {"100", "0", 0, 0, 40, "0", "100"}, {"200", "0", 2.5, 5, 45, "7,5", "207,5"},
                          {"100", "0", 1, 0, 1, "0,0333", "100,0333"}}) {
        SCOPED_TRACE(std::string(c.valor) + " " + std::to_string(c.dias) + " days, grace " + std::to_string(c.carencia));
        // The 0.7 puts a time of day on the reference date, which must not change the count. For
        // the row of -5 the raw difference is -4.3, and the result must still be -5, so cutting
        // the difference towards zero would fail here.
        const auto j = f::CalculaJuros(C(c.valor), C(c.devol), c.juros, c.carencia, vencto, IncDay(vencto, c.dias) + 0.7);
        EXPECT_EQ(j.dias, c.dias);
        EXPECT_EQ(j.acrescimo, C(c.acrescimo));
        EXPECT_EQ(j.total, C(c.total));
    }
}

// The last argument, 30, is the last day late that still reads ATRASADO; day 31 is NEGATIVADO. Due
// today is OK, as is having no open instalment at all, while a first instalment still ahead, here
// by 3 days, is PENDENTE.
TEST(RegrasReceber, SituationFollowsTheOldestOpenInstalment) {
    const auto hoje = platform::sys::EncodeDate(2026, 6, 10);
    struct Caso {
        std::optional<int> diasVencida;  // days the first row is past due (reference date today)
        const char* situacao;
    };
    for (const Caso& c : {Caso{std::nullopt, "OK"}, {0, "OK"}, {30, "ATRASADO"}, {31, "NEGATIVADO"}, {1, "ATRASADO"},
                          {-3, "PENDENTE"}}) {
        std::optional<f::PrimeiraParcela> p;
        // The count of days and the date come from one number so that they agree: 31 gives a date
        // 31 days back, and -3 gives one 3 days ahead.
        if (c.diasVencida) p = f::PrimeiraParcela{*c.diasVencida, IncDay(hoje, -*c.diasVencida)};
        // The -999 only labels the failure message of the case without an instalment; it is not
        // passed to the rule.
        EXPECT_EQ(f::SituacaoCliente(p, hoje, 30), c.situacao) << c.diasVencida.value_or(-999);
    }
}

// Fills just the four amounts, with the total as value plus addition less return: 100, 2 and 10
// give 92. Dates and days late keep their defaults, so a test that depends on them has to set them
// itself.
f::ParcelaAberta Parcela(const char* valor, const char* acrescimo = "0", const char* devol = "0") {
    f::ParcelaAberta p;
    p.valor = C(valor);
    p.devolucao = C(devol);
    p.acrescimo = C(acrescimo);
    p.total = p.acrescimo + p.valor - p.devolucao;
    return p;
}

// The received amount fills the rows in order until it runs out, and what the last row reached
// still lacks becomes the pending part. An addition or discount typed for the whole is turned into
// a rate over the gross value and applied to each row, replacing the rows' own additions. 10 over
// 100 and 300 is 2,5%, so the rows take 2,5 and 7,5.
TEST(RegrasReceber, SettlementSpreadsTheAmountTheAdditionAndTheDiscount) {
    struct Caso {
        const char* nome;
        std::vector<f::ParcelaAberta> linhas;
        const char *recebido, *acrescimo, *desconto;
        // May hold fewer entries than `linhas`: 150 over three rows of 100 is used up in the
        // second, so the third gets no part.
        std::vector<std::array<const char*, 3>> partes;  // paid, addition received, discount granted
        // The net covers just the rows the receipt reached. In the case with three rows of 100 it
        // is 200 and not 300, and the pending 50 is measured against that 200.
        const char* liquido;
        const char* pendente;
    };
    // With an addition of 6 over two rows of 100 the rate is 3%, so both rows take 3 even though
    // they came with 2 and 3. Lowering it to 4 gives 2 each in the same way. The discount of 20
    // over 200 takes 10 from each row, and each is then settled by a payment of 90.
    const std::vector<Caso> casos = {
        {"150 over two of 100", {Parcela("100"), Parcela("100")}, "150", "0", "0",
         {{{"100", "0", "0"}}, {{"50", "0", "0"}}}, "200", "50"},
        {"the third row is left out", {Parcela("100"), Parcela("100"), Parcela("100")}, "150", "0", "0",
         {{{"100", "0", "0"}}, {{"50", "0", "0"}}}, "200", "50"},
        {"received equals net", {Parcela("100"), Parcela("100")}, "200", "0", "0",
         {{{"100", "0", "0"}}, {{"100", "0", "0"}}}, "200", "0"},
        {"discount of 20 on 200", {Parcela("100"), Parcela("100")}, "180", "0", "20",
         {{{"90", "0", "10"}}, {{"90", "0", "10"}}}, "180", "0"},
        {"addition raised to 6", {Parcela("100", "2"), Parcela("100", "3")}, "206", "6", "0",
         {{{"103", "3", "0"}}, {{"103", "3", "0"}}}, "206", "0"},
        {"addition lowered to 4", {Parcela("100", "2"), Parcela("100", "3")}, "204", "4", "0",
         {{{"102", "2", "0"}}, {{"102", "2", "0"}}}, "204", "0"},
        {"10 typed over 100 and 300", {Parcela("100"), Parcela("300")}, "410", "10", "0",
         {{{"102,5", "2,5", "0"}}, {{"307,5", "7,5", "0"}}}, "410", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        f::EntradaBaixa e{c.linhas, C(c.recebido), C(c.acrescimo), C(c.desconto), std::nullopt};
        const auto p = f::PlanejaBaixa(e);
        ASSERT_TRUE(p.ok()) << p.recusa;
        // The sizes must match before the loop indexes both lists, so a plan with too few parts
        // stops here and is never read past its end.
        ASSERT_EQ(p.partes.size(), c.partes.size());
        for (std::size_t i = 0; i < c.partes.size(); ++i) {
            EXPECT_EQ(p.partes[i].pago, C(c.partes[i][0])) << i;
            EXPECT_EQ(p.partes[i].acrescimoRecebido, C(c.partes[i][1])) << i;
            EXPECT_EQ(p.partes[i].descontoConcedido, C(c.partes[i][2])) << i;
        }
        EXPECT_EQ(p.liquido, C(c.liquido));
        EXPECT_EQ(p.pendente, C(c.pendente));
    }
}

// Each row breaks one rule: nothing received, one cent above the net, an addition together with a
// discount, and a gross value that returns bring down to zero.
TEST(RegrasReceber, SettlementChecksRefuseBeforeAnythingIsSpread) {
    struct Caso {
        std::vector<f::ParcelaAberta> linhas;
        const char *recebido, *acrescimo, *desconto;
        const char* recusa;
    };
    for (const Caso& c : {Caso{{Parcela("100")}, "0", "0", "0", "Digite o valor recebido"},
                          {{Parcela("100")}, "100,01", "0", "0", "O valor recebido está maior que o valor líquido"},
                          {{Parcela("100", "2")}, "90", "2", "5", "Digitar somente acréscimo ou somente desconto"},
                          // Returns equal to the gross value: no rate can be computed, nothing is settled.
                          {{Parcela("100", "0", "100")}, "0,01", "1", "0", f::kSemValorBruto}}) {
        f::EntradaBaixa e{c.linhas, C(c.recebido), C(c.acrescimo), C(c.desconto), std::nullopt};
        const auto p = f::PlanejaBaixa(e);
        EXPECT_EQ(p.recusa, c.recusa);
        // A refused plan carries no parts, so a caller has no half-made spread it could write.
        EXPECT_TRUE(p.partes.empty());
    }
}

// The first row is worth 100 + 2 - 10 = 92 and is 5 days late; the second is worth 50 and falls
// due today. Together they make the net of 142, and the limit of 500 less that leaves 358. Due
// today still counts as to fall due, so the split is 92 and 50, which adds up to the net again.
TEST(RegrasReceber, OpenTotalsAndTheStatementSplit) {
    const auto hoje = platform::sys::EncodeDate(2026, 6, 10);
    auto l1 = Parcela("100", "2", "10");
    l1.vencto = IncDay(hoje, -5);
    // Set by hand next to the due date, because the row does not work out one from the other.
    l1.diasAtraso = 5;
    auto l2 = Parcela("50");
    l2.vencto = hoje;
    auto t = f::SomaAReceber({l1, l2}, C("500"), hoje);
    EXPECT_EQ(t.bruto, C("150"));
    EXPECT_EQ(t.acrescimo, C("2"));
    EXPECT_EQ(t.devolucao, C("10"));
    EXPECT_EQ(t.liquido, C("142"));
    EXPECT_EQ(t.saldoAtual, C("358"));
    EXPECT_EQ(t.atrasado, C("92"));
    EXPECT_EQ(t.vencido, C("92"));
    EXPECT_EQ(t.vencer, C("50"));
}

// The difference is divided equally over the instalments after the changed one, rounded to cents,
// and the last takes whatever is left. 10 over three gives 3,33, 3,33 and 3,34. A difference of
// -0,02 over three rounds to -0,01 each, which uses it up on the first two and leaves the last at
// 100.
TEST(RegrasReceber, SpreadingKeepsTheSaleTotalOnTheLastLaterInstalment) {
    // Builds n unpaid instalments of equal value. The code and the instalment number are both i
    // and the sequence is 1, which is why the refusal further down names the third as "3 (3/1)".
    auto venda = [](int n, const char* valor) {
        std::vector<f::ParcelaDaVenda> v;
        for (int i = 1; i <= n; ++i) v.push_back({i, 1, i, C(valor), false});
        return v;
    };
    struct Caso {
        const char* nome;
        std::vector<f::ParcelaDaVenda> linhas;
        int parcela;
        // The old value less the new one: 10 means the instalment was lowered by 10 and the later
        // ones must rise by 10 in all, while a negative amount lowers them.
        const char* diferenca;
        std::vector<const char*> novos;  // the values of the instalments after `parcela`
    };
    for (const Caso& c : {Caso{"1 of 3 lowered by 10", venda(3, "100"), 1, "10", {"105", "105"}},
                          {"1 of 4 lowered by 10", venda(4, "100"), 1, "10", {"103,33", "103,33", "103,34"}},
                          {"2 of 3 raised by 10", venda(3, "100"), 2, "-10", {"90"}},
                          {"the last one changes alone", venda(3, "100"), 3, "10", {}},
                          {"1 of 4 raised by 0,02", venda(4, "100"), 1, "-0,02", {"99,99", "99,99", "100"}}}) {
        SCOPED_TRACE(c.nome);
        // Changing the last instalment is accepted with an empty result and no refusal, since no
        // later one can take the difference.
        const auto e = f::EspalhaDiferenca(c.linhas, c.parcela, C(c.diferenca));
        ASSERT_TRUE(e.recusa.empty());
        ASSERT_EQ(e.novos.size(), c.novos.size());
        Currency soma;
        for (std::size_t i = 0; i < c.novos.size(); ++i) {
            EXPECT_EQ(e.novos[i].second, C(c.novos[i])) << i;
            // The first member of each pair is a position in `linhas`, not an instalment number.
            // This checks that the positions start right after the changed instalment and follow
            // each other without gaps.
            EXPECT_EQ(c.linhas[e.novos[i].first].parcela, c.parcela + 1 + static_cast<int>(i));
            soma += e.novos[i].second - c.linhas[e.novos[i].first].valor;
        }
        // With no later instalment nothing absorbs the difference, so the sale's total does change
        // and the sum is not compared.
        if (!c.novos.empty()) {
            EXPECT_EQ(soma, C(c.diferenca)) << "the sale's total holds";
        }
    }
    auto paga = venda(3, "100");
    // Position 2 is the third instalment. One received instalment among the later ones refuses the
    // whole spread, even though the second is still open and could take the 10 alone.
    paga[2].paga = true;
    EXPECT_EQ(f::EspalhaDiferenca(paga, 1, C("10")).recusa,
              "A parcela 3 (3/1) já foi recebida: a diferença não pode ser distribuída nas parcelas seguintes");
}

// The latest step reached decides the state: a second deposit turns a returned cheque back into a
// deposited one, and a second return turns it again. The payment date outranks the other four,
// with one return or with two.
TEST(RegrasReceber, ChequeStateFollowsItsDatesInOrder) {
    const double d = platform::sys::EncodeDate(2026, 1, 5);
    struct Caso {
        bool priDep, priDev, segDep, segDev, pagto;
        f::EstadoCheque estado;
    };
    for (const Caso& c : {Caso{false, false, false, false, false, f::EstadoCheque::Aberto},
                          {true, false, false, false, false, f::EstadoCheque::Depositado},
                          {true, true, false, false, false, f::EstadoCheque::Devolvido},
                          {true, true, true, false, false, f::EstadoCheque::Depositado},
                          {true, true, true, true, false, f::EstadoCheque::Devolvido},
                          {true, true, false, false, true, f::EstadoCheque::Pago},
                          {true, true, true, true, true, f::EstadoCheque::Pago}}) {
        // A new cheque has none of its five dates set. All cases use the same day, so what decides
        // the state is which dates are present and not how they compare.
        f::Cheque ch;
        if (c.priDep) ch.priDep = d;
        if (c.priDev) ch.priDev = d;
        if (c.segDep) ch.segDep = d;
        if (c.segDev) ch.segDev = d;
        if (c.pagto) ch.pagtoDev = d;
        EXPECT_EQ(f::EstadoDoCheque(ch), c.estado) << c.priDep << c.priDev << c.segDep << c.segDev << c.pagto;
    }
}

// The 55-column sale voucher equals its golden text (MV_UPDATE_GOLDEN=1 writes it).
TEST(RegrasReceber, SaleVoucherMatchesItsGoldenText) {
    f::Comprovante c;
    c.cabecalho = true;
    c.razao = "MERCADO DEMONSTRAÇÃO LTDA";
    c.telefone = "(11)3333-4444";
    c.data = platform::sys::EncodeDate(2026, 3, 2);
    c.hora = platform::sys::EncodeDateTime(2026, 3, 2, 14, 5, 9);
    c.codVenda = 42;
    c.codCaixa = 1;
    c.linhasFinal = 2;
    c.descontoVenda = C("5");
    c.itens = {{1, 2701, "CAFÉ TORRADO E MOÍDO EXTRA FORTE 500G", 2, C("18,9"), Currency(), false},
               {2, 2702, "AÇÚCAR", 1, C("4,5"), C("0,5"), false},
               {3, 2703, "LEITE", 3, C("5"), Currency(), true},
               {4, 2704, "PÃO", 1, C("62,2"), Currency(), false}};
    const std::string texto = f::MontaComprovanteVenda(c).Texto();
    const std::string arquivo = std::string(MV_RECEBER_GOLDEN) + "/comprovante_venda.txt";
    // With the variable set the text is written and then read back below, so the comparison cannot
    // fail; such a run renews the file and tests nothing. The temporary stream closes at the end
    // of this statement, before the file is opened for reading. Binary mode on both sides keeps
    // the line ends byte for byte.
    if (std::getenv("MV_UPDATE_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << texto;
    std::ifstream in(arquivo, std::ios::binary);
    // A missing golden file stops here and shows its path, where the comparison would have shown
    // just an empty text.
    ASSERT_TRUE(in) << arquivo;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(texto, golden.str());
}

// One row uses the single model and several rows the second one. A number is the code padded to
// six digits, a slash and the sequence, and several are joined by "; ".
TEST(RegrasReceber, PageReceiptNumbersAndAmounts) {
    const double d = platform::sys::EncodeDate(2026, 3, 2);
    // The first row is worth 200 but 150 was received, and the receipt must show 150,00: the
    // amount comes from the last column. For codes 42 and 44 it is 150 + 50 = 200,00.
    std::vector<f::ParcelaRecebida> r = {{42, 1, d, C("200"), Currency(), C("150")},
                                         {43, 1, d, C("100"), C("2,5"), C("102,5")},
                                         {44, 2, d, C("50"), Currency(), C("50")}};
    // The list of codes picks the rows to print from the list given first, so the row of code 43
    // stays out of both this receipt and the next one.
    auto um = f::MontaReciboPagina(r, {42}, 0);
    ASSERT_TRUE(um);
    EXPECT_EQ(um->modelo, "recibo_contas.fr3");
    EXPECT_EQ(um->numero, "000042/1");
    EXPECT_EQ(um->valor, "150,00");
    EXPECT_EQ(um->valorExtenso, common::Extenso("150,00"));
    auto dois = f::MontaReciboPagina(r, {42, 44}, 0);
    EXPECT_EQ(dois->modelo, "recibo_contas_mod2.fr3");
    EXPECT_EQ(dois->numero, "000042/1; 000044/2");
    EXPECT_EQ(dois->valor, "200,00");
    // No settlement here: every row of the list; one code alone takes the current row.
    EXPECT_EQ(f::MontaReciboPagina(r, {}, 0)->numero, "000042/1; 000043/1; 000044/2");
    EXPECT_EQ(f::MontaReciboPagina({r[1]}, {}, 0)->numero, "000043/1");
    // With no rows there is no receipt at all, rather than an empty one.
    EXPECT_FALSE(f::MontaReciboPagina({}, {}, 0));
}

TEST(RegrasReceber, MatrixReceiptMatchesItsGoldenText) {
    const double d = platform::sys::EncodeDate(2026, 3, 2);
    f::ReciboMatriz m;
    // The roll layout is what fixes the 55 columns and the 17 characters per inch expected below.
    m.bobina = true;
    m.data = d;
    m.cliente = "MARIA DAS GRAÇAS OLIVEIRA - PR";
    // The rows tell one story: code 43 came to 100 + 1,25 = 101,25 and 46,25 was received, which
    // leaves the 55 shown as 43/2 among the pending rows.
    m.recebidas = {{42, 1, IncDay(d, -45), C("100"), C("3,75"), C("103,75")},
                   {43, 1, IncDay(d, -15), C("100"), C("1,25"), C("46,25")}};
    m.pendentes = {{43, 2, IncDay(d, 30), C("55"), Currency()}, {44, 1, IncDay(d, 15), C("100"), C("10")}};
    m.linhasFinal = 3;
    const common::TMatriz g = f::MontaReciboMatriz(m);
    EXPECT_EQ(g.Colunas(), 55);
    EXPECT_EQ(g.Cpi(), 17);
    const std::string texto = g.Texto();
    const std::string arquivo = std::string(MV_RECEBER_GOLDEN) + "/recibo_matriz.txt";
    if (std::getenv("MV_UPDATE_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << texto;
    std::ifstream in(arquivo, std::ios::binary);
    ASSERT_TRUE(in) << arquivo;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(texto, golden.str());
}

// ---- on a database ----

class Receber : public ::testing::Test {
protected:
    // Prepares customer 10, with an agreement and a limit, and customer 11 without an agreement.
    // The access check installed here is shared by the whole process and holds a pointer to this
    // fixture, so it must be taken out again in TearDown.
    void SetUp() override {
        // `direitos` false refuses the settlement's own rights; the settlement itself (M009) stays granted.
        common::DefineVerificaAcesso(
            [this](std::string_view c, std::string_view) { return direitos || c == f::kAcessoRecebimento; });
        // The demo rows have to be in place before the statements below, since an UPDATE that
        // finds no row changes nothing and raises no error.
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql", "demo/0050_financeiro.sql"});
        // Forms 1 and 3 are flagged for receivables. Form 3 has type CH, which is what makes a
        // settlement ask for the cheque entry.
        Sql("UPDATE FORMAS_PAGAMENTO SET USAR_CONTAS_RECEBER = 'S' WHERE CODIGO = 1");
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USAR_CONTAS_RECEBER) VALUES (3, 'CHEQUE', 'CH', 'S')");
        Sql("INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (1, 'PARTICULAR')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, COD_CON, LIMITE_CLI, TIPO_CREDITO_CLI, BLOQUEADO_CLI) "
            "VALUES (10, 'ANA DEVEDORA', 1, 1000, 'PR', 'N')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (11, 'SEM CONVENIO')");
        // Rate and grace start at zero, so an overdue instalment carries no addition and the
        // amounts in most tests stay round. A test about interest sets its own rate after this.
        Sql("UPDATE PARAMETROS SET JUROS_ATRASO = 0, DIAS_CARENCIA = 0, PERGUNTA_PARCELA_PENDENTE = 'N', "
            "MANTER_DATA_NOTINHA = 'N', HABILITAR_DEVOLUCAO = 'S'");
    }
    // The installed check captures this fixture. Left in place, it would be called through a
    // destroyed object by whatever runs next.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Commits each statement at once, so the code under test sees the change from its own
    // transactions and connections. The commit also ends whatever the default transaction had
    // open.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // Reads through the database given to the code under test, but checks the stored columns
    // directly and not through that code's own results.
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    std::string Str(const std::string& sql) { return pdb::QueryString(tdb.Db(), sql); }
    // One open instalment of customer 10, due `dias` days from today.
    int Parcela(const char* valor, int dias, int parcela = 1) {
        f::LancContasReceber l(tdb.Db(), 1, 1);
        f::LancamentoReceber r;
        // Issued 60 days back, because the entry refuses a due date before the issue date. The
        // tests can therefore ask for instalments up to 60 days overdue.
        r.emissao = IncDay(hoje, -60);
        r.vencto = IncDay(hoje, dias);
        r.parcela = parcela;
        r.codCli = 10;
        r.codCla = 2;
        r.codCob = 1;
        r.documento = "DOC 7";
        r.valor = C(valor);
        auto res = l.Grava(r, true);
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_TRUE(res.ok) << res.mensagem;
        return r.codigo;
    }
    // Customer 10's open list read whole into `lista`, in `tr`: its count of rows.
    std::size_t ListaDoCliente(pdb::Transaction& tr, pdb::MemDataSet& lista) {
        f::Recebimento rec(tdb.Db(), 1, 1, 1);
        f::FiltroAReceber filtro;
        filtro.codCli = 10;
        filtro.dataJuros = hoje;
        return rec.BuscaAReceber(tr, lista, filtro).size();
    }
    // Makes the request a user would send by settling everything customer 10 has open: the list is
    // read, every row is copied and the rows' additions are summed as the typed addition. The rows
    // are those of the moment of the call, so a test can change the database between this and the
    // settlement to make the request stale.
    f::PedidoBaixa Pedido(const char* recebido) {
        f::Recebimento rec(tdb.Db(), 1, 4, 1);
        f::FiltroAReceber filtro;
        filtro.codCli = 10;
        filtro.dataJuros = hoje;
        // The read has its own transaction, ended before returning, so the request is a plain copy
        // and holds nothing open in the database while a settlement or another station works.
        pdb::Transaction tr(tdb.Db());
        pdb::MemDataSet lista;
        rec.BuscaAReceber(tr, lista, filtro);
        f::PedidoBaixa p;
        for (lista.First(); !lista.Eof(); lista.Next()) p.linhas.push_back(f::Recebimento::LinhaDe(lista));
        tr.Commit();
        // Passing the sum of the rows' own additions means the user neither raised nor lowered it.
        // Leaving it at zero would ask for the interest to be waived.
        for (const auto& l : p.linhas) p.acrescimo += l.valores.acrescimo;
        p.recebido = C(recebido);
        p.data = hoje;
        p.codForma = 1;
        return p;
    }
    // Read by the access check at every call, so a test can take the rights away and give them
    // back halfway through.
    bool direitos = true;
    // Read once per fixture so that all dates a test works out agree with each other. The SQL
    // texts use the engine's CURRENT_DATE, which is expected to be the same day.
    const double hoje = platform::sys::Date();
    // gtest builds a new fixture for each test, so each one has its own database and the counts
    // over whole tables hold no rows from other tests.
    db::testing::TempDatabase tdb;
};

TEST_F(Receber, HandEntryInsertsThroughTheProcedureAndChecksDatesAndReturns) {
    // The 3 is the register of the entry and must reach CAIXA_EMISSAO_CTR below.
    f::LancContasReceber l(tdb.Db(), 1, 3);
    EXPECT_TRUE(l.DevolucaoHabilitada());
    ASSERT_TRUE(l.Cliente(10));
    EXPECT_EQ(l.Cliente(10)->convenio, "PARTICULAR");
    EXPECT_FALSE(l.Cliente(11)) << "an agreement missing reads as not registered";
    f::LancamentoReceber r;
    r.emissao = r.vencto = hoje;
    r.codCli = 10;
    r.codCla = 2;
    r.codCob = 1;
    // Issue and due dates are equal, and so are value and return: both checks are tried right at
    // their limit first, and one day or one cent beyond it further down.
    r.valor = r.devolucao = C("40");
    auto res = l.Grava(r, true);
    ASSERT_TRUE(res.ok) << res.mensagem;  // equal dates and a return equal to the value pass
    EXPECT_GT(r.codigo, 0);
    EXPECT_EQ(Int("SELECT CAIXA_EMISSAO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = " + std::to_string(r.codigo)), 3);
    // The sequence was never set on the entry; the stored row starts at 1.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL AND SEQUENCIA_CTR = 1"), 1);
    // The whole 40 is returned and the total is still 40, so this total counts gross values and
    // does not deduct returns.
    EXPECT_EQ(l.TotalAberto(10), C("40"));
    // Kept apart because `r` is used again for the refused entries; the change and the deletion
    // below must aim at this first row.
    const int primeiro = r.codigo;
    r.vencto = IncDay(hoje, -1);
    EXPECT_EQ(l.Grava(r, true).mensagem, "O vencimento não pode ser menor que a data de emissão");
    r.vencto = hoje;
    r.devolucao = C("40,01");
    EXPECT_EQ(l.Grava(r, true).mensagem, "O valor da devolução não pode ser maior que o valor da parcela");
    r.devolucao = Currency();
    // A charge type of 0 has no message of its own and comes back as the general save error,
    // unlike the date and return checks, which say what is wrong.
    r.codCob = 0;
    EXPECT_EQ(l.Grava(r, true).mensagem, "Erro ao gravar o Lançamento");
    r.codCob = 1;
    r.codigo = primeiro;
    r.valor = C("55");
    // The second argument tells a change from an insertion. The total then being 55, and not 95,
    // shows that the same row was rewritten.
    ASSERT_TRUE(l.Grava(r, false).ok);
    EXPECT_EQ(l.TotalAberto(10), C("55"));
    // Without the right the deletion stops before touching the row, as the next call still finds
    // it and deletes it.
    direitos = false;
    EXPECT_EQ(l.Exclui(primeiro, 1).mensagem, common::kSemPermissao);
    direitos = true;
    EXPECT_TRUE(l.Exclui(primeiro, 1).ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), 0);
}

TEST_F(Receber, OpenListComputesInterestPerRowWithEachCompanysRate) {
    // At 3 per 30 days and a grace of 5, the instalment 10 days late earns 1, for a total of 101.
    // The second one, due in 5 days, shares the list without interest.
    Sql("UPDATE PARAMETROS SET JUROS_ATRASO = 3, DIAS_CARENCIA = 5");
    Parcela("100", -10, 1);
    Parcela("100", 5, 2);
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    f::FiltroAReceber filtro;
    filtro.codCli = 10;
    filtro.codEmp = 1;
    filtro.dataJuros = hoje;
    pdb::Transaction tr(tdb.Db());
    pdb::MemDataSet lista;
    auto linhas = rec.BuscaAReceber(tr, lista, filtro);
    ASSERT_EQ(linhas.size(), 2u);
    // The fields are read without moving the cursor: the search leaves the list on its first row,
    // which is the one due earliest.
    EXPECT_EQ(lista.FieldByName("DIAS").AsInteger(), 10);
    EXPECT_EQ(lista.FieldByName("ACRESCIMO").AsCurrency(), C("1"));
    EXPECT_EQ(lista.FieldByName("TOTAL").AsCurrency(), C("101"));
    EXPECT_EQ(lista.FieldByName("PARC").AsString(), "00001");
    EXPECT_EQ(lista.FieldByName("DIAS_ATRASO").AsInteger(), 10);
    // Turning interest off clears the addition of a row that is still 10 days late, and the same
    // list is filled again from scratch.
    filtro.calculaJuros = false;
    linhas = rec.BuscaAReceber(tr, lista, filtro);
    EXPECT_EQ(lista.FieldByName("ACRESCIMO").AsCurrency(), Currency());
    // Both instalments carry this document, so the filter must keep the two of them.
    filtro.documento = "DOC 7";
    EXPECT_EQ(rec.BuscaAReceber(tr, lista, filtro).size(), 2u);
    tr.Commit();
}

// The padded instalment and the days late are worked out as each row is read:
// the engine's LPAD and date difference of the same row, for every width of
// the number (a longer one cut) and a due date past, today and ahead.
TEST_F(Receber, OpenListPadsTheInstalmentAndCountsTheDaysLateAsTheEngineDoes) {
    // The numbers have one, two, five and six digits. 12 is padded to 00012, and 123456 is cut to
    // its first five digits, 12345, as LPAD does. The due dates run from 45 days past to 31 ahead.
    for (auto [parcela, dias] : {std::pair{1, -10}, {12, 0}, {12345, 5}, {123456, -45}, {7, 31}}) Parcela("10", dias, parcela);
    pdb::Transaction tr(tdb.Db());
    pdb::MemDataSet lista;
    ASSERT_EQ(ListaDoCliente(tr, lista), 5u);
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const std::string cod = lista.FieldByName("COD_CTR").AsString();
        SCOPED_TRACE(cod);
        EXPECT_EQ(lista.FieldByName("PARC").AsString(),
                  Str("SELECT LPAD(CAST(PARCELA_CTR AS VARCHAR(10)), 5, '0') FROM CONTAS_RECEBER WHERE COD_CTR = " + cod));
        // The count is signed and not held at zero: an instalment due in 31 days reads -31.
        EXPECT_EQ(lista.FieldByName("DIAS_ATRASO").AsInteger(),
                  Int("SELECT CURRENT_DATE - VENCTO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = " + cod));
    }
    tr.Commit();
}

// The sale type's name is looked up once per type in a search: the outer
// joins' name for a sale of a known type, none for an unknown type, a sale
// without one or no sale; a rename is seen by the next search.
TEST_F(Receber, OpenListNamesTheSaleTypeAsTheJoinsDid) {
    Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV) VALUES (2, '30 DIAS', 1)");
    // Sales 42 and 45 share type 2, so one name must serve two rows. Type 99 does not exist and
    // sale 44 has no type; these two must stay in the list without a name.
    const std::pair<int, const char*> vendas[] = {{41, "1"}, {42, "2"}, {43, "99"}, {44, "NULL"}, {45, "2"}};
    for (auto [ven, tpv] : vendas) {
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, COD_CAI, DATA_HORA_VEN, COD_TPV, DESC_PESSOA_AUTORIZADA) VALUES (" +
            std::to_string(ven) + ", 1, CURRENT_DATE, 1, CURRENT_TIMESTAMP, " + tpv + ", 'AUTORIZOU " + std::to_string(ven) + "')");
        // The helper knows nothing of sales, so the code is written in afterwards. Due days of
        // sale number less 50 run from -9 to -5, which gives the rows a fixed order by due date.
        Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + std::to_string(ven) + " WHERE COD_CTR = " +
            std::to_string(Parcela("10", ven - 50)));
    }
    Parcela("10", 3);  // no sale
    // Each call searches again in a new transaction, so the names come from what is committed by
    // then. The text also marks whether the name is null, because a null and an empty name would
    // otherwise look alike.
    auto nomes = [&] {
        pdb::Transaction tr(tdb.Db());
        pdb::MemDataSet lista;
        EXPECT_EQ(ListaDoCliente(tr, lista), 6u);
        std::vector<std::string> v;
        for (lista.First(); !lista.Eof(); lista.Next())
            v.push_back(lista.FieldByName("COD_CTR").AsString() + " " + lista.FieldByName("NOME_TPV").AsString() + "|" +
                        lista.FieldByName("DESC_PESSOA_AUTORIZADA").AsString() + "|" +
                        (lista.FieldByName("NOME_TPV").IsNull() ? "null" : "set"));
        tr.Commit();
        return v;
    };
    // The reference answer, from one query with the outer joins. It orders by customer, due date,
    // code and sequence, and the comparison is of whole lists, so a difference in order fails too.
    auto pelaJuncao = [&] {
        std::vector<std::string> v;
        pdb::Query q(tdb.Db());
        q.SetSQL("SELECT R.COD_CTR, TV.NOME_TPV, VE.DESC_PESSOA_AUTORIZADA FROM CONTAS_RECEBER R "
                 "LEFT JOIN VENDAS VE ON VE.COD_VEN = R.COD_VENDA LEFT JOIN TIPO_VENDA TV ON TV.COD_TPV = VE.COD_TPV "
                 "ORDER BY R.COD_CLI, R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR");
        for (q.Open(); !q.Eof(); q.Next())
            v.push_back(q.Fields(0).AsString() + " " + q.Fields(1).AsString() + "|" + q.Fields(2).AsString() + "|" +
                        (q.Fields(1).IsNull() ? "null" : "set"));
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return v;
    };
    EXPECT_EQ(nomes(), pelaJuncao());
    Sql("UPDATE TIPO_VENDA SET NOME_TPV = '30 DIAS CORRIDOS' WHERE COD_TPV = 2");
    const auto renomeados = nomes();
    EXPECT_EQ(renomeados, pelaJuncao());
    // Equality alone would also hold if neither side saw the rename. Counting the new name makes
    // sure that it shows on both sales of type 2.
    EXPECT_EQ(std::count_if(renomeados.begin(), renomeados.end(),
                            [](const std::string& l) { return l.find(" 30 DIAS CORRIDOS|") != std::string::npos; }),
              2);
}

// The lookup names its rows by key as they are fetched; without foreign keys
// a row whose customer, charge type or classification is gone must still be
// left out, and the rest come in the same order, as the inner joins gave.
TEST_F(Receber, TheLaunchLookupLeavesOutRowsWithoutTheirNamesAsTheJoinsDid) {
    Sql("INSERT INTO TIPO_COBRANCA (COD_COB, NOME_COB) VALUES (2, 'BANCO')");
    // Every company: user 1's, tied to both.
    for (const char* emp : {"1", "2"})
        Sql(std::string("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, ") + emp +
            ") MATCHING (COD_USU, COD_EMP)");
    // code, seq, company, customer, charge type, classification, issue day, due day, document, paid
    const std::tuple<int, int, int, int, int, int, int, int, const char*, bool> linhas[] = {
        {1, 1, 1, 10, 1, 2, -20, 5, "D1", false}, {1, 2, 1, 10, 1, 2, -20, 35, "D1", true},
        {2, 1, 2, 11, 2, 2, -20, 5, "D1", false}, {3, 1, 1, 99, 1, 2, -20, 5, "D1", false},  // no customer
        {4, 1, 1, 10, 77, 2, -15, 10, "D1", true}, {5, 1, 1, 10, 1, 88, -15, 10, "D1", false},  // no type, no class
        {6, 1, 1, 11, 2, 2, -15, 10, "D2", true}, {7, 1, 1, 10, 1, 2, -30, 0, "D1", false},
    };
    for (const auto& [cod, seq, emp, cli, cob, cla, emi, venc, doc, pago] : linhas)
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, COD_CLI, COD_COB, CODIGO_CLASSIFICACAO, "
            "DATA_CTR, VENCTO_CTR, VALOR_CTR, NUMDOCUMENTO_CTR, DTPAGTO_CTR, PARCELA_CTR, DEVOLUCAO_CTR) VALUES (" +
            std::to_string(cod) + ", " + std::to_string(seq) + ", " + std::to_string(emp) + ", " + std::to_string(cli) +
            ", " + std::to_string(cob) + ", " + std::to_string(cla) + ", CURRENT_DATE + " + std::to_string(emi) +
            ", CURRENT_DATE + " + std::to_string(venc) + ", 10, '" + doc + "', " +
            (pago ? "CURRENT_DATE" : "NULL") + ", 1, 0)");
    // Fills every criterion each time, whichever choice is asked for, so a search that applied a
    // field belonging to another choice would lose rows and fail. The period of 40 days either way
    // covers all rows below.
    auto filtro = [&](int escolha, bool cancelamento = false, std::optional<int> emp = std::nullopt) {
        f::FiltroLancamentos fl;
        fl.escolha = escolha;
        fl.inicio = IncDay(hoje, -40);
        fl.fim = IncDay(hoje, 40);
        fl.codigo = "1";
        fl.codCli = 10;
        fl.documento = "D1";
        fl.cancelamento = cancelamento;
        fl.codEmp = emp;
        fl.codUsu = 1;
        return fl;
    };
    const std::string periodo = " BETWEEN CURRENT_DATE - 40 AND CURRENT_DATE + 40";
    const std::string porData = " ORDER BY C.DATA_CTR, C.COD_CTR, C.SEQUENCIA_CTR";
    // Pairs each choice with the condition and order it stands for. In the first, codes 3, 4 and 5
    // drop out for lack of a name and the rest come as 7/1, 1/1, 1/2, 2/1 and 6/1. The
    // cancellation case keeps paid rows only, which leaves 1/2 and 6/1.
    const std::pair<f::FiltroLancamentos, std::string> casos[] = {
        {filtro(0), "C.DATA_CTR" + periodo + porData},
        {filtro(1), "C.VENCTO_CTR" + periodo + " ORDER BY C.VENCTO_CTR, C.COD_CTR, C.SEQUENCIA_CTR"},
        {filtro(2), "C.COD_CTR = 1 ORDER BY C.COD_CTR, C.SEQUENCIA_CTR"},
        {filtro(3), "C.COD_CLI = 10 AND C.DATA_CTR" + periodo + porData},
        {filtro(4), "C.NUMDOCUMENTO_CTR = 'D1'" + porData},
        {filtro(0, true), "C.DATA_CTR" + periodo + " AND C.DTPAGTO_CTR IS NOT NULL" + porData},
        {filtro(0, false, 1), "C.DATA_CTR" + periodo + " AND C.COD_EMP = 1" + porData},
    };
    auto linha = [](const pdb::DataSet& q) {
        return q.FieldByName("COD_CTR").AsString() + "/" + q.FieldByName("SEQUENCIA_CTR").AsString() + " " +
               q.FieldByName("NOME_CLI").AsString() + " " + q.FieldByName("NOME_COB").AsString() + " " +
               q.FieldByName("DESCRICAO").AsString();
    };
    for (const auto& [fl, where] : casos) {
        pdb::Query antes(tdb.Db());
        antes.SetSQL("SELECT C.*, CL.NOME_CLI, T.NOME_COB, CC.DESCRICAO FROM CONTAS_RECEBER C "
                     "JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI JOIN TIPO_COBRANCA T ON T.COD_COB = C.COD_COB "
                     "JOIN CLASSIFICACAO_CONTAS_RECEBER CC ON CC.CODIGO = C.CODIGO_CLASSIFICACAO WHERE " + where);
        std::vector<std::string> esperadas, lidas;
        for (antes.Open(); !antes.Eof(); antes.Next()) esperadas.push_back(linha(antes));
        antes.Close();
        pdb::Query q(tdb.Db());
        // A value returned here is a refusal. Without one the query is already open on its first
        // row, so the loop below starts reading at once.
        ASSERT_FALSE(f::BuscaLancamentos(q, fl));
        for (; !q.Eof(); q.Next()) lidas.push_back(linha(q));
        q.Close();
        // Two empty lists would be equal, so this guards against a case that compares nothing.
        EXPECT_FALSE(esperadas.empty()) << where;
        EXPECT_EQ(lidas, esperadas) << where;
    }
    tdb.Db().DefaultTransaction().Commit();
}

// The older instalment is paid in full and the newer one gets the other 50. What is missing
// becomes a new row with the same code and sequence 2, issued today and due 30 days from today,
// keeping instalment number and document.
TEST_F(Receber, SettlementOf150OverTwoInstalmentsLeavesAPendingOne) {
    const int a = Parcela("100", -20, 1), b = Parcela("100", -10, 2);
    // Register 4 is the one that receives, and it must be on both settled rows; the pending row
    // does not count among them.
    f::Recebimento rec(tdb.Db(), 1, 4, 1);
    auto r = rec.Baixa(Pedido("150"));
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_FALSE(r.abreCheque);
    EXPECT_EQ(r.codPendente, b);
    EXPECT_EQ(r.seqPendente, 2);
    auto pago = [&](int cod) {
        return pdb::QueryValue(tdb.Db(), "SELECT VLRPAGO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = 1",
                               {{"C", cod}})->AsCurrency();
    };
    EXPECT_EQ(pago(a), C("100"));
    EXPECT_EQ(pago(b), C("50"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CAI = 4 AND CODIGO_FORMA_PAGAMENTO = 1"), 2);
    auto p = pdb::QueryRow(tdb.Db(), "SELECT * FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = 2", {{"C", b}});
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)["VALOR_CTR"].AsCurrency(), C("50"));
    EXPECT_TRUE((*p)["DTPAGTO_CTR"].IsNull());
    EXPECT_EQ((*p)["DATA_CTR"].AsDateTime(), hoje);
    EXPECT_EQ((*p)["VENCTO_CTR"].AsDateTime(), IncDay(hoje, 30));
    EXPECT_EQ((*p)["PARCELA_CTR"].AsInteger(), 2);
    EXPECT_EQ((*p)["NUMDOCUMENTO_CTR"].AsString(), "DOC 7");
    // A second partial receipt of the same code takes the sequence after it.
    auto r2 = rec.Baixa(Pedido("20"));
    ASSERT_TRUE(r2.ok) << r2.mensagem;
    EXPECT_EQ(r2.seqPendente, 3);
    // The request for 20 finds just the open 50, pays part of it and opens sequence 3 for 30, so
    // one row remains open and not two.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL"), 1);
}

TEST_F(Receber, PendingInstalmentKeepsTheDatesOrIsLeftOutWhenAsked) {
    // With this parameter on, the pending row keeps the old due date, 20 days back, in place of
    // the 30 days from today.
    Sql("UPDATE PARAMETROS SET MANTER_DATA_NOTINHA = 'S'");
    const int a = Parcela("100", -20);
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    auto r = rec.Baixa(Pedido("30"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT VENCTO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = 2",
                              {{"C", a}})->AsDateTime(),
              IncDay(hoje, -20));
    auto p = Pedido("10");
    // The 70 left over is received with 10 and the other 60 is given up: no new sequence is opened
    // and the customer ends with nothing open.
    p.pendente.tipo = f::Pendente::Tipo::Nenhuma;
    ASSERT_TRUE(rec.Baixa(p).ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL"), 0);
    const int b = Parcela("100", -5);
    p = Pedido("60");
    // Receiving 60 of 100 leaves 40, yet the stored row is worth 45: a value informed by the user
    // is taken as typed and not checked against the remainder.
    p.pendente = {f::Pendente::Tipo::Informada, C("45"), hoje, IncDay(hoje, 7)};
    ASSERT_TRUE(rec.Baixa(p).ok);
    EXPECT_EQ(pdb::QueryValue(tdb.Db(), "SELECT VALOR_CTR FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = 2",
                              {{"C", b}})->AsCurrency(),
              C("45"));
}

TEST_F(Receber, AFailureAfterTheFirstRowLeavesEveryRowAsItWas) {
    const int a = Parcela("100", -20, 1), b = Parcela("100", -10, 2);
    // The database refuses the second row's update.
    Sql("CREATE EXCEPTION EX_TESTE 'recusada'");
    // The trigger lets the first row's update pass and stops the second, so the settlement fails
    // with one row already written, and that row has to be undone.
    Sql("CREATE TRIGGER TR_TESTE FOR CONTAS_RECEBER BEFORE UPDATE AS BEGIN IF (NEW.COD_CTR = " + std::to_string(b) +
        ") THEN EXCEPTION EX_TESTE; END");
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    auto r = rec.Baixa(Pedido("150"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, f::kErroBaixa);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL AND VLRPAGO_CTR IS NULL"), 2);
    // No pending row was left behind either: still the two original rows.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), 2);
    (void)a;
}

TEST_F(Receber, ARowBeingReceivedAtAnotherStationRefusesTheWholeSettlementNamingIt) {
    const int a = Parcela("100", -20, 1), b = Parcela("100", -10, 2);
    // Read while both rows were still open and free, so the request names a row that the other
    // connection is about to take.
    auto p = Pedido("200");
    // The other station's receipt of the second instalment, not yet committed, holds its row.
    pdb::Database outra(tdb.Settings());
    outra.Open();
    pdb::Transaction tr(outra);
    tr.StartTransaction();
    pdb::Query q(outra, tr);
    q.SetSQL("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CTR = " + std::to_string(b));
    q.ExecSQL();
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    // The other transaction is still open and is ended by this same thread further down, so the
    // settlement must give up on the locked row at once. Waiting for it would hang the test.
    auto r = rec.Baixa(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "A parcela " + std::to_string(b) + "/1 já foi recebida em outra estação. Nenhuma parcela foi baixada.");
    // The other receipt is committed only after the refusal, and the checks below then show that
    // it stood while the first instalment stayed open.
    tr.Commit();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = " + std::to_string(a) + " AND DTPAGTO_CTR IS NULL"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE VLRPAGO_CTR = 100"), 1) << "the other receipt stands";
}

TEST_F(Receber, ARowReceivedAtAnotherStationRefusesTheWholeSettlement) {
    const int a = Parcela("100", -20, 1), b = Parcela("100", -10, 2);
    auto p = Pedido("200");  // read before the other station's receipt
    // Here the other receipt is already committed, so no lock gives it away. The settlement has to
    // look at the row's present state and not trust the list it was sent.
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CTR = " + std::to_string(b));
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    auto r = rec.Baixa(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "A parcela " + std::to_string(b) + "/1 já foi recebida em outra estação. Nenhuma parcela foi baixada.");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = " + std::to_string(a) + " AND DTPAGTO_CTR IS NULL"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE VLRPAGO_CTR = 100"), 1) << "the other receipt stands";
}

TEST_F(Receber, RightsDecideTheDateTheAdditionAndTheDiscount) {
    Parcela("100", -20);
    // Only the settlement itself remains allowed. The request still asks for an earlier date and a
    // discount of 10.
    direitos = false;
    auto p = Pedido("90");
    p.data = IncDay(hoje, -3);
    p.desconto = C("10");
    p.liquidoMostrado = C("90");
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    auto r = rec.Baixa(p);
    // Missing rights do not refuse the receipt; the parts not allowed are set aside, so it is
    // stored with today's date and no discount.
    ASSERT_TRUE(r.ok) << r.mensagem;
    // Sequence 1 is named because without the discount 90 does not cover the 100, and a row opened
    // for the remaining 10 must not be read here.
    auto row = pdb::QueryRow(tdb.Db(), "SELECT DTPAGTO_CTR, DESCONTO_CONCEDIDO_CTR FROM CONTAS_RECEBER WHERE SEQUENCIA_CTR = 1");
    EXPECT_EQ((*row)["DTPAGTO_CTR"].AsDateTime(), hoje);
    EXPECT_EQ((*row)["DESCONTO_CONCEDIDO_CTR"].AsCurrency(), Currency());
    // The two rights must also exist in the functions table of a database made from db/. The trim
    // takes off any padding of the column before the texts are joined.
    EXPECT_EQ(Str("SELECT LIST(TRIM(ITEM_MENU), ',') FROM (SELECT ITEM_MENU FROM FUNCOES WHERE ITEM_MENU IN ('A025', "
                  "'A026') ORDER BY ITEM_MENU)"),
              "A025,A026");
}

TEST_F(Receber, ChequeFormOpensTheChequeEntryAndTheSummariesFollowTheStates) {
    Parcela("100", -20);
    auto p = Pedido("100");
    p.codForma = 3;
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    EXPECT_TRUE(rec.Baixa(p).abreCheque);
    // Only forms flagged for receivables are listed, and the item shows the code with two digits,
    // a dash and the description.
    ASSERT_EQ(rec.Formas().size(), 2u);
    EXPECT_EQ(rec.Formas()[0].item, "01-DINHEIRO");
    // One cheque in each state.
    int cod = 0;
    // The dates are first deposit, first return, second deposit, second return and payment, in the
    // order of the insert below. Each cheque stands for one state and is worth ten times its code,
    // so the totals show which cheque fell into which state. The fifth, returned once, gives 50.
    for (const char* datas : {"NULL, NULL, NULL, NULL, NULL", "'2026-01-02', NULL, NULL, NULL, NULL",
                              "'2026-01-02', '2026-01-05', '2026-01-06', NULL, NULL",
                              "'2026-01-02', '2026-01-05', NULL, NULL, '2026-01-09'",
                              "'2026-01-02', '2026-01-05', NULL, NULL, NULL",
                              "'2026-01-02', '2026-01-05', '2026-01-06', '2026-01-08', NULL"}) {
        ++cod;
        Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
            "PRIDEP_CHE, PRIDEV_CHE, SEGDEP_CHE, SEGDEV_CHE, PAGTODEV_CHE) VALUES (" + std::to_string(cod) +
            ", 10, 10, 77, '2026-01-01', '2026-01-01', " + std::to_string(cod * 10) + ", 1, " + datas + ")");
    }
    auto t = rec.TotaisDeCheques(10, std::nullopt);
    EXPECT_EQ(t.abertos, C("10"));
    EXPECT_EQ(t.depositadosPri, C("20"));
    EXPECT_EQ(t.depositadosSeg, C("30"));
    EXPECT_EQ(t.pagos, C("40"));
    EXPECT_EQ(t.devolvidosPri, C("50"));
    EXPECT_EQ(t.devolvidosSeg, C("60"));
    EXPECT_EQ(t.quantidade, 6);
    // With cheques in all six states, the second return is the one that names the customer's
    // situation.
    EXPECT_EQ(t.Situacao(), "2ª DEVOLUÇÃO");
    EXPECT_EQ(t.SaldoDevedor(), C("120"));
    pdb::Transaction tr(tdb.Db());
    pdb::Query q(tdb.Db(), tr);
    // The cheque codes follow the order of the options, so option n must list cheque n and nothing
    // else.
    for (int opcao = 1; opcao <= 6; ++opcao) {
        rec.BuscaCheques(q, 10, 1, opcao);
        ASSERT_FALSE(q.Eof()) << opcao;
        EXPECT_EQ(q.FieldByName("CODCHE").AsInteger(), opcao);
        EXPECT_EQ(q.FieldByName("BANCO").AsString(), "BANCO DA PRAÇA");
        q.Next();
        EXPECT_TRUE(q.Eof()) << opcao;
    }
    rec.BuscaCheques(q, 10, 2, 7);
    EXPECT_TRUE(q.Eof()) << "another company's list";
    q.Close();
    tr.Commit();
}

TEST_F(Receber, CancellationReopensTheRowAndRefusesWhileALaterSequenceHoldsAPayment) {
    const int a = Parcela("200", -20);
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    ASSERT_TRUE(rec.Baixa(Pedido("150")).ok);  // sequence 2 of 50,00 open
    ASSERT_TRUE(rec.Baixa(Pedido("20")).ok);   // sequence 2 paid in part, sequence 3 of 30,00 open
    // The second sequence holds a payment of its own, and cancelling the first would delete it.
    // The refusal protects that receipt and says which one to cancel first.
    auto r = f::CancelaRecebimento(tdb.Db(), a, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "A sequência 2 da parcela " + std::to_string(a) + " já foi recebida: cancele antes o recebimento dela");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), 3) << "nothing deleted";
    // Cancelling runs from the newest back: sequence 2 is reopened and the open sequence 3 it gave
    // rise to is deleted. Sequence 1 can then be cancelled in the same way, which leaves one row
    // of 200.
    ASSERT_TRUE(f::CancelaRecebimento(tdb.Db(), a, 2).ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), 2);
    ASSERT_TRUE(f::CancelaRecebimento(tdb.Db(), a, 1).ok);
    auto row = pdb::QueryRow(tdb.Db(), "SELECT * FROM CONTAS_RECEBER");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), 1);
    EXPECT_EQ((*row)["VALOR_CTR"].AsCurrency(), C("200"));
    // Every trace of the receipt must be null again and not zero, because an open row is
    // recognised by its null payment date.
    for (const char* c : {"DTPAGTO_CTR", "VLRPAGO_CTR", "ACRESCIMO_CTR", "DESCONTO_CTR", "ACRESCIMO_RECEBIDO_CTR",
                          "DESCONTO_CONCEDIDO_CTR", "CODIGO_FORMA_PAGAMENTO"})
        EXPECT_TRUE((*row)[c].IsNull()) << c;
    EXPECT_EQ((*row)["COD_CAI"].AsInteger(), 1) << "the register that received it stays";
    // Each step's failure names itself, and the whole cancellation goes back.
    ASSERT_TRUE(rec.Baixa(Pedido("150")).ok);
    Sql("CREATE EXCEPTION E_TESTE_CANC 'falhou'");
    // Deleting the later sequences and reopening the row are separate steps, and a trigger on each
    // event makes them fail one at a time.
    Sql("CREATE TRIGGER T_TESTE_CANC FOR CONTAS_RECEBER BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_CANC; END");
    EXPECT_EQ(f::CancelaRecebimento(tdb.Db(), a, 1).mensagem, "Erro ao excluir as sequências posteriores");
    // Has to go before the next trigger, which reuses the name; besides, the deletion must pass
    // for the reopening to be reached.
    Sql("DROP TRIGGER T_TESTE_CANC");
    Sql("CREATE TRIGGER T_TESTE_CANC FOR CONTAS_RECEBER BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_CANC; END");
    EXPECT_EQ(f::CancelaRecebimento(tdb.Db(), a, 1).mensagem, "Erro ao cancelar o recebimento");
    Sql("DROP TRIGGER T_TESTE_CANC");
    // In the second attempt the later sequence had already been deleted when the update failed, so
    // two rows here mean that the deletion was rolled back.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER"), 2) << "nothing deleted";
    direitos = false;
    EXPECT_EQ(f::CancelaRecebimento(tdb.Db(), a, 1).mensagem, common::kSemPermissao);
}

TEST_F(Receber, ASecondReturnReplacesTheFirstAndNeverExceedsTheValue) {
    const int a = Parcela("100", -20);
    ASSERT_TRUE(f::GravaDevolucao(tdb.Db(), a, 1, C("100"), C("30")).ok);
    ASSERT_TRUE(f::GravaDevolucao(tdb.Db(), a, 1, C("100"), C("20")).ok);
    // 20 and not 50: the amount given replaces what was stored and is not added to it.
    EXPECT_EQ(Int("SELECT DEVOLUCAO_CTR FROM CONTAS_RECEBER"), 20);
    EXPECT_EQ(f::GravaDevolucao(tdb.Db(), a, 1, C("100"), C("100,01")).mensagem,
              "O valor da devolução não pode ser maior que o valor da parcela");
    ASSERT_TRUE(f::GravaDevolucao(tdb.Db(), a, 1, C("100"), C("100")).ok);
    // Net 0: no interest, nothing to settle.
    Sql("UPDATE PARAMETROS SET JUROS_ATRASO = 3");
    // The instalment is 20 days late at a rate of 3, but its base is 100 - 100 = 0, so no interest
    // arises and the total stays at zero. Any amount received is then more than the net.
    auto p = Pedido("1");
    EXPECT_EQ(p.linhas[0].valores.total, Currency());
    EXPECT_EQ(f::Recebimento(tdb.Db(), 1, 1, 1).Baixa(p).mensagem, "O valor recebido está maior que o valor líquido");
    // A received instalment takes no return.
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE");
    EXPECT_EQ(f::GravaDevolucao(tdb.Db(), a, 1, C("100"), C("10")).mensagem, "Erro ao gravar a devolução");
}

TEST_F(Receber, ChequeRegisterTakesTheNextKeyAndKeepsAMovedChequeOnRecord) {
    // Code 7 is written straight into the table, so the key given to the next cheque has to take
    // account of codes already there.
    Sql("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP) "
        "VALUES (7, 10, 10, 77, CURRENT_DATE, CURRENT_DATE, 5, 1)");
    f::Cheques ch(tdb.Db(), 1, 3, 1);
    f::Cheque c;
    c.codCli = c.codEmitente = 10;
    c.codBanco = 77;
    c.emissao = hoje;
    c.vencto = IncDay(hoje, 30);
    c.valor = C("250,50");
    c.numero = "000123";
    auto r = ch.Grava(c, true);
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_GT(c.codigo, 7) << "above the highest code";
    auto lido = ch.Le(c.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->valor, C("250,50"));
    // Columns without a value come back as unset and not as zero, which the state of a cheque
    // depends on.
    EXPECT_FALSE(lido->priDep || lido->codConta);
    EXPECT_EQ(Int("SELECT COD_CAIXA FROM CHEQUE WHERE COD_CHE = " + std::to_string(c.codigo)), 3);
    f::Cheque vazio;
    EXPECT_EQ(ch.Grava(vazio, true).mensagem, "Erro ao Gravar o Cheque");
    // Deposited: kept on record; cleared again: deleted.
    lido->priDep = hoje;
    ASSERT_TRUE(ch.Grava(*lido, false).ok);
    EXPECT_EQ(ch.Exclui(c.codigo).mensagem, f::kChequeMovimentado);
    // Clearing the date and saving must write a null: only then does the cheque count as not moved
    // and the deletion pass.
    lido->priDep.reset();
    ASSERT_TRUE(ch.Grava(*lido, false).ok);
    EXPECT_TRUE(ch.Exclui(c.codigo).ok);
    EXPECT_FALSE(ch.Le(c.codigo));
    direitos = false;
    EXPECT_EQ(ch.Exclui(7).mensagem, common::kSemPermissao);
}

TEST_F(Receber, BoletosOfTheSelectedRowsOnceEachAndNotDeletedOnceSentOrPaid) {
    // Due in 10 days and, after the next update, with 50 returned. The later checks on the
    // boleto's value and its protest date use these two facts.
    const int a = Parcela("150", 10, 1);
    Parcela("100", 40, 2);
    Sql("UPDATE CONTAS_RECEBER SET DEVOLUCAO_CTR = 50 WHERE COD_CTR = " + std::to_string(a));
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    EXPECT_EQ(rec.GeraBoletos(Pedido("1").linhas).mensagem,
              "Cedente não encontrado\nInforme o cedente padrão em Configurações > Gerais, aba \"Boleto Bancário\", "
              "campo \"Cedente Padrão Para Boletos\".");
    // The counter stands at 41, so the first boleto must take 42. With remittance kind 2 the
    // boletos are only issued: status EM and no protest date, in spite of the 5 days set here.
    Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, NOSSO_NUMERO, TIPO_REMESSA, DIAS_PROTESTO, ESPECIE_DOC, ACEITE, "
        "CARTEIRA, MULTA_ATRASO, VALOR_DIA_ATRASO) VALUES (1, 1, 237, 41, 2, 5, 'DM', 'S', '09', 2, 0.35)");
    Sql("UPDATE PARAMETROS SET COD_CEDENTE = '1'");
    int n = 0;
    auto r = rec.GeraBoletos(Pedido("1").linhas, &n);
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(n, 2);
    auto b = pdb::QueryRow(tdb.Db(), "SELECT * FROM BOLETOS WHERE COD_CTR = :C", {{"C", a}});
    ASSERT_TRUE(b);
    EXPECT_EQ((*b)["STATUS"].AsString(), "EM");
    EXPECT_EQ((*b)["OCORRENCIA"].AsString(), "Emitido");
    EXPECT_TRUE((*b)["DATA_PROTESTO"].IsNull());
    EXPECT_EQ((*b)["VALOR_DOCUMENTO"].AsCurrency(), C("150")) << "returns not deducted";
    EXPECT_EQ((*b)["NOSSO_NUMERO"].AsString(), "42") << "from the issuer's counter";
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_BOLETO > 0"), 2);
    // Twice: no second boleto (the rows read before the first generation included).
    ASSERT_TRUE(rec.GeraBoletos(Pedido("1").linhas, &n).ok);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS"), 2);
    // Registered kind: "RR", protest 5 days after the due date.
    auto p = Pedido("1");
    ASSERT_TRUE(rec.ExcluiBoletos(p.linhas).ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_BOLETO IS NOT NULL"), 0);
    Sql("UPDATE BOLETOS_SACADO SET TIPO_REMESSA = 1");
    ASSERT_TRUE(rec.GeraBoletos(p.linhas).ok);
    b = pdb::QueryRow(tdb.Db(), "SELECT * FROM BOLETOS WHERE COD_CTR = :C", {{"C", a}});
    EXPECT_EQ((*b)["STATUS"].AsString(), "RR");
    // Due in 10 days plus 5 of protest makes 15 days from today.
    EXPECT_EQ((*b)["DATA_PROTESTO"].AsDateTime(), IncDay(hoje, 15));
    // In a remittance or paid: refused whole, nothing removed.
    Sql("UPDATE BOLETOS SET REMESSA = 3 WHERE COD_CTR = " + std::to_string(a));
    const std::string cod = std::to_string((*b)["COD"].AsInteger());
    EXPECT_EQ(rec.ExcluiBoletos(p.linhas).mensagem, "O boleto " + cod + " está na remessa 3: não pode ser excluído");
    // The remittance is cleared so that the payment check is the one that refuses.
    Sql("UPDATE BOLETOS SET REMESSA = NULL, DATA_PAGAMENTO = CURRENT_DATE WHERE COD_CTR = " + std::to_string(a));
    EXPECT_EQ(rec.ExcluiBoletos(p.linhas).mensagem, "O boleto " + cod + " já foi pago: não pode ser excluído");
    // Only one of the two boletos is blocked, and the other is kept as well: the rows are deleted
    // together or not at all.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS"), 2);
    pdb::Transaction tr(tdb.Db());
    pdb::Query q(tdb.Db(), tr);
    rec.BuscaBoletos(q, 10, 1);
    EXPECT_EQ(q.RecordCount(), 2u);
    // The tab says which boletos are paid, and how, beside their remittance status.
    auto pagamentos = [](pdb::Query& l) {
        std::vector<std::string> v;
        for (l.First(); !l.Eof(); l.Next()) v.push_back(platform::util::Trim(l.FieldByName("PAGAMENTO").AsString()));
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(pagamentos(q), (std::vector<std::string>{"", "Pago (retorno do banco)"}));
    q.Close();
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = VALOR_CTR WHERE COD_CTR <> " +
        std::to_string(a));
    // The search runs again in a transaction begun before that last commit and must show it, so
    // this transaction has to read what others have committed since it began.
    rec.BuscaBoletos(q, 10, 1);
    EXPECT_EQ(pagamentos(q), (std::vector<std::string>{"Pago (retorno do banco)", "Pago no caixa"}));
    q.Close();
    tr.Commit();
}

TEST_F(Receber, InstalmentChangeAndItsSpreadingCommitTogether) {
    for (int i = 1; i <= 3; ++i)
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR, "
            "VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (" + std::to_string(i) +
            ", 1, 1, CURRENT_DATE, 77, 10, CURRENT_DATE + " + std::to_string(30 * i) + ", 100, 1, " + std::to_string(i) + ", 2)");
    f::AlteracaoParcela a;
    // Code, sequence and instalment number are all 1, so the change concerns the first of the
    // three and the other two are the ones that share the difference.
    a.codigo = a.sequencia = a.parcela = 1;
    a.emissao = hoje;
    a.vencto = IncDay(hoje, -2);  // earlier than the emission: this form accepts it
    a.valorOriginal = C("100");
    a.valor = C("90");
    // Another station raised the third meanwhile: its value is read again, not lost.
    Sql("UPDATE CONTAS_RECEBER SET VALOR_CTR = 120 WHERE COD_CTR = 3");
    auto r = f::AlteraParcela(tdb.Db(), a);
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(Str("SELECT LIST(VALOR_CTR, ' ') FROM (SELECT VALOR_CTR FROM CONTAS_RECEBER ORDER BY COD_CTR)"),
              "90.00 105.00 125.00");
    // A later instalment received: nothing changes, the first included.
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 125 WHERE COD_CTR = 3");
    // The original value has to follow what is stored now, because the difference to spread is
    // taken from it: 90 - 80 = 10.
    a.valorOriginal = C("90");
    a.valor = C("80");
    r = f::AlteraParcela(tdb.Db(), a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "A parcela 3 (3/1) já foi recebida: a diferença não pode ser distribuída nas parcelas seguintes");
    EXPECT_EQ(Int("SELECT VALOR_CTR FROM CONTAS_RECEBER WHERE COD_CTR = 1"), 90);
    // The sale closing's mode marks it paid with the new value.
    a.fechamentoVenda = true;
    // Equal to the original value, so there is no difference to spread and the received third
    // instalment does not stand in the way.
    a.valor = C("90");
    a.pagto = hoje;
    ASSERT_TRUE(f::AlteraParcela(tdb.Db(), a).ok);
    EXPECT_EQ(Int("SELECT VLRPAGO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = 1"), 90);
    a.valor = C("0");
    EXPECT_EQ(f::AlteraParcela(tdb.Db(), a).mensagem, "Digite o valor");
    // The charge type of the chosen rows, or of none.
    EXPECT_EQ(f::TrocaCobranca(tdb.Db(), "", {{1, 1}, {2, 1}}).mensagem, "Erro ao trocar o tipo de cobrança");
    Sql("INSERT INTO TIPO_COBRANCA (COD_COB, NOME_COB) VALUES (5, 'BOLETO')");
    ASSERT_TRUE(f::TrocaCobranca(tdb.Db(), "5", {{1, 1}, {2, 1}}).ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_COB = 5"), 2);
}

TEST_F(Receber, ObservationReachesEverySequenceAndTheBlockFlagIsRead) {
    const int a = Parcela("100", -20);
    f::Recebimento rec(tdb.Db(), 1, 1, 1);
    // The partial receipt leaves sequences 1 and 2 under one code, which is why both counts below
    // expect 2.
    ASSERT_TRUE(rec.Baixa(Pedido("40")).ok);
    ASSERT_TRUE(rec.GravaObservacao(a, "  LIGAR ANTES  ").ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE OBS_CTR = 'LIGAR ANTES'"), 2);
    // The text is trimmed before it is stored, and an empty one is stored as null.
    ASSERT_TRUE(rec.GravaObservacao(a, "").ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE OBS_CTR IS NULL"), 2);
    Sql("UPDATE CLIENTE SET BLOQUEADO_CLI = 'S' WHERE COD_CLI = 10");
    EXPECT_TRUE(rec.Cliente(10)->bloqueado);
}

}  // namespace

// The issuer register's own rules: a bank the boletos know, the inputs Santander and Banco do
// Brasil need (Santander's modality from its carteira when empty), and a counter that never goes
// below the highest nosso número issued for the issuer (a number issued twice settles twice).
TEST_F(Receber, TheIssuerRegisterRefusesAnUnknownBankMissingBankInputsAndACounterMovedBack) {
    f::RegistroSacadoBoleto reg(tdb.Db());
    // Gives a record that saves as it stands, with the fields passed in replacing its own. Each
    // case can then be wrong in just one respect, and the refusal is sure to come from that.
    auto valores = [](std::initializer_list<std::pair<const char*, const char*>> mais) {
        common::Valores v{{"COD_EMP", "1"}, {"BANCO", "237"}, {"SACADO_NOME", "LOJA"}, {"SACADO_UF", "SP"},
                          {"NOSSO_NUMERO", "0"}, {"TIPO_REMESSA", "1"}, {"CARTEIRA", "09"}, {"TIPO_IMPRESSAO", "0"},
                          {"DIAS_PROTESTO", "0"}, {"NUMERO_REMESSA", "0"}};
        for (auto [c, x] : mais) v[c] = x;
        return v;
    };
    // A number that belongs to no known bank and a text that is no number get different messages.
    // Each refusal also names the field it concerns.
    const struct {
        common::Valores v;
        const char* campo;
        const char* mensagem;
    } recusas[] = {
        {valores({{"BANCO", "13"}}), "BANCO", "Banco não Encontrado: informe o número de um banco de cobrança"},
        {valores({{"BANCO", "X1"}}), "BANCO", "Banco Inválido: informe o número de um banco de cobrança"},
        {valores({{"BANCO", "33"}, {"CARTEIRA", ""}, {"CODIGO_TRANSMISSAO", "123"}}), "MODALIDADE",
         "Informe a Modalidade da carteira: o Santander a põe no código de barras"},
        {valores({{"BANCO", "33"}, {"CARTEIRA", "101"}}), "CODIGO_TRANSMISSAO",
         "Informe o Código de Transmissão: o Santander o pede na remessa"},
        {valores({{"BANCO", "1"}, {"CARTEIRA", "17"}}), "MODALIDADE",
         "Informe a Variação da carteira: o Banco do Brasil a pede na remessa"},
    };
    for (const auto& c : recusas) {
        const auto r = reg.Gravar(true, c.v);
        EXPECT_FALSE(r.ok) << c.mensagem;
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.campo, c.campo);
    }
    // None of the refused records reached the table.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS_SACADO"), 0);
    // Santander's modality is its carteira; Banco do Brasil without remittances needs no variação.
    const auto santander = reg.Gravar(true, valores({{"BANCO", "33"}, {"CARTEIRA", "101"}, {"CODIGO_TRANSMISSAO", "123"}}));
    ASSERT_TRUE(santander.ok) << santander.mensagem;
    EXPECT_EQ(Str("SELECT MODALIDADE FROM BOLETOS_SACADO WHERE COD = " + std::to_string(santander.codigo)), "101");
    // The missing field refused above for this same bank is no obstacle with remittance kind 2,
    // because it is asked for only when a remittance will be made.
    EXPECT_TRUE(reg.Gravar(true, valores({{"BANCO", "1"}, {"TIPO_REMESSA", "2"}})).ok);

    const auto bradesco = reg.Gravar(true, valores({}));
    ASSERT_TRUE(bradesco.ok) << bradesco.mensagem;
    const std::string cod = std::to_string(bradesco.codigo);
    // The rows name no nosso número, yet the highest issued and the issuer's counter both read 7
    // afterwards: the database itself numbers each boleto and moves the counter on.
    for (int i = 0; i < 7; ++i)
        Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, VALOR_DOCUMENTO, STATUS) VALUES (1, " + cod + ", 10, 'RR')");
    EXPECT_EQ(reg.MaiorNossoNumero(bradesco.codigo), 7);
    const auto atras = reg.Gravar(false, valores({{"NOSSO_NUMERO", "6"}}), {}, bradesco.codigo);
    EXPECT_FALSE(atras.ok);
    EXPECT_EQ(atras.mensagem, "O Nosso Número não pode ser menor que o maior já emitido para este cedente: 7");
    EXPECT_EQ(atras.campo, "NOSSO_NUMERO");
    EXPECT_EQ(Int("SELECT NOSSO_NUMERO FROM BOLETOS_SACADO WHERE COD = " + cod), 7);
    // Equal to the highest issued is allowed, since the next boleto takes the number after it, and
    // so is skipping ahead to 20. Only going below it would repeat a number.
    EXPECT_TRUE(reg.Gravar(false, valores({{"NOSSO_NUMERO", "7"}}), {}, bradesco.codigo).ok);
    EXPECT_TRUE(reg.Gravar(false, valores({{"NOSSO_NUMERO", "20"}}), {}, bradesco.codigo).ok);
}

// The account is what each bank's bar code carries: Bradesco's carries agency, carteira and
// account but no payee code, so a second issuer differing only in its payee code is refused;
// Santander's carries the payee code and no account, so one differing only in its account is
// refused and one of another payee code saves.
TEST_F(Receber, TheIssuerRegistersOneAccountIsWhatTheBanksBarCodeCarries) {
    f::RegistroSacadoBoleto reg(tdb.Db());
    auto valores = [](std::initializer_list<std::pair<const char*, const char*>> mais) {
        common::Valores v{{"COD_EMP", "1"},        {"BANCO", "237"},         {"AGENCIA", "1234"},
                          {"CONTA", "98765"},      {"CONTA_DIGITO", "0"},    {"CODIGO_CEDENTE", "4567"},
                          {"CARTEIRA", "09"},      {"SACADO_NOME", "LOJA"},  {"SACADO_UF", "SP"},
                          {"NOSSO_NUMERO", "0"},   {"TIPO_REMESSA", "2"},    {"TIPO_IMPRESSAO", "0"},
                          {"DIAS_PROTESTO", "0"},  {"NUMERO_REMESSA", "0"}};
        for (auto [c, x] : mais) v[c] = x;
        return v;
    };
    // Builds on the other helper, so the fields given last win: the caller's over this bank's, and
    // this bank's over the common ones.
    const auto santander = [&](std::initializer_list<std::pair<const char*, const char*>> mais) {
        common::Valores v = valores({{"BANCO", "33"}, {"CODIGO_CEDENTE", "1234567"}, {"CARTEIRA", "101"},
                                     {"MODALIDADE", "101"}, {"SACADO_NOME", "LOJA SANTANDER"}});
        for (auto [c, x] : mais) v[c] = x;
        return v;
    };
    ASSERT_TRUE(reg.Gravar(true, valores({})).ok);
    ASSERT_TRUE(reg.Gravar(true, santander({})).ok);
    const struct {
        const char* nome;
        common::Valores v;
        bool aceito;
    } casos[] = {
        {"Bradesco, another payee code", valores({{"CODIGO_CEDENTE", "9999"}}), false},
        {"Bradesco, another account", valores({{"CONTA", "11111"}}), true},
        {"Santander, another account", santander({{"CONTA", "11111"}}), false},
        {"Santander, another payee code", santander({{"CODIGO_CEDENTE", "7654321"}}), true},
    };
    for (const auto& c : casos) {
        // Accepted records stay in the table, so later cases are compared with these as well as
        // with the first two.
        const auto r = reg.Gravar(true, c.v);
        EXPECT_EQ(r.ok, c.aceito) << c.nome << ": " << r.mensagem;
        if (!r.ok) {
            EXPECT_EQ(r.campo, "CONTA") << c.nome;
        }
    }
}

// One account and carteira is one sequence of nosso números: a second issuer alike in bank, agency,
// account, payee code and carteira (as typed or with leading zeros) is refused naming the first, on
// insert and on change; another carteira, account or bank numbers on its own. The remittance counter
// never goes below the highest remittance number issued for the issuer (its own, not another's).
TEST_F(Receber, TheIssuerRegisterRefusesASecondIssuerOnOneAccountAndARemittanceCounterMovedBack) {
    f::RegistroSacadoBoleto reg(tdb.Db());
    auto valores = [](std::initializer_list<std::pair<const char*, const char*>> mais) {
        common::Valores v{{"COD_EMP", "1"},        {"BANCO", "237"},         {"AGENCIA", "1234"},
                          {"CONTA", "98765"},      {"CODIGO_CEDENTE", "4567"}, {"CARTEIRA", "09"},
                          {"SACADO_NOME", "LOJA"}, {"SACADO_UF", "SP"},     {"NOSSO_NUMERO", "0"},
                          {"TIPO_REMESSA", "1"},   {"TIPO_IMPRESSAO", "0"}, {"DIAS_PROTESTO", "0"},
                          {"NUMERO_REMESSA", "0"}};
        for (auto [c, x] : mais) v[c] = x;
        return v;
    };
    const auto primeiro = reg.Gravar(true, valores({}));
    ASSERT_TRUE(primeiro.ok) << primeiro.mensagem;
    std::string tres = std::to_string(primeiro.codigo);
    // The refusal shows the issuer's code with at least three digits, so code 1 reads 001. The
    // padding here needs a code of three digits at most, which a new database gives.
    tres.insert(0, 3 - tres.size(), '0');
    const std::string recusa = "O cedente " + tres + " - LOJA já usa este banco, agência, conta, código do cedente e carteira: os dois "
                               "emitiriam os mesmos nossos números";
    // Leading zeros and blanks do not make another account: " 0098765" equals 98765, and carteira
    // 9 equals 09. Neither does another company, as the third case shows.
    const struct {
        common::Valores v;
        bool aceito;
    } casos[] = {
        {valores({{"SACADO_NOME", "LOJA FILIAL"}}), false},
        {valores({{"AGENCIA", "01234"}, {"CONTA", " 0098765"}, {"CODIGO_CEDENTE", "04567"}}), false},
        {valores({{"CARTEIRA", "9"}, {"COD_EMP", "2"}}), false},
        {valores({{"CARTEIRA", "06"}}), true},
        {valores({{"CONTA", "11111"}}), true},
        {valores({{"BANCO", "341"}}), true},
    };
    // Keeps the codes in the order of the cases, so the first is the issuer with carteira 06,
    // which the rest of the test relies on.
    std::vector<int> aceitos;
    for (const auto& c : casos) {
        const auto r = reg.Gravar(true, c.v);
        EXPECT_EQ(r.ok, c.aceito) << ::testing::PrintToString(c.v);
        if (r.ok) {
            aceitos.push_back(r.codigo);
            continue;
        }
        EXPECT_EQ(r.mensagem, recusa);
        EXPECT_EQ(r.campo, "CONTA");
    }
    // The first issuer and the three accepted ones; the refused cases left nothing behind.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS_SACADO"), 4);
    // Changed onto the first one's carteira: refused, kept as it was; its own record saves again.
    ASSERT_FALSE(aceitos.empty());
    const auto mudado = reg.Gravar(false, valores({{"CARTEIRA", "009"}}), {}, aceitos[0]);
    EXPECT_FALSE(mudado.ok);
    EXPECT_EQ(mudado.mensagem, recusa);
    EXPECT_EQ(Str("SELECT CARTEIRA FROM BOLETOS_SACADO WHERE COD = " + std::to_string(aceitos[0])), "06");
    // A record is never compared with itself, or no issuer could be saved again.
    EXPECT_TRUE(reg.Gravar(false, valores({{"SACADO_NOME", "LOJA CENTRO"}}), {}, primeiro.codigo).ok);
    // A pair saved before the rule: each is still edited on its own account, neither moved onto another.
    Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, CONTA, CODIGO_CEDENTE, CARTEIRA, SACADO_NOME, "
        "SACADO_UF, NOSSO_NUMERO, NUMERO_REMESSA) VALUES (90, 1, 237, '1234', '98765', '4567', '09', 'LOJA ANTIGA', 'SP', 0, 0)");
    // Adding a leading zero leaves the account the same, so this is not taken as a move and the
    // clash that already exists does not block it.
    EXPECT_TRUE(reg.Gravar(false, valores({{"SACADO_NOME", "LOJA ANTIGA"}, {"CONTA", "098765"}}), {}, 90).ok);
    EXPECT_TRUE(reg.Gravar(false, valores({{"SACADO_NOME", "LOJA NOVA"}}), {}, primeiro.codigo).ok);
    // Moving to carteira 06 is a real change and meets the issuer accepted with it earlier, so it
    // is refused.
    EXPECT_FALSE(reg.Gravar(false, valores({{"SACADO_NOME", "LOJA ANTIGA"}, {"CARTEIRA", "06"}}), {}, 90).ok);

    // Remittances 1 and 2 issued for the first issuer, 7 for another.
    const std::string cod = std::to_string(primeiro.codigo);
    for (auto [ced, num] : {std::pair{primeiro.codigo, 1}, std::pair{primeiro.codigo, 2}, std::pair{aceitos[0], 7}})
        Sql("INSERT INTO REMESSAS (COD, COD_EMP, COD_CEDENTE, STATUS, DATA_REMESSA, NUMER_REMESSA) VALUES (" +
            std::to_string(num) + ", 1, " + std::to_string(ced) + ", 'GERADA', CURRENT_DATE, " + std::to_string(num) + ")");
    // The 7 belongs to another issuer and must not raise this one's floor.
    EXPECT_EQ(reg.MaiorRemessa(primeiro.codigo), 2);
    // The remittances were inserted directly, so the counter is brought up to them by hand before
    // trying to move it back.
    Sql("UPDATE BOLETOS_SACADO SET NUMERO_REMESSA = 2 WHERE COD = " + cod);
    const auto atras = reg.Gravar(false, valores({{"NUMERO_REMESSA", "1"}}), {}, primeiro.codigo);
    EXPECT_FALSE(atras.ok);
    EXPECT_EQ(atras.mensagem, "O Numero Remessa não pode ser menor que o maior já emitido para este cedente: 2");
    EXPECT_EQ(atras.campo, "NUMERO_REMESSA");
    EXPECT_EQ(Int("SELECT NUMERO_REMESSA FROM BOLETOS_SACADO WHERE COD = " + cod), 2);
    for (const char* n : {"2", "9"}) EXPECT_TRUE(reg.Gravar(false, valores({{"NUMERO_REMESSA", n}}), {}, primeiro.codigo).ok) << n;
    // The other issuer's floor is its own remittance 7.
    const auto outro = reg.Gravar(false, valores({{"CARTEIRA", "06"}, {"NUMERO_REMESSA", "6"}}), {}, aceitos[0]);
    EXPECT_EQ(outro.mensagem, "O Numero Remessa não pode ser menor que o maior já emitido para este cedente: 7");
}
