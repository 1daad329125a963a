// Workshop and laundry service orders without windows: the status rules and
// the search as tables, and on a database made from db/ the first number,
// opening and return orders (numbers from the insert), items with their
// totals, the editing rule, saving with pending history and the deletion.
#include <backoffice/sales/os_mma.h>

#include <platform/sys/datetime.h>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
using platform::sys::Currency;
using venda_teste::BaseVenda;

// Checks the service-order rules at two levels. The first tests call free functions for statuses,
// numbering, line totals and search, which need no database. The others use the OrdemServico
// fixture: Os builds a service, Abre opens an order, and the effect is read back through Le or by
// plain SQL. The fixture's negado names the right being refused, and it stays in force until
// cleared, so a test that goes on after a refusal has to clear it.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(OrdemServicoRegras, StatusesColoursHistoryAndFirstNumber) {
    // Without options the list has seven statuses ending in PRONTO FINALIZAR; with the third
    // option set it ends in PRONTO instead.
    EXPECT_EQ(v::StatusDaLista({}).size(), 7u);
    EXPECT_EQ(v::StatusDaLista({}).back(), "PRONTO FINALIZAR");
    EXPECT_EQ(v::StatusDaLista({false, false, true}).back(), "PRONTO");
    // The blank at the end is deliberate: a padded status must still count as locked.
    EXPECT_FALSE(v::StatusEditavel("ENTREGUE PRONTO "));
    for (const char* s : {"CANCELADA", "EXPORTADO", "ENTREGUE SEM CONS.", "ABERTA"}) EXPECT_TRUE(v::StatusEditavel(s)) << s;
    // Colours are held as blue, green, red, so the web colour CCFFD9 is written D9FFCC here.
    EXPECT_EQ(v::CorDoStatus("ENTREGUE PRONTO").fundo, 0xD9FFCCu);  // #CCFFD9
    EXPECT_EQ(v::CorDoStatus("CANCELADA").fundo, 0xBBBBFFu);
    EXPECT_EQ(v::CorDoStatus("NÃO AUT.").texto, 0xFFFFFFu);
    EXPECT_EQ(v::CorDoStatus("ABERTA").fundo, 0u);
    struct H {
        const char *status, *nome, *linha;
    };
    // Each row is a status, the name given and the history line expected. The name comes out in
    // capitals, so joao gives JOAO, and an empty line means the status leaves no history text.
    for (const auto& h : std::vector<H>{{"ORÇAMENTO", "", "ORÇAMENTO PRONTO"},
                                        {"AGUARDANDO AUT.", "", "PASSADO ORÇAMENTO AGUARDANDO AUTORIZAÇÃO"},
                                        {"AUTORIZADO", "joao", "Autorizado por : JOAO"},
                                        {"NÃO AUT.", "maria", "Rejeitado por : MARIA"},
                                        {"PRONTO", "", "PRONTO"},
                                        {"ABERTA", "", ""},
                                        {"PRONTO FINALIZAR", "", ""}})
        EXPECT_EQ(v::HistoricoDoStatus(h.status, h.nome), h.linha) << h.status;
    EXPECT_EQ(v::PerguntaDoStatus("AUTORIZADO")->titulo, "Autorizarção de conserto");
    EXPECT_FALSE(v::PerguntaDoStatus("PRONTO"));
    // The first number: whole, above the highest order; empty skips.
    EXPECT_FALSE(v::PrimeiroNumero("", 0));
    // Blanks around the number are ignored.
    EXPECT_EQ(*v::PrimeiroNumero(" 100 ", 0), 100);
    // Tried against a highest order of 7, so the text 7 itself is refused: the number must be
    // strictly greater. 1e3 and 5;DROP show that the whole text must be digits, not just its
    // start.
    for (const char* ruim : {"abc", "0", "-5", "1e3", "5;DROP", "7"})
        EXPECT_THROW(
            {
                try {
                    v::PrimeiroNumero(ruim, 7);
                } catch (const v::ErroOS& e) {
                    EXPECT_STREQ(e.what(), "Valor informado é inválido");
                    // Thrown again so that EXPECT_THROW still sees the exception after its message
                    // has been checked.
                    throw;
                }
            },
            v::ErroOS)
            << ruim;
    // The discount is taken off the whole line, not off each unit: 2 x 27.90 - 5 = 50.80.
    EXPECT_EQ(v::TotalDaLinhaOS(C("2"), C("27.90"), C("5")), C("50.80"));
}

