// Two registers selling at once on one server database, each a process of its
// own (the sale state is per process), through the sale screen with stock
// booking on: no item refused, every item booked once.
#include "pos/sale/demo_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace pos {
namespace {

namespace fs = std::filesystem;
using platform::db::testing::FirebirdServer;

// Sells from two register processes on one Firebird server and checks that no item is refused or
// booked wrongly. The second test prepares the database, copies it to the server and forks two
// children, which run this same test binary again with a filter for the first test and take their
// settings from the environment. Each child waits for a common start file, sells, and leaves its
// result in its own folder. The parent waits for both and compares the results, row counts and
// stock with the figures that follow from kVendas and kCodigos.
constexpr int kVendas = 120;
// The first code is there twice, so each sale takes two units of that product; the stock check at
// the end counts on it.
const char* const kCodigos[] = {"7896006711117", "7896065880014", "7896006711117"};

std::string Env(const char* nome) {
    // getenv gives null for an unset variable, which must not reach the std::string constructor;
    // it becomes an empty string instead.
    const char* v = std::getenv(nome);
    return v ? v : "";
}

std::string Ler(const fs::path& arquivo) {
    // A file that cannot be opened reads as empty, so the failure messages below can join logs
    // that may not exist.
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One register: started by the test below as a child process with its settings in the environment.
TEST(DoisCaixas, UmCaixa) {
    // In an ordinary run of the test binary the folder is not set and this test skips itself.
    const std::string pasta = Env("MV_TESTE_CAIXA_PASTA");
    if (pasta.empty()) GTEST_SKIP() << "run by DoisCaixas.VendemAoMesmoTempoSemItemRecusado";
    const int caixa = std::stoi(Env("MV_TESTE_CAIXA"));
    // The temporary stream closes at the end of the statement, so the settings are on disk before
    // CarregaConfiguracao reads them.
    std::ofstream(pasta + "PafEcf.ini") << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=" << caixa << "\n";
    TDM dm;
    dm.Pasta = pasta;
    dm.config = CarregaConfiguracao(pasta);
    dm.config.PastaPAF = pasta + "paf/";
    int recusados = 0;
    std::ofstream avisos(pasta + "avisos.txt");
    dm.Aviso = [&](const std::string& t, const std::string&, const std::string&) {
        // A refusal is recognised by the exact title of its notice. If that text changes, this
        // count stays at 0 and only the parent's row counts show a lost item.
        if (t == "Erro ao gravar o produto na venda") ++recusados;
        avisos << t << "\n";
    };
    platform::db::ConnectionSettings s;
    s.database = Env("MV_TESTE_BANCO");
    s.user = Env("MV_TESTE_USUARIO");
    s.password = Env("MV_TESTE_SENHA");
    dm.Conecta(s);
    dm.sessao.CodEmp = 1;
    dm.sessao.CodCaixa = caixa;
    dm.sessao.CodUsu = 1;
    dm.sessao.NomeUsu = "ADM";
    dm.sessao.ModeloECF = 99;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal(dm, ecf, nfce);
    TVendasCaixa tela(dm, ecf, fiscal);
    tela.Mensagem = [&](const std::string& m) { avisos << m << "\n"; };
    // No operator sits at a child process, so the callbacks answer at once; this one leaves
    // quantity and price as they came.
    tela.QuantidadePreco = [](TVendasCaixa::TipoPQ, Currency&, Currency&) { return true; };
    tela.LiberaVenda = [](int) { return false; };
    tela.Inicia();
    while (!fs::exists(pasta + "../vai")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < kVendas; ++i) {
        for (const char* codigo : kCodigos) tela.EntraCodigo(codigo);
        tela.LimpaNovaVenda("");
    }
    // Written after the last sale, so a child that stops earlier leaves no result and the parent
    // notices.
    std::ofstream(pasta + "resultado.txt") << recusados;
}

TEST(DoisCaixas, VendemAoMesmoTempoSemItemRecusado) {
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    platform::sys::TempFolder pasta{"pos-dois-caixas"};
    db::testing::TempDatabase tdb;
    {
        // This connection lives only inside the block, so it is closed before the database file is
        // copied to the server.
        platform::db::Database base(tdb.Settings());
        base.Open();
        GravaDadosDemoVenda(base);
        platform::db::TransactionScope scope(base.DefaultTransaction());
        platform::db::Query q(base);
        // Both registers book the same stock rows.
        q.SetSQL("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S'");
        q.ExecSQL();
        // Register 2: a copy of register 1.
        q.SetSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CAIXA' "
                 "ORDER BY RDB$FIELD_POSITION");
        q.Open();
        // Two parallel lists are built from the table's own columns, equal except that COD_CAI
        // becomes the literal 2. Columns COD_CAI, COD_EMP would give SELECT 2, COD_EMP, so a
        // column added to CAIXA is copied too.
        std::string colunas, valores;
        for (; !q.Eof(); q.Next()) {
            const std::string c = q.Fields(0).AsString();
            colunas += (colunas.empty() ? "" : ", ") + c;
            valores += (valores.empty() ? "" : ", ") + (c == "COD_CAI" ? std::string("2") : c);
        }
        q.Close();
        q.SetSQL("INSERT INTO CAIXA (" + colunas + ") SELECT " + valores + " FROM CAIXA WHERE COD_CAI = 1");
        q.ExecSQL();
        q.SetSQL("INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF) "
                 "SELECT 2, COD_EMP, COD_GRP, INDICE_ECF FROM INDICE_ECF WHERE COD_CAI = 1");
        q.ExecSQL();
        scope.Commit();
    }
    FirebirdServer server(pasta.Path() + "servidor");
    const fs::path arquivo = server.DataDir() / "CAIXAS.FDB";
    fs::copy_file(tdb.Path(), arquivo);
    platform::db::ConnectionSettings s;
    s.database = server.DatabaseName("CAIXAS.FDB");
    s.user = server.User();
    s.password = server.Password();
    platform::db::Database base(s);
    base.Open();
    auto um = [&](const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{base.DefaultTransaction()}, sql);
    };
    const std::string estoque =
        "SELECT CAST(SUM(E.ESTOQUE) AS NUMERIC(18,3)) FROM ESTOQUE E JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO "
        "WHERE P.CODIGO_BARRA_PRO = '7896006711117'";
    // SUM over no rows is null; the COALESCE around the subquery turns that into 0 when the
    // product has no stock row yet.
    const double antes = std::atof(um("SELECT COALESCE((" + estoque + "), 0) FROM RDB$DATABASE").c_str());

