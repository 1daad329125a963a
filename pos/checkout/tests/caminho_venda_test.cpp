// The sale path on a database of two companies, each with its register 1:
// what one register finds by its number is its own company's, and every
// statement of a sale and its closing is keyed by the company and read
// through an index (the engine's plan of each, as prepared).
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/tests/caixa_processo.h"
#include "pos/checkout/fechamento.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/sale/tests/venda_fixture.h"
#include "pos/tests/segunda_empresa.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/lookup.h>
#include <platform/db/counters.h>
#include <platform/db/testing/firebird_server.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace pos::checkout {
namespace {

std::string Maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

class DuasEmpresas : public pos::testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        GravaDadosDemoFechamento(tdb.Db());
        pos::testing::GravaSegundaEmpresa(tdb.Db());
        Sql({"UPDATE CAIXA SET TP_EMISSAO = 2", "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S'"});
    }
    // The sale screen of `empresa`'s register 1, as its program opens it.
    void AbreNaEmpresa(int empresa) {
        tela.reset();
        Venda() = EstadoVenda{};
        dm.sessao.CodEmp = empresa;
        Abre();
    }
    TFimConfirmacao Fecha() {
        TFechaVenda c(dm, ecf, *fiscal);
        c.LimpaNovaVenda = [this](const std::string& nro) { tela->LimpaNovaVenda(nro); };
        c.Cria();
        c.Mostra();
        return c.BtnOkClick();
    }
    std::string Estoque(int empresa) {
        return Um("SELECT LIST(COD_PRO || '=' || ESTOQUE, ' ') FROM (SELECT COD_PRO, CAST(SUM(ESTOQUE) AS "
                  "NUMERIC(18,3)) ESTOQUE FROM ESTOQUE WHERE COD_EMP = " +
                  std::to_string(empresa) + " GROUP BY COD_PRO ORDER BY COD_PRO)");
    }
};