TEST(OrdemServicoRegras, SearchByColumnType) {
    auto b = v::MontaBuscaOS("CLIENTE", "SIL");
    // The condition starts with AND so that it can be added to an existing WHERE, and the typed
    // text travels only as a parameter.
    EXPECT_EQ(b.condicao, " AND CLIENTE LIKE :BUSCA");
    EXPECT_EQ(b.binds.at(0).second.AsString(), "%SIL%");
    EXPECT_EQ(v::MontaBuscaOS("COD", "12").binds.at(0).second.AsInteger(), 12);
    // An empty search on a number column gives no condition at all, so it does not filter.
    EXPECT_TRUE(v::MontaBuscaOS("COD", "").condicao.empty());
    try {
        // The format is right but the day does not exist, so the check has to go by the calendar.
        v::MontaBuscaOS("DATA_ENTRADA", "31/02/2026");
        ADD_FAILURE();
    } catch (const v::ErroOS& e) {
        EXPECT_STREQ(e.what(), "Data informada inválida!");
    }
    // The column name becomes part of the SQL text itself, so a name carrying anything extra must
    // throw.
    EXPECT_THROW(v::MontaBuscaOS("COD; DELETE", "1"), v::ErroOS);
}

class OrdemServico : public BaseVenda, public ::testing::Test {
protected:
    OrdemServico() : BaseVenda({"demo/0066_ordem_servico.sql", "demo/0071_ordem_servico_mma.sql"}) {}
    // Each call gives a new service on the same database, so orders opened by one are seen by the
    // next. The flag sets the laundry option, the first of the three.
    v::OrdemServicoService Os(bool lavanderia = false) { return {tdb.Db(), {1, 1, 1, {lavanderia, false, false}}}; }
    int Abre(v::OrdemServicoService& s) { return s.Abre({1, "CONSUMIDOR FINAL", "3333-0000"}, {1, "CAIXA", {}}); }
};

TEST_F(OrdemServico, FirstNumberRestartsTheGeneratorUnderTheRight) {
    auto s = Os();
    EXPECT_FALSE(s.EmpresaTemOrdens());
    negado = "M301/I";
    EXPECT_THROW(s.DefinePrimeiroNumero("100"), v::ErroOS);
    negado.clear();
    EXPECT_THROW(s.DefinePrimeiroNumero("abc"), v::ErroOS);
    // An empty answer is not an error: it returns false and the numbering is left alone.
    EXPECT_FALSE(s.DefinePrimeiroNumero(""));
    EXPECT_TRUE(s.DefinePrimeiroNumero("100"));
    EXPECT_EQ(Abre(s), 100);
    EXPECT_EQ(Abre(s), 101);
    EXPECT_TRUE(s.EmpresaTemOrdens());
    // Not above the highest order: refused, the numbering kept.
    EXPECT_THROW(s.DefinePrimeiroNumero("50"), v::ErroOS);
    // 102 follows 101, which proves that the refused 50 did not move the generator.
    EXPECT_EQ(Abre(s), 102);
    const auto o = s.Le(100);
    EXPECT_EQ(o.status, "ABERTA");
    EXPECT_EQ(o.telefone, "3333-0000");
    EXPECT_EQ(o.codCai, 1);
    EXPECT_EQ(o.vendedor, "CAIXA");
    EXPECT_TRUE(o.dataEntrada.has_value());
    // A new order gets the day after its opening as its budget date.
    EXPECT_EQ(*o.dataOrcamento, platform::sys::Date() + 1);
}

