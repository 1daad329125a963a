// Two companies on one server, each with its register 1, selling at once
// through the sale screen and checkout (each register a process of its own,
// NFC-e against a tax-service simulator): then each company's EFD ICMS/IPI of
// the month, made by the back office's generator, holds its own NFC-e only,
// every one of them, under its own CNPJ.
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/tests/caixa_processo.h"
#include "pos/sale/demo_venda.h"
#include "pos/tests/segunda_empresa.h"

#include <backoffice/fiscal/efd_fiscal.h>
#include <db/testing/temp_database.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::db::testing::FirebirdServer;

// The same figure goes to the tills' run and to the count of distinct keys demanded of each
// company, so a sale left without an NFC-e key stops the test before that company's EFD is made.
constexpr int kVendas = 12;

// Splits an EFD line at its bars. The bar that opens the line yields an empty element 0, so the
// record's name is c[1] and field n is c[n]: "|C100|0|" gives "", "C100", "0". The closing bar
// adds no element.
std::vector<std::string> Campos(const std::string& linha) {
    std::vector<std::string> r;
    std::stringstream s(linha);
    for (std::string c; std::getline(s, c, '|');) r.push_back(c);
    return r;
}

// The body of one till's process, not a case of its own: the test below has this binary started
// again with this case's name, and the variable tells such a child from an ordinary run of the
// suite, which skips it.
TEST(DuasEmpresasEfd, UmCaixa) {
    if (pos::checkout::testing::Ambiente("MV_TESTE_CAIXA_PASTA").empty())
        GTEST_SKIP() << "run by DuasEmpresasEfd.CadaEfdSoComOsDocumentosDaSuaEmpresa";
    pos::checkout::testing::VendeNoCaixaDoAmbiente();
}

TEST(DuasEmpresasEfd, CadaEfdSoComOsDocumentosDaSuaEmpresa) {
    if (!FirebirdServer::Available()) GTEST_SKIP() << "Firebird server binary (/usr/sbin/firebird) not installed";
    const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
    if (schemas.empty()) GTEST_SKIP() << "no NF-e schema package under $MV_SHARED_DATA: no NFC-e keys to declare";
    platform::sys::TempFolder pasta{"duas-empresas-efd"};
    db::testing::TempDatabase tdb;
    {
        platform::db::Database& base = tdb.Db();
        pos::GravaDadosDemoVenda(base);
        pos::checkout::GravaDadosDemoFechamento(base);
        pos::testing::GravaSegundaEmpresa(base);
        pos::checkout::testing::CaixasComEstoqueENFCe(base, true);
        // What the file needs of each company beside its own CNPJ (the accountant): a named exception
        // to driving the programs, as the companies' register is the back office's and this test runs
        // only the tills and the generator.
        platform::db::TransactionScope scope(base.DefaultTransaction());
        platform::db::Query q(base);
        q.SetSQL("UPDATE EMPRESA SET PERFIL_EFD = 'A', VERSAO_EFD = 5, EMAIL_CONTADOR = 'ana@exemplo.com.br', "
                 "NOME_CONTADOR = 'ANA', CPF_CONTADOR = '52998224725'");
        q.ExecSQL();
        // Committed before the server is given the database: the tills and the generator work on
        // connections of their own and would not see uncommitted rows.
        scope.Commit();
    }
    FirebirdServer server(pasta.Path() + "servidor");
    const platform::db::ConnectionSettings s = pos::checkout::testing::NoServidor(tdb, server, "EFD.FDB");
    // The last two arguments name this test's binary and the case above. They are plain strings,
    // so renaming either one means changing it here too.
    pos::checkout::testing::VendemAoMesmoTempo(pasta.Path(), {1, 2}, s, schemas, kVendas,
                                               "scenario_duas_empresas_efd_tests", "DuasEmpresasEfd.UmCaixa");

    platform::db::Database base(s);
    base.Open();
    const platform::sys::TDateTime hoje = platform::sys::Date();
    int ano = 0, mes = 0, dia = 0;
    platform::sys::DecodeDate(hoje, ano, mes, dia);
    const platform::sys::TDateTime ini = platform::sys::EncodeDate(ano, mes, 1);
    // The month's last day, reached from the first day of the next: 1 February 2024 becomes 1
    // March, and one day less is 29 February, with no table of month lengths.
    const platform::sys::TDateTime fim = platform::sys::IncMonth(ini, 1) - 1;
    for (int empresa : {1, 2}) {
        SCOPED_TRACE("company " + std::to_string(empresa));
        std::string cnpj;
        std::set<std::string> chaves;
        {
            platform::db::TransactionScope scope(base.DefaultTransaction());
            platform::db::Query q(base);
            q.SetSQL("SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = :E");
            q.ParamByName("E").SetAsInteger(empresa);
            q.Open();
            cnpj = q.Fields(0).AsString();
            q.Close();
            q.SetSQL("SELECT CHAVE_NFCE FROM VENDAS WHERE COD_EMP = :E AND CHAVE_NFCE IS NOT NULL");
            q.ParamByName("E").SetAsInteger(empresa);
            // A set drops repeated keys, so the size checked below proves twelve different
            // documents and not merely twelve rows.
            for (q.Open(); !q.Eof(); q.Next()) chaves.insert(q.Fields(0).AsString());
            q.Close();
            scope.Commit();
        }
        ASSERT_EQ(chaves.size(), static_cast<std::size_t>(kVendas));

        // A folder for each company, so that the file read back cannot be the one made for the
        // other.
        const std::string saida = pasta.Path() + "efd" + std::to_string(empresa) + "/";
        fs::create_directories(saida);
        backoffice::fiscal::TdmEFDFiscal efd;
        std::vector<std::string> progresso;
        backoffice::fiscal::ProgressoSped p;
        p.linha = [&progresso](const std::string& t, int) { progresso.push_back(t); };
        ASSERT_TRUE(efd.GeraSped(base, empresa, ini, fim, p, saida));
        const fs::path arquivo = fs::path(saida) / "SPED_Fiscal" / backoffice::fiscal::NomeArquivoSped(empresa, ini);
        std::ifstream in(arquivo);
        ASSERT_TRUE(in.good()) << arquivo;
        std::set<std::string> declaradas;
        std::string cnpjDoArquivo;
        for (std::string linha; std::getline(in, linha);) {
            // getline cuts at the line feed and leaves the carriage return of a CR LF ending on
            // the last field.
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            const auto c = Campos(linha);
            if (c.size() > 7 && c[1] == "0000") cnpjDoArquivo = c[7];
            // Model 65 is the NFC-e. The size test comes first because c[9], the access key, is
            // read below.
            if (c.size() > 9 && c[1] == "C100" && c[5] == "65") {
                // An access key starts with two digits of state and four of year and month, so the
                // issuer's CNPJ is the 14 digits from position 6.
                EXPECT_EQ(c[9].substr(6, 14), cnpj) << linha;
                EXPECT_TRUE(declaradas.insert(c[9]).second) << "declared twice: " << linha;
            }
        }
        EXPECT_EQ(cnpjDoArquivo, cnpj);
        // Equal sets fail both ways: on a sale of this company missing from its file, and on a
        // document in the file that this company did not sell.
        EXPECT_EQ(declaradas, chaves);
    }
}

}  // namespace
