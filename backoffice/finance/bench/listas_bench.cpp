// The receivables and payables list screens in their real windows (offscreen)
// at 1x, 10x and 100x: the receipt screen's open list of one customer, the
// receivables launch lookup, the receivables consult and the payables launch
// lookup and consult over a period holding every row. Each beside the same
// service's rows read into memory with no grid (same run): counters "ms",
// "piso_ms", "x_piso", "ms_por_linha" (every row shown); and the first page
// shown beside the bare query's same rows: "primeira_ms", "piso_primeira_ms",
// "x_piso_primeira", "linhas_primeira". The receivables' two screens and the
// payables consult paint their first page before their totals are read: their
// first page is the search and the paint of what it changed (no timer run),
// and "totais_ms" the time until the totals are shown, "x_totais_piso" beside
// the whole read. Every screen gives its page floor as the first
// page of its own filter and order, bare, down the index that serves it
// ("piso_pagina_ms", "x_piso_pagina"; "primeira_dados_ms" before the paint,
// "x_piso_pagina_dados" target 2, the two sides' runs alternated), and the screens with totals their own time (until they show, less
// the first page) against their aggregate bare ("piso_totais_ms",
// "x_piso_totais", target 2): a target missed trips the program. Each guard
// judges the best of several runs of both its sides (kVezesDoAlvo).
#include <benchmark/benchmark.h>

#include "backoffice/finance/cons_pagar_form.h"
#include "backoffice/finance/receber.h"
#include "backoffice/finance/receber_form.h"

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <backoffice/finance/contas_pagar.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/escala_bench.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
namespace ui = platform::ui;

void Entrega() { ui::Application::ProcessMessages(); }

// The window's posted work done, its update requests included (the changed
// parts painted), but no timer run: what shows before the deferred totals.
void Pinta() { QApplication::sendPostedEvents(); }

// Until the screen's totals are shown, the event loop running.
template <class Tela>
void AteOsTotais(Tela& tela) {
    while (tela.SomandoTotais()) Entrega();
}

void ContaTotais(benchmark::State& state, double ms, double piso) {
    state.counters["totais_ms"] = ms;
    state.counters["x_totais_piso"] = ms / piso;
}

// A guard judges the best of this many runs of each side, at every size: one
// run beside another (a best of two) trips by chance on a figure near its target.
constexpr int kVezesDoAlvo = 9;
// The totals, a whole read at 200,000 rows: fewer runs there, the same on each side.
int VezesDosTotais(int vezes) { return vezes >= 5 ? kVezesDoAlvo : 3; }

// The best of `vezes` runs of `a` and of `b`, their runs alternated: a burst of
// the machine's other work falls on both sides alike, not on all of one side's runs.
template <class A, class B>
std::pair<double, double> MelhoresAlternados(int vezes, A a, B b) {
    double ma = 1e9, mb = 1e9;
    for (int i = 0; i < vezes; ++i) {
        ma = std::min(ma, ui::testing::MelhorDe(1, a));
        mb = std::min(mb, ui::testing::MelhorDe(1, b));
    }
    return {ma, mb};
}

// The first page's data part (the search up to its rows, before the paint)
// within 2x of its page floor (ContaPaginaEDados before).
void AlvoDaPagina(benchmark::State& state) {
    pdb::testing::Ratio(state, "x_piso_pagina_dados", state.counters["x_piso_pagina_dados"], 2);
}

// The open instalments' totals as one aggregate, bare: the rows alike in what
// their interest depends on grouped, over `where` (the list's filter).
std::string AgregadoAReceber(const std::string& where) {
    return "SELECT R.VALOR_CTR, COALESCE(R.DEVOLUCAO_CTR, 0), R.VENCTO_CTR, CAST(:HOJE AS DATE) - R.VENCTO_CTR, "
           "COALESCE(P.JUROS_ATRASO, 0), COALESCE(P.DIAS_CARENCIA, 0), COUNT(*) FROM CONTAS_RECEBER R "
           "JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI JOIN PARAMETROS P ON P.COD_EMP = R.COD_EMP "
           "JOIN CLASSIFICACAO_CONTAS_RECEBER CL ON CL.CODIGO = R.CODIGO_CLASSIFICACAO WHERE " +
           where + " GROUP BY R.VENCTO_CTR, R.VALOR_CTR, R.DEVOLUCAO_CTR, P.JUROS_ATRASO, P.DIAS_CARENCIA";
}