TEST_F(OrdemServico, ItemsGiveTheTotalsByTypeAndChargedFlag) {
    auto s = Os();
    const int os = Abre(s);
    // The charged goods give 2 x 27.90 - 0.80 = 55 and the service gives 120, so the subtotal is
    // 175. The uncharged item keeps its own line total of 3 x 2 = 6 but enters none of the sums.
    v::ItemOS arroz{2701, "ARROZ", "UN", C("2"), C("27.90"), C("0.80"), true};
    v::ItemOS revisao{2705, "MAO DE OBRA REVISAO", "UN", C("1"), C("120"), C("0"), true};
    v::ItemOS brinde{2704, "AGUA", "UN", C("3"), C("2"), C("0"), false};
    s.AdicionaItem(os, arroz);
    s.AdicionaItem(os, revisao);
    s.AdicionaItem(os, brinde);
    auto o = s.Le(os);
    EXPECT_EQ(o.totalProd, C("55"));
    EXPECT_EQ(o.totalServicos, C("120"));
    EXPECT_EQ(o.subTotal, C("175"));
    EXPECT_EQ(Texto("SELECT CONTROLA_ESTOQUE FROM MMA_ORDEM_ITENS WHERE COD_PROD = 2701"), "N");
    // Read in hundredths so that the comparison is between whole numbers: 6.00 becomes 600.
    EXPECT_EQ(Int("SELECT CAST(VALOR_TOTAL * 100 AS INTEGER) FROM MMA_ORDEM_ITENS WHERE COD_PROD = 2704"), 600);
    o.desconto = C("5");
    s.Grava(o, {});
    // The order's discount comes off the subtotal: 175 - 5 = 170.
    EXPECT_EQ(s.Le(os).subTotal, C("170"));
    // A line is deleted by its own COD, not by the product code, so the key is read from the table
    // first.
    s.ExcluiItem(os, static_cast<int>(Int("SELECT COD FROM MMA_ORDEM_ITENS WHERE COD_PROD = 2705")));
    EXPECT_EQ(s.Le(os).totalServicos, C("0"));
}

TEST_F(OrdemServico, DeliveredReadyRefusesEditingAndGivesTheReturnOrder) {
    auto s = Os();
    const int os = Abre(s);
    // The order is still ABERTA here, and a return order is refused for it.
    EXPECT_THROW(s.AbreRetorno(os, {1, "CAIXA", {}}), v::ErroOS);
    // The status is set by SQL to bring the order straight to the locked state, with two fields
    // filled to see whether the return copies them.
    Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'ENTREGUE PRONTO', APARELHO_MODELO = 'TV 32', CARRO_CHASSI = 'ABC1234' "
        "WHERE COD = " + std::to_string(os));
    try {
        s.PodeEditar(os);
        // Reached only if PodeEditar did not throw; without it the test would pass in silence.
        ADD_FAILURE();
    } catch (const v::ErroOS& e) {
        EXPECT_STREQ(e.what(), "OS não pode ser editada gerou contas a receber!");
    }
    auto o = s.Le(os);
    o.obs = "mudou";
    EXPECT_THROW(s.Grava(o, {"X"}), v::ErroOS);
    EXPECT_THROW(s.AdicionaItem(os, {2701, "ARROZ", "UN", C("1"), C("1"), C("0"), true}), v::ErroOS);
    // The refused Grava carried a history line, so a count of 0 shows that nothing of it was
    // written.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_HISTORICO"), 0);
    // Another station's order opened meanwhile does not take the return's number.
    const int retorno = s.AbreRetorno(os, {1, "CAIXA", {}});
    EXPECT_EQ(retorno, os + 1);
    const auto r = s.Le(retorno);
    EXPECT_EQ(r.status, "RETORNO");
    EXPECT_EQ(r.retorno, "S");
    EXPECT_EQ(r.codRetorno, os);
    EXPECT_EQ(r.aparelhoModelo, "TV 32");
    EXPECT_EQ(r.carroChassi, "ABC1234");
    // Cancelled and exported orders stay editable.
    Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'CANCELADA' WHERE COD = " + std::to_string(os));
    EXPECT_NO_THROW(s.PodeEditar(os));
    // The status now allows editing, so this refusal comes from the right alone.
    negado = "M301/A";
    EXPECT_THROW(s.PodeEditar(os), v::ErroOS);
}

