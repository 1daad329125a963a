// Load of 1, 2, 5 and 10 registers selling at once on one server, each a
// process of its own through the sale screen and checkout (NFC-e against a
// tax-service simulator of its own when the schema package is there), each
// register its own NFC-e series, with the back office's month sales report
// run over and over beside them. Per count of registers: sales per second,
// the slowest sale, messages shown to cashiers, sales lost or doubled,
// numbering gaps or duplicates per series, the stock against what was sold,
// and the back office's report runs, and where the server's time goes: the
// statements found running in the monitoring tables, sampled every 50 ms
// (the share of samples each statement was in). Run by hand; the machine's
// other work moves the figures:
//   scenario_caixas_carga_bench [--caixas=1,2,5,10] [--vendas=60] [--amostras=8]
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/tests/caixa_processo.h"
#include "pos/sale/demo_venda.h"
#include "pos/tests/segunda_empresa.h"

#include <backoffice/sales/rel_vendas.h>
#include <db/testing/temp_database.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::db::testing::FirebirdServer;

std::string Um(platform::db::Database& db, const std::string& sql) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    q.SetSQL(sql);
    q.Open();
    const std::string r = q.Eof() || q.Fields(0).IsNull() ? "" : q.Fields(0).AsString();
    q.Close();
    scope.Commit();
    return r;
}

long Numero(platform::db::Database& db, const std::string& sql) { return std::atol(Um(db, sql).c_str()); }

// Registers 2..n of company 1 as copies of register 1, each its own NFC-e series: a named
// exception to driving the programs, as the demo station ships one register and the load
// needs n (the back office's register screen would only type the same rows n times).
void GravaCaixas(platform::db::Database& db, int n, bool nfce) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Transaction& t = db.DefaultTransaction();
    platform::db::Query q(db);
    for (const std::string& sql : {std::string("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S'"),
                                   std::string("UPDATE CAIXA SET NFCE_SERIE = 1, TP_EMISSAO = ") + (nfce ? "1" : "2")}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    for (int c = 2; c <= n; ++c) {
        const std::string cx = std::to_string(c);
        for (const char* tabela : {"CAIXA", "INDICE_ECF", "INDICE_FORMA_PAGAMENTO"}) {
            const std::string coluna = std::strcmp(tabela, "INDICE_FORMA_PAGAMENTO") == 0 ? "COD_CAIXA" : "COD_CAI";
            pos::testing::CopiaLinhasDaEmpresa(t, tabela, 1, 1, {{coluna, cx}, {"NFCE_SERIE", cx}}, coluna + " = 1");
        }
    }
    scope.Commit();
}