    std::vector<pid_t> filhos;
    for (int caixa : {1, 2}) {
        const std::string p = pasta.Path() + "caixa" + std::to_string(caixa) + "/";
        fs::create_directories(p);
        // The child only sets its own environment and calls exec, so it never uses the parent's
        // database connection. If exec fails, _exit ends it with 127 without running destructors
        // that would act on the parent's folder and server.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("MV_TESTE_CAIXA_PASTA", p.c_str(), 1);
            ::setenv("MV_TESTE_CAIXA", std::to_string(caixa).c_str(), 1);
            ::setenv("MV_TESTE_BANCO", s.database.c_str(), 1);
            ::setenv("MV_TESTE_USUARIO", s.user.c_str(), 1);
            ::setenv("MV_TESTE_SENHA", s.password.c_str(), 1);
            ::execl("/proc/self/exe", "pos_sale_tests", "--gtest_filter=DoisCaixas.UmCaixa", nullptr);
            ::_exit(127);
        }
        filhos.push_back(pid);
    }
    // Created once both children have been started. From caixa1/ and caixa2/ the path ../vai leads
    // to this one file, so neither sells before the other exists.
    std::ofstream(pasta.Path() + "vai") << "";
    for (pid_t pid : filhos) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (int caixa : {1, 2}) {
        const fs::path r = pasta.Path() + "caixa" + std::to_string(caixa) + "/resultado.txt";
        // Exit status 0 is not enough, since a skipped test also ends with 0; the result file
        // proves that the sales loop ran to its end.
        ASSERT_TRUE(fs::exists(r)) << r;
        EXPECT_EQ(Ler(r), "0") << "items refused at register " << caixa << "\n" << Ler(r.parent_path() / "avisos.txt") << Ler(r.parent_path() / "logPDV.txt");
        EXPECT_EQ(um("SELECT COUNT(*) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN WHERE V.COD_CAI = " +
                     std::to_string(caixa)),
                  std::to_string(kVendas * 3));
        EXPECT_EQ(um("SELECT COUNT(*) FROM VENDAS WHERE COD_CAI = " + std::to_string(caixa)), std::to_string(kVendas))
            << "register " << caixa << ": " << um("SELECT LIST(COD_CAI || ':' || COD_EMP) FROM VENDAS");
    }
    // Each item booked once: two of the product per sale at each register.
    const double depois = std::atof(um("SELECT COALESCE((" + estoque + "), 0) FROM RDB$DATABASE").c_str());
    // 2 units x 2 registers x 120 sales = 480. An update lost between the registers would make the
    // difference smaller, a double booking larger.
    EXPECT_DOUBLE_EQ(antes - depois, 2.0 * 2 * kVendas);
}

}  // namespace
}  // namespace pos