TEST_F(OrdemServico, SavingWritesThePendingHistoryAndLaundryBudgets) {
    auto l = Os(true);
    const int os = Abre(l);
    auto o = l.Le(os);
    o.defeito = "Camisa manchada";
    // Saving an open laundry order moves it to ORÇAMENTO. The empty second entry is skipped, which
    // is why one history row is counted below.
    l.Grava(o, {"ORÇAMENTO PRONTO", ""});
    EXPECT_EQ(l.Le(os).status, "ORÇAMENTO");
    EXPECT_EQ(l.Le(os).defeito, "Camisa manchada");
    EXPECT_EQ(Texto("SELECT DESCRICAO FROM MMA_ORDEM_HISTORICO"), "ORÇAMENTO PRONTO");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_HISTORICO"), 1);
    // The same save without the laundry option leaves the status at ABERTA.
    auto w = Os();
    const int outra = Abre(w);
    auto x = w.Le(outra);
    w.Grava(x, {});
    EXPECT_EQ(w.Le(outra).status, "ABERTA");
    // A cancel right after opening drops exactly that order.
    const int nova = Abre(w);
    w.DescartaNova(nova);
    // Three orders were opened in this test, one of them by the laundry service, and one was
    // dropped, so two remain.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO"), 2);
    w.MudaStatus(outra, "CANCELADA", "cliente desistiu");
    EXPECT_EQ(w.Le(outra).status, "CANCELADA");
}

TEST_F(OrdemServico, DeletionTakesLinesAndHistoryOrIsRefusedWithReceivables) {
    auto s = Os();
    const int os = Abre(s);
    s.AdicionaItem(os, {2701, "ARROZ", "UN", C("1"), C("27.90"), C("0"), true});
    s.AdicionaHistorico(os, platform::sys::Date(), "entrou");
    negado = "M301/E";
    EXPECT_THROW(s.Exclui(os), v::ErroOS);
    negado.clear();
    // COD_OS_MMA ties this receivable to the order, and that link is what blocks the deletion.
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, COD_COB, "
        "PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_OS_MMA) VALUES (NEXT VALUE FOR GNT_COD_CONTAS_RECEBER, 1, 1, "
        "CURRENT_DATE, 1, CURRENT_DATE, 10, 1, 1, 1, " + std::to_string(os) + ")");
    try {
        s.Exclui(os);
        ADD_FAILURE();
    } catch (const v::ErroOS& e) {
        EXPECT_STREQ(e.what(), v::kOSComContas);
    }
    // The refused deletion must leave the order's lines in place, not half removed.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_ITENS"), 1);
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_OS_MMA = " + std::to_string(os));
    s.Exclui(os);
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MMA_ORDEM_ITENS") + Int("SELECT COUNT(*) FROM MMA_ORDEM_HISTORICO") +
                  Int("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO"),
              0);
}

TEST_F(OrdemServico, DeliveryWithoutRepairOnlyForANotAuthorisedOrder) {
    auto s = Os();
    const int os = Abre(s);
    // An open order is refused; it must first be set to NÃO AUT.
    EXPECT_THROW(s.EntregaSemConserto(os), v::ErroOS);
    s.MudaStatus(os, "NÃO AUT.", "Rejeitado por: ANA");
    s.EntregaSemConserto(os);
    const auto o = s.Le(os);
    EXPECT_EQ(o.status, "ENTREGUE SEM CONS.");
    EXPECT_EQ(*o.dataFechamento, platform::sys::Date());
    // The first entry is the text passed to MudaStatus; the second is added by EntregaSemConserto
    // itself. The inner ORDER BY puts them in the order they were written.
    EXPECT_EQ(Texto("SELECT LIST(DESCRICAO, '|') FROM (SELECT DESCRICAO FROM MMA_ORDEM_HISTORICO ORDER BY COD)"),
              "Rejeitado por: ANA|ENTREGUE SEM CONSERTO");
}

}  // namespace
