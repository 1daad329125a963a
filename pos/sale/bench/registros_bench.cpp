// A sale of 200 items recorded through RegistraItemFiscal on a station
// without a fiscal printer, on the embedded engine (one unit of work per
// item, as the sale screen records them), with the database's forced writes
// (a flush at every commit) and with asynchronous writes. Each item books
// the stock of its product and of the product's component.
#include "pos/sale/demo_venda.h"
#include "pos/sale/fiscal.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <cstdlib>
#include <fstream>

namespace {

using platform::sys::Currency;

void VendaDe200Itens(benchmark::State& state) {
    db::testing::TempDatabase tdb;
    platform::sys::TempFolder pasta{"pos-bench"};
    std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
    // Argument 1: the database's writes asynchronous (no flush at each commit).
    if (state.range(0) == 1 &&
        std::system(("gfix -write async '" + tdb.Settings().database + "' 2>/dev/null").c_str()) != 0) {
        state.SkipWithError("gfix not available");
        return;
    }
    pos::TDM dm;
    dm.Pasta = pasta.Path();
    dm.config = pos::CarregaConfiguracao(pasta.Path());
    dm.Conecta(tdb.Settings());
    dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
    dm.Aviso = [](const std::string&, const std::string&, const std::string&) {};
    pos::GravaDadosDemoVenda(tdb.Db());
    // Every item books its stock: the product and one component.
    {
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query s(tdb.Db());
        for (const char* sql : {"UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO IN (2701, 2702)",
                                "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)"}) {
            s.SetSQL(sql);
            s.ExecSQL();
        }
        scope.Commit();
    }
    devices::ecf::TOrviECF componente;
    pos::TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    pos::TProcedimentosFiscais f{dm, ecf, nfce};
    const Currency q = Currency::FromString("1,5"), v = Currency::FromString("27,90");
    for (auto _ : state) {
        const int venda = f.AbreVendaFiscal(0, 0, 0, 1, 1, 1, 0);
        for (int i = 1; i <= 200; ++i)
            if (!f.RegistraItemFiscal(venda, 2701, i, 1, 0, 0, q, v, Currency::FromString("5"), "%", false))
                state.SkipWithError("item not recorded");
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(VendaDe200Itens)->Arg(0)->Arg(1)->ArgName("escrita_assincrona")->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
MV_BENCHMARK_MAIN()