// Company 1's register 1 leaves a sale of two items open; company 2's register 1 opens its
// screen, sells an item and closes: its sale is its own, and company 1's comes back untouched.
TEST_F(DuasEmpresas, ORegistradorUmDeOutraEmpresaNaoTomaAVendaAberta) {
    AbreNaEmpresa(1);
    for (const char* codigo : {"7896006711117", "7896065880014"}) tela->EntraCodigo(codigo);
    const int aberta = Venda().CodVenda;
    ASSERT_GT(aberta, 0) << Avisos();
    const std::string estoque1 = Estoque(1), estoque2 = Estoque(2);

    AbreNaEmpresa(2);
    EXPECT_EQ(Venda().CodVenda, 0) << "company 2's register took sale " << aberta;
    EXPECT_EQ(tela->MemoItens.size(), 0u);
    tela->EntraCodigo("7896006711117");
    const int segunda = Venda().CodVenda;
    EXPECT_NE(segunda, aberta);
    ASSERT_EQ(Fecha(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Um("SELECT LIST(COD_VEN || ':' || COD_EMP || ':' || COD_CAI, ' ') FROM (SELECT COD_VEN, COD_EMP, COD_CAI "
                 "FROM VENDAS ORDER BY COD_VEN)"),
              std::to_string(aberta) + ":1:1 " + std::to_string(segunda) + ":2:1");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN WHERE I.COD_EMP <> V.COD_EMP"),
              "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(aberta)), "2");
    // The item came out of company 2's stock only.
    EXPECT_EQ(Estoque(1), estoque1);
    EXPECT_NE(Estoque(2), estoque2);

    AbreNaEmpresa(1);
    EXPECT_EQ(Venda().CodVenda, aberta);
    EXPECT_EQ(Venda().TotalVenda, C("29,90")) << Avisos();
}

// What the path prepared, each statement once: its text and the engine's plan.
struct Instrucao {
    std::string sql, plano;
};

class CaminhoVenda : public DuasEmpresas {
protected:
    void SetUp() override {
        DuasEmpresas::SetUp();
        schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (!schemas.empty()) {
            // With the NFC-e when the schema package is there, its numbering and records included.
            Sql({"UPDATE CAIXA SET TP_EMISSAO = 1 WHERE COD_EMP = 1"});
            fuso = fiscal::dfe::FusoHorarioConfigurado();
            sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
            testing::EmiteNoSimulador(dm, *fiscal, nfce, pasta.Path(), schemas, *sim);
        }
        LeTabelas();
        // A sale left open at company 2's register 1, then company 1's register 1 through its day:
        // a sale open at the screen's start, taken back, items, a cancelled item, closings.
        AbreNaEmpresa(2);
        tela->EntraCodigo("7896065880014");
        AbreNaEmpresa(1);
        tela->EntraCodigo("7896006711117");
        platform::db::SetPrepareObserver(
            [this](const std::string& sql, const std::string& plano) { instrucoes.push_back({sql, plano}); });
        AbreNaEmpresa(1);
        for (int venda = 0; venda < 2; ++venda) {
            for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
            if (venda == 1) cancelado = tela->CancelaItem("2", [] { return TAuthUser{true, "ADM", 1}; });
            fim.push_back(Fecha());
        }
        platform::db::SetPrepareObserver(nullptr);
    }
    void TearDown() override {
        platform::db::SetPrepareObserver(nullptr);
        if (!schemas.empty()) fiscal::dfe::ConfigurarFusoHorario(fuso);
        DuasEmpresas::TearDown();
    }
    // The tables with a company column, and the primary key of each table.
    void LeTabelas() {
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        q.SetSQL("SELECT TRIM(F.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON "
                 "R.RDB$RELATION_NAME = F.RDB$RELATION_NAME WHERE F.RDB$FIELD_NAME = 'COD_EMP' AND "
                 "COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL");
        for (q.Open(); !q.Eof(); q.Next()) daEmpresa.insert(q.Fields(0).AsString());
        q.Close();
        q.SetSQL("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                 "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_TYPE = "
                 "'PRIMARY KEY'");
        for (q.Open(); !q.Eof(); q.Next()) chave[q.Fields(0).AsString()].push_back(q.Fields(1).AsString());
        q.Close();
        scope.Commit();
    }
    // The tables a statement names, by the name or alias its plan uses.
    std::map<std::string, std::string> Tabelas(const std::string& sql) const {
        static const std::set<std::string> palavras = {"WHERE", "INNER", "LEFT", "RIGHT", "JOIN", "ON", "ORDER",
                                                       "GROUP", "UNION", "ROWS", "PLAN", "VALUES", "SET", "AS",
                                                       "FULL", "OUTER", "CROSS", "HAVING", "FOR", "WITH", "MATCHING"};
        static const std::regex nome(R"(\b(?:FROM|JOIN|UPDATE|INTO)\s+([A-Z_][A-Z0-9_$]*)(?:\s+(?:AS\s+)?([A-Z_][A-Z0-9_$]*))?)");
        std::map<std::string, std::string> r;
        const std::string s = Maiusculas(sql);
        for (auto it = std::sregex_iterator(s.begin(), s.end(), nome); it != std::sregex_iterator(); ++it) {
            const std::string tabela = (*it)[1];
            const std::string alias = (*it)[2].matched && !palavras.count((*it)[2]) ? std::string((*it)[2]) : tabela;
            r[alias] = tabela;
        }
        return r;
    }
    static bool Compara(const std::string& sql, const std::string& coluna) {
        return std::regex_search(Maiusculas(sql), std::regex("\\b" + coluna + R"(\s*=\s*(\?|:))"));
    }

    std::string schemas;
    fiscal::dfe::TTimeZoneConf fuso{};
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
    std::vector<Instrucao> instrucoes;
    std::vector<TFimConfirmacao> fim;
    bool cancelado = false;
    std::set<std::string> daEmpresa;
    std::map<std::string, std::vector<std::string>> chave;
};

// Every statement on a table of a company's rows names the company, or reaches the rows by a
// key no two companies share (a sale's code, a row's own primary key).
TEST_F(CaminhoVenda, CadaInstrucaoDeTabelaDaEmpresaPelaEmpresa) {
    ASSERT_EQ(fim, (std::vector<TFimConfirmacao>{TFimConfirmacao::Fechada, TFimConfirmacao::Fechada})) << Avisos();
    ASSERT_TRUE(cancelado) << Avisos();
    ASSERT_GT(instrucoes.size(), 20u);
    // Rows every company shares though the table has a company column: the register of the
    // shop's products and people, the log. Each with why.
    static const std::map<std::string, const char*> comuns = {
        {"PRODUTO", "products are the shop's, not a company's"},
        {"CLIENTE", "customers are shared by the companies"},
        {"LOGS", "the log is written, never read, by the path"},
    };
    std::string foraDaEmpresa;
    for (const Instrucao& i : instrucoes) {
        const std::string s = Maiusculas(i.sql);
        if (s.find("COD_EMP") != std::string::npos || s.find("CODEMP") != std::string::npos) continue;
        for (const auto& [alias, tabela] : Tabelas(i.sql)) {
            if (!daEmpresa.count(tabela) || comuns.count(tabela)) continue;
            bool porChave = false;
            for (const char* codigo : {"COD_VEN", "COD_VENDA"}) porChave = porChave || Compara(i.sql, codigo);
            if (auto k = chave.find(tabela); k != chave.end())
                porChave = porChave || std::all_of(k->second.begin(), k->second.end(),
                                                   [&](const std::string& c) { return Compara(i.sql, c); });
            if (!porChave) foraDaEmpresa += tabela + ": " + i.sql + "\n";
        }
    }
    EXPECT_EQ(foraDaEmpresa, "") << "statements that read or write across companies";
}

// No statement of the path reads the whole of a table that grows with the sales.
TEST_F(CaminhoVenda, NenhumaInstrucaoLeInteiraUmaTabelaQueCresceComAsVendas) {
    ASSERT_EQ(fim, (std::vector<TFimConfirmacao>{TFimConfirmacao::Fechada, TFimConfirmacao::Fechada})) << Avisos();
    // What a sale writes grows with every sale: its tables, and those the path inserts into.
    std::set<std::string> crescem = {"VENDAS", "ITENS_VENDA", "VENDAS_FORMAS_PAGAMENTO", "CONTAS_RECEBER", "CHEQUE",
                                     "CONTAS_RECEBER_ADM_CARTAO", "ABRE_FECHA_CAIXA", "MEIOS_PAGAMENTOS_ECF"};
    static const std::regex insere(R"(^\s*(?:INSERT|UPDATE OR INSERT)\s+INTO\s+([A-Z_][A-Z0-9_$]*))");
    for (const Instrucao& i : instrucoes) {
        std::smatch m;
        const std::string s = Maiusculas(i.sql);
        if (std::regex_search(s, m, insere)) crescem.insert(m[1]);
    }
    static const std::regex natural(R"(([A-Z_][A-Z0-9_$]*) NATURAL)");
    std::string inteiras;
    for (const Instrucao& i : instrucoes) {
        const auto tabelas = Tabelas(i.sql);
        const std::string plano = Maiusculas(i.plano);
        for (auto it = std::sregex_iterator(plano.begin(), plano.end(), natural); it != std::sregex_iterator(); ++it) {
            const auto t = tabelas.find((*it)[1]);
            const std::string tabela = t == tabelas.end() ? std::string((*it)[1]) : t->second;
            if (crescem.count(tabela)) inteiras += tabela + ": " + i.sql + "\n  " + i.plano + "\n";
        }
    }
    EXPECT_EQ(inteiras, "") << "statements that read a growing table whole";
}

// Two companies' registers 1 selling at once on one server, each a process of its own (the
// sale state is per process) through the sale screen and checkout, with the NFC-e when the
// schema package is there.
constexpr int kVendasAoMesmoTempo = 40;

std::string LeArquivo(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One register: started by the test below as a child process with its settings in the environment.
TEST(DuasEmpresasAoMesmoTempo, UmCaixa) {
    if (testing::Ambiente("MV_TESTE_CAIXA_PASTA").empty())
        GTEST_SKIP() << "run by DuasEmpresasAoMesmoTempo.CadaUmaSoComOQueESeu";
    testing::VendeNoCaixaDoAmbiente();
}

TEST(DuasEmpresasAoMesmoTempo, CadaUmaSoComOQueESeu) {
    using platform::db::testing::FirebirdServer;
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    namespace fs = std::filesystem;
    const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
    platform::sys::TempFolder pasta{"pos-duas-empresas"};
    db::testing::TempDatabase tdb;
    {
        platform::db::Database& base = tdb.Db();
        GravaDadosDemoVenda(base);
        GravaDadosDemoFechamento(base);
        pos::testing::GravaSegundaEmpresa(base);
        testing::CaixasComEstoqueENFCe(base, !schemas.empty());
    }
    FirebirdServer server(pasta.Path() + "servidor");
    const platform::db::ConnectionSettings s = testing::NoServidor(tdb, server, "EMPRESAS.FDB");
    platform::db::Database base(s);
    base.Open();
    auto um = [&](const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{base.DefaultTransaction()}, sql);
    };
    // Company e's stock of the two products sold (all locations).
    auto estoqueDa = [&](int e, int produto) {
        return std::atof(um("SELECT COALESCE(SUM(ESTOQUE), 0) FROM ESTOQUE WHERE COD_EMP = " + std::to_string(e) +
                            " AND COD_PRO = " + std::to_string(produto))
                             .c_str());
    };
    const double antes[2][2] = {{estoqueDa(1, 2701), estoqueDa(1, 2704)}, {estoqueDa(2, 2701), estoqueDa(2, 2704)}};

    testing::VendemAoMesmoTempo(pasta.Path(), {1, 2}, s, schemas, kVendasAoMesmoTempo, "pos_fechamento_tests",
                                "DuasEmpresasAoMesmoTempo.UmCaixa");
    const std::string n = std::to_string(kVendasAoMesmoTempo);
    for (int empresa : {1, 2}) {
        const fs::path p = pasta.Path() + "empresa" + std::to_string(empresa) + "/";
        const std::string e = std::to_string(empresa);
        EXPECT_EQ(LeArquivo(p / "resultado.txt").substr(0, 4), "0 0 ") << "company " << e << ": messages shown, sales not closed\n"
                                                           << LeArquivo(p / "avisos.txt");
        EXPECT_EQ(um("SELECT COUNT(*) FROM VENDAS WHERE TOTAL_VEN > 0 AND COD_EMP = " + e), n) << e;
        EXPECT_EQ(um("SELECT COUNT(*) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN WHERE V.COD_EMP = " + e +
                     " AND I.COD_EMP = " + e),
                  std::to_string(3 * kVendasAoMesmoTempo))
            << e;
    }
    EXPECT_EQ(um("SELECT COUNT(*) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN WHERE I.COD_EMP <> V.COD_EMP"),
              "0");
    // Each company's stock: two of the first product and one of the second per sale.
    for (int e : {1, 2}) {
        EXPECT_DOUBLE_EQ(antes[e - 1][0] - estoqueDa(e, 2701), 2.0 * kVendasAoMesmoTempo) << e;
        EXPECT_DOUBLE_EQ(antes[e - 1][1] - estoqueDa(e, 2704), 1.0 * kVendasAoMesmoTempo) << e;
    }
    if (schemas.empty()) return;
    // Every NFC-e key once, each with its own company's CNPJ.
    EXPECT_EQ(um("SELECT COUNT(DISTINCT CHAVE_NFCE) FROM VENDAS WHERE CHAVE_NFCE IS NOT NULL"),
              std::to_string(2 * kVendasAoMesmoTempo));
    EXPECT_EQ(um("SELECT COUNT(*) FROM VENDAS V JOIN EMPRESA E ON E.COD_EMP = V.COD_EMP WHERE V.CHAVE_NFCE IS NOT NULL "
                 "AND SUBSTRING(RIGHT(V.CHAVE_NFCE, 44) FROM 7 FOR 14) = E.CNPJ_EMP"),
              std::to_string(2 * kVendasAoMesmoTempo));
}

}  // namespace
}  // namespace pos::checkout