// An aggregate read to its end in a transaction of its own.
void LeAgregado(pdb::Database& db, const std::string& sql, const pdb::Binds& binds) {
    pdb::Transaction tr(db, pdb::Isolation::ReadOnlyCommitted);
    pdb::Query q(db, tr);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.Open();
    ui::testing::LeAteOFim(q);
    q.Close();
    tr.Commit();
}

// The totals' own time (until they show, less the first page) against their
// aggregate bare: "piso_totais_ms", "x_piso_totais" (target 2).
void AlvoDosTotais(benchmark::State& state, double totais, double primeira, double piso) {
    state.counters["piso_totais_ms"] = piso;
    pdb::testing::Ratio(state, "x_piso_totais", std::max(0.0, totais - primeira) / piso, 2);
}

// The page floor (as ContaPisoDaPaginaDe: the first `n` rows of the bare
// query on `de`) beside the first page's `primeira`, and the same search up to
// its rows in the grid before the window paints them (`clique`) beside that
// floor, the two sides' runs alternated.
template <class Clique>
void ContaPaginaEDados(benchmark::State& state, pdb::Database& db, const std::string& de, const pdb::Binds& binds,
                       double primeira, int n, Clique clique) {
    const auto linhas = static_cast<std::size_t>(std::max(1, n));
    const std::string sql = "SELECT FIRST " + std::to_string(linhas) + " * FROM " + de;
    const auto [piso, dados] = MelhoresAlternados(
        kVezesDoAlvo, [&] { ui::testing::PrimeirasDaConsulta(db, sql, binds, linhas); }, clique);
    Entrega();
    state.counters["piso_pagina_ms"] = piso;
    state.counters["x_piso_pagina"] = primeira / piso;
    state.counters["primeira_dados_ms"] = dados;
    state.counters["x_piso_pagina_dados"] = dados / piso;
}

// The open instalments, bare: the list's table, filter and order with no joins.
constexpr const char* kAbertasSql = "SELECT R.* FROM CONTAS_RECEBER R WHERE R.DTPAGTO_CTR IS NULL";
constexpr const char* kAbertasOrdem = " ORDER BY R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR";

// `total` instalments over `total / 10` customers; customer 1 holds one in 40.
void PreencheReceber(pdb::Database& db, int total) {
    db::RunDemoScripts(db, {"demo/0050_financeiro.sql"});
    pdb::Transaction tr(db);
    pdb::TransactionScope s(tr);
    pdb::Query c(db, tr), r(db, tr);
    c.SetSQL("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, LIMITE_CLI) VALUES (:C, :N, 100000)");
    const int clientes = std::max(2, total / 10);
    for (int i = 1; i <= clientes; ++i) {
        c.ParamByName("C").SetAsInteger(i);
        c.ParamByName("N").SetAsString("CLIENTE " + std::to_string(i));
        c.ExecSQL();
    }
    r.SetSQL("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
             "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (:COD, 1, 1, :EMISSAO, :CLI, :VENC, "
             ":VALOR, 1, :PARCELA, 0, 2)");
    const double hoje = platform::sys::Date();
    for (int i = 0; i < total; ++i) {
        r.ParamByName("COD").SetAsInteger(i + 1);
        r.ParamByName("EMISSAO").SetAsDate(hoje - 400 + i % 300);
        r.ParamByName("CLI").SetAsInteger(i % 40 == 0 ? 1 : 2 + i % (clientes - 1));
        r.ParamByName("VENC").SetAsDate(hoje - 125 + i % 250);
        r.ParamByName("VALOR").SetAsInteger(100 + i % 7);
        r.ParamByName("PARCELA").SetAsInteger(1 + i % 12);
        r.ExecSQL();
    }
    s.Commit();
}

