// A 200-item invoice saved through the invoice form's service on the
// embedded engine: header, items with their taxes, totals and fiscal book in
// one transaction (new invoice, then the same invoice saved again).
#include <nfeprogram/nota_fiscal.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <chrono>

namespace {

using namespace nfeprogram;
using platform::sys::Currency;

// Every line is the same product; the moduli of k vary the rest. ICMS alternates 12 and 18, each
// third line has a 20 reduction, each fourth uses CFOP 5405 and each seventh has substitution, so
// the items do not all share one tax treatment.
NotaFiscalDigitada Nota200() {
    NotaFiscalDigitada n;
    auto& c = n.cabecalho;
    c.codCliFor = 2;
    c.contribuinte = true;
    c.codTpv = 1;
    c.codTra = 1;
    c.modelo = "55";
    c.serie = "1";
    c.emissao = c.saida = platform::sys::EncodeDate(2026, 3, 2);
    c.frete = Currency(25);
    for (int k = 0; k < 200; ++k) {
        ItemNotaFiscal i;
        i.codPro = 2701;
        i.quant = Currency(1 + k % 5);
        i.unit = Currency::FromString("12.345");
        i.aliqIcms = Currency(k % 2 ? 18 : 12);
        i.reducao = Currency(k % 3 ? 0 : 20);
        i.cfop = k % 4 ? "5102" : "5405";
        i.codGrp = 1;
        i.cst = "000";
        i.unidade = "UN";
        i.aliqPis = Currency::FromString("1.65");
        i.aliqCofins = Currency::FromString("7.60");
        i.st = k % 7 == 0;
        i.vrAgregado = Currency(40);
        // A discounted line has k % 5 == 0, hence quantity 1 and a gross of 12.345: the discount
        // of 1 stays below it, as RecalculaLinha throws on a discount above the line's total.
        i.desconto = k % 5 ? Currency() : Currency(1);
        RecalculaLinha(i, ModoLinha::Valor);
        n.itens.push_back(i);
    }
    return n;
}

void GravaNota200Itens(benchmark::State& state) {
    // Grants every access request while the benchmark runs; the empty function at the end takes
    // the grant away again.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    db::testing::TempDatabase tdb;
    ::db::RunDemoScripts(tdb.Db(), {"demo/0010_cfop.sql", "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql"});
    {
        platform::db::Transaction t(tdb.Db());
        platform::db::TransactionScope s(t);
        platform::db::Query q(tdb.Db(), t);
        q.SetSQL("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S' WHERE COD_EMP = 1");
        q.ExecSQL();
        s.Commit();
    }
    NotaFiscalService svc(tdb.Db(), 1);
    // Argument 0 times a new invoice on each pass, argument 1 the saving of one already stored by
    // the untimed Grava below.
    const bool regrava = state.range(0) == 1;
    NotaFiscalDigitada salva = Nota200();
    if (regrava) svc.Grava(salva);
    for (auto _ : state) {
        // Built or copied before the clock starts, so only Grava is timed and nothing it changes
        // in n reaches the next pass.
        NotaFiscalDigitada n = regrava ? salva : Nota200();
        const auto t0 = std::chrono::steady_clock::now();
        svc.Grava(n);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    common::DefineVerificaAcesso({});
}
// UseManualTime makes the report use the value given to SetIterationTime.
BENCHMARK(GravaNota200Itens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace

MV_BENCHMARK_MAIN()
