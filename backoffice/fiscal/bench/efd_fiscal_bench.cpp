// The EFD ICMS/IPI file of a month with 30,000 NFC-e of 5 items each, read
// from the embedded engine by TdmEFDFiscal (the rows are made once, outside
// the timing). Target: under 20 s.
#include <backoffice/fiscal/efd_fiscal.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::sys::EncodeDate;

void Sql(platform::db::Database& db, const std::string& s) {
    platform::db::Transaction tr(db);
    platform::db::TransactionScope e(tr);
    platform::db::Query q(db, tr);
    q.SetSQL(s);
    q.ExecSQL();
    e.Commit();
}

// Company 12, five products, and the month's sales made by the engine itself.
void Mes(platform::db::Database& db, int vendas) {
    Sql(db, "UPDATE OR INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, CNPJ_EMP, INSC_EMP, EST_EMP, CODIGO_MUNICIPIO,"
            " PERFIL_EFD, VERSAO_EFD, EMAIL_CONTADOR, NOME_CONTADOR, CPF_CONTADOR) VALUES (12, 'MERCADO DOZE',"
            " '11222333000181', '110042490114', 'SP', '3550308', 'A', 5, 'ana@exemplo.com.br', 'ANA',"
            " '52998224725') MATCHING (COD_EMP)");
    Sql(db, "UPDATE OR INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES"
            " (91, 'DEZOITO', 'I', 18) MATCHING (COD_GRP)");
    Sql(db, "UPDATE OR INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (91, 'UN') MATCHING (CODIGO)");
    for (int p = 1; p <= 5; ++p)
        Sql(db, "UPDATE OR INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ICMS_CF_EST, CST_CF_EST, CFOP_VENDAS_CF_EST,"
                " CODIGO_UNIDADE_SAIDA) VALUES (" +
                    std::to_string(900 + p) + ", 'PRODUTO " + std::to_string(p) + "', 91, '00', 5102, 91)"
                    " MATCHING (COD_PRO)");
    Sql(db, "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; BEGIN WHILE (I < " + std::to_string(vendas) +
                ") DO BEGIN I = I + 1;"
                " INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_INS, TOTAL_VEN, DESCONTO_VEN,"
                " CANCELADA_VEN, OFFLINE, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, CODIFICACAO_FISCAL) VALUES (100000 + ::I,"
                " 12, 1, DATEADD(MOD(::I, 29) DAY TO DATE '2024-02-01'), TIMESTAMP '2024-02-01 10:00:00', 50, 0, 0,"
                " 0, ::I, 1, '352402112223330001816500100' || LPAD(::I, 9, '0') || '10000000', '65');"
                " J = 0; WHILE (J < 5) DO BEGIN J = J + 1;"
                " INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES"
                " (100000 + ::I, ::J, 900 + ::J, 2, 5, 0, 0); END END END");
}

void BM_SpedFiscalMes(benchmark::State& state) {
    const int vendas = static_cast<int>(state.range(0));
    db::testing::TempDatabase tdb(false);
    Mes(tdb.Db(), vendas);
    const fs::path pasta = fs::temp_directory_path() / ("efd_fiscal_bench_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    backoffice::fiscal::TdmEFDFiscal dm;
    std::size_t linhas = 0;
    double ms = 0;
    for (auto _ : state) {
        backoffice::fiscal::ProgressoSped p;
        p.linha = [&linhas](const std::string&, int) { ++linhas; };
        ms = platform::db::testing::Ms(
            [&] { dm.GeraSped(tdb.Db(), 12, EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), p, pasta.string() + "/"); });
    }
    const auto arquivo = pasta / "SPED_Fiscal" / "12SPEDFiscal_01022024.txt";
    state.counters["nfce"] = vendas;
    state.counters["bytes_arquivo"] = static_cast<double>(fs::file_size(arquivo));
    state.counters["linhas_progresso"] = static_cast<double>(linhas);
    fs::remove_all(pasta);
    platform::db::testing::UnderMs(state, ms, 20000);
}
BENCHMARK(BM_SpedFiscalMes)->Arg(30000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

MV_BENCHMARK_MAIN()