void BM_RecebimentoDoCliente(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    PreencheReceber(tdb.Db(), total);
    const int doCliente = (total + 39) / 40;
    f::TFrmContasRecRec tela(nullptr, tdb.Db(), 1, 1, 1);
    tela.Show();
    tela.EdtCodCli->SetFocus();
    tela.EdtCodCli->SetText("1");
    tela.BtnOk->SetFocus();  // leaving the code looks it up and searches
    Entrega();
    f::Recebimento servico(tdb.Db(), 1, 1, 1);
    f::FiltroAReceber filtro;
    filtro.codCli = 1;
    filtro.dataJuros = platform::sys::Date();
    pdb::Transaction tr(tdb.Db());
    pdb::MemDataSet solta;
    for (auto _ : state) {
        const int vezes = doCliente > 2000 ? 3 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.Busca(); Pinta(); });
        const int pagina = tela.DBGridARec->RowsRead();
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            ui::testing::PrimeirasDaConsulta(tdb.Db(), std::string(kAbertasSql) + " AND R.COD_CLI = :CODCLI" + kAbertasOrdem,
                                             {{"CODCLI", 1}}, pagina);
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        if (doCliente > 2 * pagina && pagina >= doCliente) state.SkipWithError("the first page read the whole list");
        ContaPaginaEDados(state, tdb.Db(),
                     "CONTAS_RECEBER R WHERE R.DTPAGTO_CTR + 0 IS NULL AND R.COD_CLI = :CODCLI"
                     " ORDER BY R.COD_CLI, R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR",
                     {{"CODCLI", 1}}, primeira, pagina,
                     [&] { tela.Busca(); });
        AlvoDaPagina(state);
        const auto totaisEPiso = MelhoresAlternados(VezesDosTotais(vezes), [&] {
            tela.Busca();
            Pinta();
            AteOsTotais(tela);
        },
            [&] {
                LeAgregado(tdb.Db(), AgregadoAReceber("R.DTPAGTO_CTR + 0 IS NULL AND R.COD_CLI = :CODCLI"),
                           {{"CODCLI", 1}, {"HOJE", pdb::Value::Date(platform::sys::Date())}});
            });
        const double totais = totaisEPiso.first, pisoTotais = totaisEPiso.second;
        AlvoDosTotais(state, totais, primeira, pisoTotais);
        const double ms = ui::testing::MelhorDe(vezes, [&] { tela.Busca(); tela.DBGridARec->RowCount(); tela.Totais(); });
        if (tela.DBGridARec->RowCount() != doCliente) state.SkipWithError("the grid does not show every instalment");
        platform::sys::Currency liquido;
        const double piso = ui::testing::MelhorDe(vezes, [&] {
            const auto v = servico.BuscaAReceber(tr, solta, filtro);
            liquido = f::SomaAReceber(v, platform::sys::Currency(100000), platform::sys::Date()).liquido;
        });
        if (tela.Totais().liquido != liquido) state.SkipWithError("the screen's totals differ from the whole read's");
        ui::testing::ContaEscala(state, __func__, ms, piso, doCliente);
        ContaTotais(state, totais, piso);
    }
    tr.Commit();
    tela.Close();
}
BENCHMARK(BM_RecebimentoDoCliente)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConsultaLancamentosReceber(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    PreencheReceber(tdb.Db(), total);
    const double hoje = platform::sys::Date();
    f::TFrmConsLancReceber tela(nullptr, tdb.Db(), 1);
    tela.Show();
    Entrega();
    tela.RdgConsultar->SetItemIndex(0);
    tela.TrocaEscolha();
    tela.EdtDataIni->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", hoje - 400));
    tela.EdtDataFim->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", hoje));
    f::FiltroLancamentos filtro;
    filtro.escolha = 0;
    filtro.codEmp = 1;  // the window's own company, as its box is left
    filtro.inicio = hoje - 400;
    filtro.fim = hoje;
    pdb::Transaction tr(tdb.Db());
    pdb::Query solta(tdb.Db(), tr);
    for (auto _ : state) {
        const int vezes = total > 50000 ? 2 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.BtnOkClick(); Entrega(); });
        const int pagina = tela.DBGrid1->RowsRead();
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            BuscaLancamentos(solta, filtro);
            ui::testing::LePrimeiras(solta, pagina);
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        if (pagina >= total) state.SkipWithError("the first page read the whole period");
        ContaPaginaEDados(state, tdb.Db(),
                     "CONTAS_RECEBER C WHERE C.DATA_CTR BETWEEN :INI AND :FIM ORDER BY C.DATA_CTR, C.COD_CTR, C.SEQUENCIA_CTR",
                     {{"INI", pdb::Value::Date(hoje - 400)}, {"FIM", pdb::Value::Date(hoje)}}, primeira, pagina,
                     [&] { tela.BtnOkClick(); });
        AlvoDaPagina(state);
        const double ms = ui::testing::MelhorDe(vezes, [&] { tela.BtnOkClick(); tela.DBGrid1->RowCount(); });
        if (tela.DBGrid1->RowCount() != total) state.SkipWithError("the grid does not show every instalment");
        const double piso = ui::testing::MelhorDe(vezes, [&] {
            BuscaLancamentos(solta, filtro);
            ui::testing::LeAteOFim(solta);
        });
        ui::testing::ContaEscala(state, __func__, ms, piso, total);
    }
    solta.Close();
    if (tr.InTransaction()) tr.Commit();
    tela.Close();
}
BENCHMARK(BM_ConsultaLancamentosReceber)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConsultaContasReceber(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    PreencheReceber(tdb.Db(), total);
    const double hoje = platform::sys::Date();
    f::TFrmConsContasRec tela(nullptr, tdb.Db(), 1, 1);
    tela.Show();
    Entrega();
    tela.RdgAReceber->SetChecked(true);
    tela.TrocaContas();
    tela.EdtDataIni->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", hoje - 125));
    tela.EdtDataFim->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", hoje + 125));
    f::Recebimento servico(tdb.Db(), 1, 1, 1);
    f::FiltroAReceber filtro;
    filtro.vencimento = std::make_pair(hoje - 125, hoje + 125);
    filtro.dataJuros = hoje;
    pdb::Transaction tr(tdb.Db());
    pdb::MemDataSet solta;
    for (auto _ : state) {
        const int vezes = total > 50000 ? 2 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela.BtnOkClick(); Pinta(); });
        const int pagina = tela.DBGridAReceber->RowsRead();
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            ui::testing::PrimeirasDaConsulta(
                tdb.Db(), std::string(kAbertasSql) + " AND R.VENCTO_CTR BETWEEN :INI AND :FIM AND R.COD_EMP = :CODEMP" + kAbertasOrdem,
                {{"INI", pdb::Value::Date(hoje - 125)}, {"FIM", pdb::Value::Date(hoje + 125)}, {"CODEMP", 1}}, pagina);
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        if (pagina >= total) state.SkipWithError("the first page read the whole period");
        ContaPaginaEDados(state, tdb.Db(),
                     "CONTAS_RECEBER R WHERE R.DTPAGTO_CTR + 0 IS NULL AND R.VENCTO_CTR BETWEEN :INI AND :FIM"
                     " ORDER BY R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR",
                     {{"INI", pdb::Value::Date(hoje - 125)}, {"FIM", pdb::Value::Date(hoje + 125)}}, primeira, pagina,
                     [&] { tela.BtnOkClick(); });
        AlvoDaPagina(state);
        const auto totaisEPiso = MelhoresAlternados(VezesDosTotais(vezes), [&] {
            tela.BtnOkClick();
            Pinta();
            AteOsTotais(tela);
        },
            [&] {
                LeAgregado(tdb.Db(),
                           AgregadoAReceber("R.DTPAGTO_CTR + 0 IS NULL AND R.VENCTO_CTR BETWEEN :INI AND :FIM AND R.COD_EMP + 0 = :CODEMP"),
                           {{"INI", pdb::Value::Date(hoje - 125)}, {"FIM", pdb::Value::Date(hoje + 125)}, {"CODEMP", 1},
                            {"HOJE", pdb::Value::Date(hoje)}});
            });
        const double totais = totaisEPiso.first, pisoTotais = totaisEPiso.second;
        AlvoDosTotais(state, totais, primeira, pisoTotais);
        std::string liquidoTela = tela.LblLiquido->Caption();
        const double ms = ui::testing::MelhorDe(vezes, [&] {
            tela.BtnOkClick();
            tela.DBGridAReceber->RowCount();
            tela.TerminaTotais();
        });
        if (tela.DBGridAReceber->RowCount() != total) state.SkipWithError("the grid does not show every instalment");
        platform::sys::Currency liquido;
        const double piso = ui::testing::MelhorDe(vezes, [&] {
            const auto v = servico.BuscaAReceber(tr, solta, filtro);
            liquido = f::SomaAReceber(v, platform::sys::Currency(), hoje).liquido;
        });
        if (liquidoTela != platform::sys::FormatCurr(",#0.00", liquido))
            state.SkipWithError("the screen's totals differ from the whole read's");
        ui::testing::ContaEscala(state, __func__, ms, piso, total);
        ContaTotais(state, totais, piso);
    }
    tr.Commit();
    tela.Close();
}
BENCHMARK(BM_ConsultaContasReceber)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void PreenchePagar(pdb::Database& db, int total) {
    db::RunDemoScripts(db, {"demo/0013_fornecedores_clientes.sql", "demo/0050_financeiro.sql"});
    pdb::Transaction tr(db);
    pdb::TransactionScope s(tr);
    pdb::Query q(db, tr);
    q.SetSQL("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, DTVENCTO_CTP, COD_FOR, NUM_DOC_CTP, "
             "VALOR_CTP, COD_CLASSIFICACAO, DUPLICATA_PENDENTE) VALUES (:C, 1, 1, :E, :V, :F, :D, 100, 1, :P)");
    const double hoje = platform::sys::Date();
    for (int i = 0; i < total; ++i) {
        q.ParamByName("C").SetAsInteger(i + 1);
        q.ParamByName("E").SetAsDate(hoje - 300 + i % 300);
        q.ParamByName("V").SetAsDate(hoje - 270 + i % 300);
        q.ParamByName("F").SetAsInteger(1 + i % 2);
        q.ParamByName("D").SetAsString("NF" + std::to_string(i));
        q.ParamByName("P").SetAsString(i % 9 == 0 ? "S" : "N");
        q.ExecSQL();
    }
    s.Commit();
}

