// The rights table of a new database: every access code a register opened
// from the back office's menu asks has its FUNCOES row, named by the menu
// item's caption, so a group can be granted it.
#include <backoffice/admin/acesso_service.h>
#include <backoffice/finance/contas_corrente.h>
#include <backoffice/finance/convenio.h>
#include <backoffice/finance/prazo_medio.h>
#include <backoffice/finance/registros.h>
#include <backoffice/finance/rel_fluxo.h>
#include <backoffice/finance/rel_receber.h>
#include <backoffice/finance/vales.h>
#include <backoffice/menu_registry.h>
#include <backoffice/sales/registros.h>
#include <backoffice/stations/caixas.h>
#include <backoffice/stations/locais_impressao.h>
#include <backoffice/stations/postos.h>
#include <backoffice/stations/teclas_atalho.h>

#include <db/scripts.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/scriptrunner.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace f = backoffice::finance;
namespace v = backoffice::sales;
namespace s = backoffice::stations;
namespace pdb = platform::db;

TEST(Funcoes, EveryCodeTheRegistersAskHasItsRowNamedByTheMenu) {
    db::testing::TempDatabase tdb(false);
    // Applied again (an updated database): the rows stay one per code.
    int repetidos = 0;
    for (const auto& script : db::SeedScripts())
        if (std::string(script.name).find("_funcoes.sql") != std::string::npos) {
            pdb::ScriptRunner(tdb.Db()).Run(script.text, script.name);
            ++repetidos;
        }
    EXPECT_EQ(repetidos, 1);
    std::set<std::string> codigos = {s::kAcessoCaixa, s::kAcessoLocais, s::kAcessoPostos, s::kAcessoTeclas};
    for (const auto& d : {f::TipoCobranca(), f::ClassifContasReceber(), f::TipoDocumento(), f::ClassifContasPagar(),
                          f::Banco(), f::AdministradoraCartao(), f::CentroCusto(), f::FormaPagamento(), v::TipoVenda(),
                          v::Convenio(), v::ClassifCliente()})
        codigos.insert(d.acesso);
    // The agreement closing, the finance reports and the staff vouchers.
    for (const char* c : {f::kAcessoRecConvenio, f::kAcessoRelConvenio, f::kAcessoRelCliConvenio, f::kAcessoRelFluxo,
                          f::kAcessoRelMovFluxo, f::kAcessoRelCTR, f::kAcessoRelAReceberRes, f::kAcessoRelCTREmitidas,
                          f::kAcessoRelRecebimento, f::kAcessoRelPMV, f::kAcessoRelAMR, f::kAcessoVales,
                          f::kAcessoBaixaVales, f::kAcessoCancelaBaixaVale})
        codigos.insert(c);
    for (const char* c : {"CentrodeCusto1", "C2", "C3"}) EXPECT_TRUE(codigos.count(c)) << c;
    for (const std::string& c : codigos) {
        SCOPED_TRACE(c);
        const backoffice::LinhaMenu* linha = backoffice::LinhaDoItem(c);
        ASSERT_NE(linha, nullptr) << "no menu item asks it";
        const pdb::Binds item{{"ITEM", c}};
        EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM FUNCOES WHERE UPPER(ITEM_MENU) = UPPER(:ITEM)", item), 1);
        EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT NOME_FUNCAO || '|' || TIPO_MENU FROM FUNCOES WHERE ITEM_MENU = :ITEM",
                                   item),
                  std::string(linha->caminho) + "|S");
    }
}

// The rights form lists every right of a new database by a caption of its
// own: two rows of the same path (Consultas and Relatórios) carry their
// codes, granted or not.
TEST(Funcoes, EveryRightIsListedByACaptionOfItsOwn) {
    db::testing::TempDatabase tdb(false);
    pdb::Execute(tdb.Db(), "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (77, 'CAIXAS', 'N')");
    backoffice::admin::AcessoService a(tdb.Db());
    auto confere = [](const std::vector<std::string>& nomes) {
        std::set<std::string> vistos;
        for (const std::string& n : nomes) EXPECT_TRUE(vistos.insert(n).second) << "twice: " << n;
        return vistos;
    };
    std::vector<std::string> nomes;
    for (const auto& f : a.Disponiveis(77)) nomes.push_back(f.nome);
    EXPECT_EQ(nomes.size(), static_cast<std::size_t>(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM FUNCOES")));
    const std::set<std::string> todos = confere(nomes);
    EXPECT_TRUE(todos.count("Cadastro > Banco (C110)")) << *todos.begin();
    EXPECT_TRUE(todos.count("Cadastro > Banco (R012)"));
    EXPECT_TRUE(todos.count("Produto > Produto"));  // a name of one right stays as it is
    // Granted, each keeps its caption in the other list.
    for (const auto& f : a.Disponiveis(77)) a.Concede(f.cod, 77, true, true, true);
    nomes.clear();
    for (const auto& f : a.Concedidas(77)) nomes.push_back(f.nome);
    EXPECT_EQ(confere(nomes), todos);
    EXPECT_TRUE(a.Disponiveis(77).empty());
}

}  // namespace