// The running statements of the other attachments, counted by their text's
// first words, every 50 ms until `fim`.
struct Amostras {
    std::map<std::string, long> porInstrucao;
    long amostras = 0;
};
void Amostra(const platform::db::ConnectionSettings& s, const std::atomic<bool>& fim, Amostras& a) {
    platform::db::Database mon(s);
    mon.Open();
    while (!fim) {
        {
            platform::db::TransactionScope scope(mon.DefaultTransaction());
            platform::db::Query q(mon);
            q.SetSQL("SELECT CAST(SUBSTRING(S.MON$SQL_TEXT FROM 1 FOR 90) AS VARCHAR(90)) FROM MON$STATEMENTS S"
                     " WHERE S.MON$STATE <> 0 AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
            q.Open();
            for (; !q.Eof(); q.Next()) {
                std::string t = q.Fields(0).IsNull() ? "(no text)" : q.Fields(0).AsString();
                std::replace(t.begin(), t.end(), '\n', ' ');
                ++a.porInstrucao[t];
            }
            q.Close();
            scope.Commit();
        }
        ++a.amostras;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

struct Figuras {
    int caixas = 0;
    long vendas = 0, esperadas = 0, mensagens = 0, naoFechadas = 0, duplicadas = 0, lacunas = 0, relatorios = 0;
    double segundos = 0, maisLenta = 0;
    bool estoqueCerto = false;
    Amostras amostras;
};

Figuras Rodada(const char* programa, int caixas, int vendas, const std::string& schemas) {
    Figuras f;
    f.caixas = caixas;
    f.esperadas = static_cast<long>(caixas) * vendas;
    platform::sys::TempFolder pasta{"caixas-carga"};
    db::testing::TempDatabase tdb;
    pos::GravaDadosDemoVenda(tdb.Db());
    pos::checkout::GravaDadosDemoFechamento(tdb.Db());
    GravaCaixas(tdb.Db(), caixas, !schemas.empty());
    FirebirdServer server(pasta.Path() + "servidor");
    const platform::db::ConnectionSettings s = pos::checkout::testing::NoServidor(tdb, server, "CARGA.FDB");
    platform::db::Database base(s);
    base.Open();
    const std::string estoque = "SELECT CAST(SUM(ESTOQUE) * 1000 AS BIGINT) FROM ESTOQUE WHERE COD_EMP = 1 AND COD_PRO = ";
    const long antes2701 = Numero(base, estoque + "2701"), antes2704 = Numero(base, estoque + "2704");

    std::vector<pid_t> filhos;
    for (int c = 1; c <= caixas; ++c) {
        const std::string p = pasta.Path() + "caixa" + std::to_string(c) + "/";
        fs::create_directories(p);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            std::exit(1);
        }
        if (pid == 0) {
            pos::checkout::testing::PassaAoFilho(p, 1, c, s, schemas, vendas);
            ::execl(programa, programa, "--caixa-filho", nullptr);
            ::_exit(127);
        }
        filhos.push_back(pid);
    }
    // Each child has its screen open before the clock starts.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::atomic<bool> fim{false};
    // The back office beside the registers: the month's sales report, again and again.
    std::thread retaguarda([&] {
        platform::db::Database bo(s);
        bo.Open();
        backoffice::sales::OpcoesRelVendas o;
        o.fim = platform::sys::Date();
        o.inicio = o.fim - 30;
        o.codEmp = 1;
        while (!fim) {
            const auto rel = backoffice::sales::MontaRelVendas(o);
            platform::db::TransactionScope scope(bo.DefaultTransaction());
            for (const auto* c : {&rel.vendas, &rel.formas}) {
                platform::db::Query q(bo);
                c->Aplica(q);
                q.Open();
                while (!q.Eof()) q.Next();
                q.Close();
            }
            scope.Commit();
            ++f.relatorios;
        }
    });
    std::thread amostrador([&] { Amostra(s, fim, f.amostras); });
    const auto t0 = std::chrono::steady_clock::now();
    std::ofstream(pasta.Path() + "vai") << "";
    for (pid_t pid : filhos) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "register process ended %d\n", status);
    }
    f.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    fim = true;
    retaguarda.join();
    amostrador.join();
    for (int c = 1; c <= caixas; ++c) {
        const fs::path r = pasta.Path() + "caixa" + std::to_string(c) + "/resultado.txt";
        std::ifstream in(r);
        long m = 0, n = 0;
        double lenta = 0;
        in >> m >> n >> lenta;
        f.mensagens += m;
        f.naoFechadas += n;
        if (lenta > f.maisLenta) f.maisLenta = lenta;
        if (m > 0) {
            std::ifstream a(r.parent_path() / "avisos.txt");
            std::fprintf(stderr, "register %d: %s\n", c,
                         std::string(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>()).c_str());
        }
    }
    f.vendas = Numero(base, "SELECT COUNT(*) FROM VENDAS WHERE TOTAL_VEN > 0 AND COALESCE(CANCELADA_VEN, 0) = 0");
    if (!schemas.empty()) {
        f.duplicadas = Numero(base, "SELECT COUNT(*) - COUNT(DISTINCT COD_CAI || '/' || NFCE_SERIE || '/' || NFCE_NUM) "
                                    "FROM VENDAS WHERE NFCE_NUM > 0") +
                       Numero(base, "SELECT COUNT(CHAVE_NFCE) - COUNT(DISTINCT CHAVE_NFCE) FROM VENDAS");
        f.lacunas = Numero(base, "SELECT COALESCE(SUM(N), 0) FROM (SELECT MAX(NFCE_NUM) - MIN(NFCE_NUM) + 1 - "
                                 "COUNT(DISTINCT NFCE_NUM) N FROM VENDAS WHERE NFCE_NUM > 0 GROUP BY COD_CAI, NFCE_SERIE)");
    }
    const long vendidas = f.vendas;
    f.estoqueCerto = antes2701 - Numero(base, estoque + "2701") == 2000 * vendidas &&
                     antes2704 - Numero(base, estoque + "2704") == 1000 * vendidas;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--caixa-filho") == 0) {
        pos::checkout::testing::VendeNoCaixaDoAmbiente();
        return 0;
    }
    if (!FirebirdServer::Available()) {
        std::fprintf(stderr, "Firebird server binary (/usr/sbin/firebird) not installed\n");
        return 1;
    }
    std::vector<int> contagens = {1, 2, 5, 10};
    int vendas = 60;
    std::size_t mostradas = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--vendas=", 0) == 0) vendas = std::atoi(a.c_str() + 9);
        if (a.rfind("--amostras=", 0) == 0) mostradas = static_cast<std::size_t>(std::atoi(a.c_str() + 11));
        if (a.rfind("--caixas=", 0) == 0) {
            contagens.clear();
            std::stringstream lista(a.substr(9));
            for (std::string n; std::getline(lista, n, ',');) contagens.push_back(std::atoi(n.c_str()));
        }
    }
    const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
    std::printf("%d sales per register, %s\n", vendas,
                schemas.empty() ? "mirror sales (no NF-e schema package under $MV_SHARED_DATA)" : "NFC-e");
    std::printf("%7s %9s %12s %10s %9s %10s %11s %8s %7s %6s %10s\n", "tills", "sales/s", "slowest ms", "messages",
                "unclosed", "lost", "duplicates", "gaps", "stock", "s", "BO runs");
    for (int n : contagens) {
        std::fflush(stdout);  // nothing buffered for a forked process to write again
        const Figuras f = Rodada(argv[0], n, vendas, schemas);
        std::printf("%7d %9.1f %12.0f %10ld %9ld %10ld %11ld %8ld %7s %6.1f %10ld\n", f.caixas, f.vendas / f.segundos,
                    f.maisLenta * 1000, f.mensagens, f.naoFechadas, f.esperadas - f.vendas, f.duplicadas, f.lacunas,
                    f.estoqueCerto ? "right" : "WRONG", f.segundos, f.relatorios);
        std::vector<std::pair<long, std::string>> top;
        for (const auto& [texto, n] : f.amostras.porInstrucao) top.emplace_back(n, texto);
        std::sort(top.rbegin(), top.rend());
        for (std::size_t i = 0; i < top.size() && i < mostradas; ++i)
            std::printf("          %5.1f%% running  %s\n",
                        100.0 * static_cast<double>(top[i].first) / static_cast<double>(std::max(1L, f.amostras.amostras)),
                        top[i].second.c_str());
        std::fflush(stdout);
    }
    return 0;
}