void BM_ConsultaLancamentosPagar(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    PreenchePagar(tdb.Db(), total);
    const double hoje = platform::sys::Date();
    auto* tela = new f::TFrmConsLancPagar(nullptr, tdb.Db(), 1, {}, 1);
    tela->Show();
    Entrega();
    tela->EdtDataIni->SetDate(hoje - 300);
    tela->EdtDataFin->SetDate(hoje);
    f::ConsultaPagarService servico(tdb.Db(), 1, 1);
    f::FiltroConsLancPagar filtro;
    filtro.inicio = hoje - 300;
    filtro.fim = hoje;
    for (auto _ : state) {
        const int vezes = total > 50000 ? 2 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela->BtnOkClick(); Entrega(); });
        const int pagina = tela->DBGrid1->RowsRead();
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            ui::testing::PrimeirasDaConsulta(tdb.Db(),
                                             std::string(f::kSelectContasPagar) +
                                                 " WHERE C.DATA_CTP BETWEEN :DATAINI AND :DATAFIN AND C.COD_EMP = :CODEMP"
                                                 " ORDER BY C.DATA_CTP, C.COD_CPT",
                                             {{"DATAINI", pdb::Value::Date(hoje - 300)}, {"DATAFIN", pdb::Value::Date(hoje)}, {"CODEMP", 1}},
                                             pagina);
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        if (pagina >= total) state.SkipWithError("the first page read the whole period");
        ContaPaginaEDados(state, tdb.Db(), "CONTAS_PAGAR C WHERE C.DATA_CTP BETWEEN :DATAINI AND :DATAFIN ORDER BY C.DATA_CTP, C.COD_CPT, C.SEQUENCIA_CTP",
                     {{"DATAINI", pdb::Value::Date(hoje - 300)}, {"DATAFIN", pdb::Value::Date(hoje)}}, primeira, pagina,
                     [&] { tela->BtnOkClick(); });
        AlvoDaPagina(state);
        const double ms = ui::testing::MelhorDe(vezes, [&] { tela->BtnOkClick(); tela->DBGrid1->RowCount(); });
        if (tela->DBGrid1->RowCount() != total) state.SkipWithError("the grid does not show every payable");
        const double piso = ui::testing::MelhorDe(vezes, [&] { benchmark::DoNotOptimize(servico.Lancamentos(filtro).size()); });
        ui::testing::ContaEscala(state, __func__, ms, piso, total);
    }
    delete tela;
}
BENCHMARK(BM_ConsultaLancamentosPagar)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConsultaPagar(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb;
    PreenchePagar(tdb.Db(), total);
    const double hoje = platform::sys::Date();
    auto* tela = new f::TFrmConsPagar(nullptr, tdb.Db(), 1, {}, 1);
    tela->Show();
    Entrega();
    tela->RDG->SetItemIndex(1);
    tela->EdtDataIni->SetDate(hoje - 270);
    tela->EdtDataFin->SetDate(hoje + 30);
    f::ConsultaPagarService servico(tdb.Db(), 1, 1);
    f::FiltroConsPagar filtro;
    filtro.inicio = hoje - 270;
    filtro.fim = hoje + 30;
    for (auto _ : state) {
        const int vezes = total > 50000 ? 2 : 5;
        const double primeira = ui::testing::MelhorDe(vezes, [&] { tela->BtnOkClick(); Pinta(); });
        const int pagina = tela->DBGrid1->RowsRead();
        const double pisoPrimeira = ui::testing::MelhorDe(vezes, [&] {
            ui::testing::PrimeirasDaConsulta(
                tdb.Db(),
                std::string(f::kSelectContasPagar) +
                    " WHERE C.DTVENCTO_CTP BETWEEN :DATAINI AND :DATAFIN AND C.DTPAGTO_CTP IS NULL AND C.COD_EMP = :CODEMP"
                    " ORDER BY C.DTVENCTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP",
                {{"DATAINI", pdb::Value::Date(hoje - 270)}, {"DATAFIN", pdb::Value::Date(hoje + 30)}, {"CODEMP", 1}}, pagina);
        });
        ui::testing::ContaPrimeira(state, primeira, pisoPrimeira, pagina);
        if (pagina >= total) state.SkipWithError("the first page read the whole period");
        ContaPaginaEDados(state, tdb.Db(),
                     "CONTAS_PAGAR C WHERE C.DTVENCTO_CTP BETWEEN :DATAINI AND :DATAFIN AND C.DTPAGTO_CTP + 0 IS NULL"
                     " ORDER BY C.DTVENCTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP",
                     {{"DATAINI", pdb::Value::Date(hoje - 270)}, {"DATAFIN", pdb::Value::Date(hoje + 30)}}, primeira, pagina,
                     [&] { tela->BtnOkClick(); });
        AlvoDaPagina(state);
        const auto totaisEPiso = MelhoresAlternados(VezesDosTotais(vezes), [&] {
            tela->BtnOkClick();
            Pinta();
            while (tela->SomandoTotal()) Entrega();
        },
            [&] {
                LeAgregado(tdb.Db(),
                           "SELECT SUM(C.VALOR_CTP) FROM CONTAS_PAGAR C JOIN FORNECEDOR F ON F.COD_FOR = C.COD_FOR"
                           " WHERE C.DTVENCTO_CTP BETWEEN :DATAINI AND :DATAFIN AND C.DTPAGTO_CTP IS NULL AND C.COD_EMP = :CODEMP",
                           {{"DATAINI", pdb::Value::Date(hoje - 270)}, {"DATAFIN", pdb::Value::Date(hoje + 30)}, {"CODEMP", 1}});
            });
        const double totais = totaisEPiso.first, pisoTotais = totaisEPiso.second;
        AlvoDosTotais(state, totais, primeira, pisoTotais);
        const std::string totalTela = tela->LTotal->Caption();
        const double ms = ui::testing::MelhorDe(vezes, [&] {
            tela->BtnOkClick();
            tela->DBGrid1->RowCount();
            tela->TerminaTotal();
        });
        if (tela->DBGrid1->RowCount() != total) state.SkipWithError("the grid does not show every payable");
        std::vector<f::ContaPagar> todas;
        const double piso = ui::testing::MelhorDe(vezes, [&] { todas = servico.Contas(filtro); });
        if (totalTela != f::FormataValor(f::TotalConsPagar(todas, false)))
            state.SkipWithError("the screen's total differs from the whole read's");
        ui::testing::ContaEscala(state, __func__, ms, piso, total);
        ContaTotais(state, totais, piso);
    }
    delete tela;
}
BENCHMARK(BM_ConsultaPagar)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Static: removed at exit, after the engine ended.
    static platform::sys::TempFolder home{"mvlistas"};
    ::setenv("MV_HOME", home.Path().c_str(), 1);
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    return platform::ui::testing::MainEscala(argc, argv);
}
