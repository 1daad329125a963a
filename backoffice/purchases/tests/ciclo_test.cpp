// The register cycle of every code register, on a database made from db/:
// refused rights write nothing, codes start at 1 and follow the highest,
// codes restart inside their parent, and a code still in use is kept.
#include <backoffice/products/cfop_lista.h>
#include <backoffice/products/embalagens.h>
#include <backoffice/products/registros.h>
#include <backoffice/purchases/registros.h>
#include <backoffice/stock/registros.h>

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>

#include <gtest/gtest.h>

#include <set>

namespace {

namespace p = backoffice::products;
namespace s = backoffice::stock;
namespace c = backoffice::purchases;

// Every test runs on a new fixture object and so on its own temporary database; codes one test
// uses up don't shift the numbers another expects. Rights are whatever the running test puts in
// `permitido` or `tudo`, read afresh at each check.
class Ciclo : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is the two arguments joined with nothing between them, so a test grants a right
        // by storing a register's `acesso` followed by "I", "A" or "E". The callback captures
        // `this` and must not outlive the fixture.
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) {
            return permitido.count(std::string(f) + std::string(t)) > 0 || tudo;
        });
    }
    // An empty callback replaces the one holding `this`; without it a later rights check would
    // read a destroyed fixture.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Reads the first row without testing for one, so it is for queries that return a row whatever
    // the data, such as COUNT(*). The commit ends the read, and the next count opens a new
    // transaction.
    int Conta(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return n;
    }
    // Commits at once, so the row stays even if a later step rolls back. When the statement
    // throws, the commit is not reached.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // Grants every right, for tests about something other than rights. While false, only the exact
    // keys in `permitido` pass.
    bool tudo = false;
    std::set<std::string> permitido;
    db::testing::TempDatabase tdb;
};

// One register with the values used both to insert and to alter it. `codigoDigitado` is filled
// only where the user types the code, as for a CFOP; elsewhere the register numbers the row
// itself.
struct Caso {
    common::DefinicaoCadastro def;
    common::Valores valores;
    std::optional<int> codigoDigitado;
};

// Values are text as a window would hold it: a decimal comma in "18,00", and masks left blank in
// DATA_DEM_FUN and CNPJ_TRA, which the save has to accept. A register added here goes through the
// whole cycle, so its table must start empty and its values must pass its own required checks.
std::vector<Caso> Casos() {
    return {
        {p::Fabricante(), {{"NOME_LAB", "ACME"}}, {}},
        {p::Receita(), {{"INGREDIENTES", "farinha, ovos"}}, {}},
        {p::UnidadeMedida(), {{"DESCRICAO", "UN"}}, {}},
        {p::SetorEstoque(), {{"DESCRICAO", " FRIOS "}, {"COD_USU", "1"}, {"DATA_INICIO_ESTOQUE", "01/02/2026"}}, {}},
        {p::Funcionario(), {{"DATA_ADM_FUN", "02/03/2025"}, {"DATA_DEM_FUN", "  /  /    "}, {"NOME_FUN", "ANA"}}, {}},
        {p::TipoProduto(), {{"DESCRICAO", "REVENDA"}, {"SERVICO", "N"}, {"EFD_TIPO", "00"}}, {}},
        {p::Modelo(), {{"DESCRICAO", "GOL"}}, {}},
        {p::Fornecedor(), {{"FJ_FOR", "J"}, {"RAZAO_FOR", "ATACADO SA"}, {"CNPJ_FOR", "11.222.333/0001-81"}}, {}},
        {p::Embalagem(), {{"DESCRICAO", "CAIXA"}, {"COD_PRO", "1"}, {"QUANT", "6"}, {"CODIGO_BARRA", "789"}}, {}},
        {s::LocaisEstoque(), {{"DESCRICAO", "LOJA"}}, {}},
        {s::Motivo(), {{"NOME_MOT", "QUEBRA"}, {"ENTSAI_MOT", "S"}}, {}},
        {s::GrupoIcms(), {{"NOME_GRP", "TRIBUTADO 18%"}, {"ALIQUOTA_GRP", "18,00"}, {"TIPO_GRP", "TRI"}, {"CST", "00"},
                          {"ICMS_SERVICO_GRP", "I"}, {"ECF", "S"}}, {}},
        {s::Secao(), {{"NOME_SEC", "BEBIDAS"}, {"BEBIDAS_FUMO_SEC", "S"}}, {}},
        {s::Marcas(), {{"DESCRICAO", "MARCA"}}, {}},
        {c::Transportadora(), {{"FJ_TRA", "J"}, {"NOME_TRA", "RAPIDO"}, {"CNPJ_TRA", "  .   .   /    -  "}}, {}},
        {c::Cfop(), {{"NOME_CFO", "VENDA"}, {"TIPO", "S"}, {"DESTACA_ICMS", "S"}}, 5102},
    };
}

TEST_F(Ciclo, EveryRegisterAsksItsRightsAndNumbersFromOne) {
    // The packaging case names product 1 in COD_PRO, so that product is there before the loop.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (1, 'CAFE')");
    for (const auto& caso : Casos()) {
        SCOPED_TRACE(caso.def.tabela);
        common::RegistroCadastro reg(tdb.Db(), caso.def);
        const std::string conta = "SELECT COUNT(*) FROM " + caso.def.tabela;
        // Refused: the message and nothing written.
        permitido.clear();
        // The arguments are: true to insert, the values, the parent codes (none here) and the
        // typed code, if there is one.
        auto r = reg.Gravar(true, caso.valores, {}, caso.codigoDigitado);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, "Você não tem permissão para efetuar esta operação.");
        EXPECT_EQ(r.titulo, "Aviso");
        // The table has to be empty here, which also gives the first code below its meaning: with
        // no rows, numbering yields 1.
        EXPECT_EQ(Conta(conta), 0);
        // Granted: code 1, then the highest + 1.
        permitido = {caso.def.acesso + "I"};
        // Only the "I" key is in the set now, so this save proves that inserting asks for that
        // letter alone.
        r = reg.Gravar(true, caso.valores, {}, caso.codigoDigitado);
        ASSERT_TRUE(r.ok) << r.mensagem;
        // 5102 for the CFOP, 1 for the registers that number themselves.
        const int primeiro = caso.codigoDigitado.value_or(1);
        EXPECT_EQ(r.codigo, primeiro);
        // A typed code has no automatic successor, so the second insert is left out there and the
        // CFOP case goes on with its single row.
        if (!caso.codigoDigitado) {
            EXPECT_EQ(reg.Gravar(true, caso.valores).codigo, 2);
        }
        // Altering and deleting ask "A" and "E" on their own (the last code:
        // stock location 1 is named by the demo company's settings).
        const int ultimo = caso.codigoDigitado ? primeiro : 2;
        // The set still holds just "I", so altering and deleting are both refused, and reading the
        // row back shows that the refused deletion removed nothing.
        EXPECT_EQ(reg.Gravar(false, caso.valores, {}, ultimo).mensagem, common::kSemPermissao);
        EXPECT_EQ(reg.Excluir(ultimo).titulo, "Aviso");
        EXPECT_TRUE(reg.Ler(ultimo).has_value());
        // Keys are added one by one rather than replaced: with "I" and "A" the row can be altered,
        // and only once "E" joins them can it be deleted.
        permitido.insert(caso.def.acesso + "A");
        EXPECT_TRUE(reg.Gravar(false, caso.valores, {}, ultimo).ok);
        permitido.insert(caso.def.acesso + "E");
        EXPECT_TRUE(reg.Excluir(ultimo).ok);
        // A deleted code reads back as an empty optional, not as a row of blanks.
        EXPECT_FALSE(reg.Ler(ultimo).has_value());
    }
}

TEST_F(Ciclo, RequiredChecksComeBeforeAnyWrite) {
    // With every right granted, the rights message cannot stand in for the one about the required
    // field.
    tudo = true;
    const std::vector<std::pair<common::DefinicaoCadastro, std::string>> casos{
        {p::Fabricante(), "Digite a Descrição"},         {p::Receita(), "Digite a Receita"},
        {p::UnidadeMedida(), "Digite o Nome da Unidade"}, {p::SetorEstoque(), "Digite o Nome da Classificação"},
        {p::Funcionario(), "Digite o Nome do Funcionário"}, {p::Modelo(), "Digite o Nome do Modelo"},
        {p::Fornecedor(), "Digite Razão Social do Fornecedor"}, {s::LocaisEstoque(), "Digite o Nome da Classificação"},
        {s::Motivo(), "Digite o Nome do Motivo"},         {s::GrupoIcms(), "Digite o Nome do Grupo"},
        {s::Secao(), "Digite o Nome da Seção"},           {s::Marcas(), "Digite o Nome da Marca"},
        {c::Transportadora(), "Digite o Nome da Transportadora"}, {c::TipoES(), "Digite o Nome do Tipo de Entrada/Saída"},
        {c::Cfop(), "Digite o Nome da Conta"}};
    for (const auto& [def, msg] : casos) {
        common::RegistroCadastro reg(tdb.Db(), def);
        // Registers whose code is typed get 1101 and the others none, which leaves the empty
        // values as the thing to complain about.
        EXPECT_EQ(reg.Gravar(true, {}, {}, def.codigoDigitado ? std::optional<int>(1101) : std::nullopt).mensagem, msg)
            << def.tabela;
    }
    // Blanks only are no name where the Part trims; the stock sector also needs its user.
    common::RegistroCadastro setor(tdb.Db(), p::SetorEstoque());
    EXPECT_EQ(setor.Gravar(true, {{"DESCRICAO", "   "}}).mensagem, "Digite o Nome da Classificação");
    // The name is checked before the user: the save above lacked both and reported the name, while
    // this one has a name and so reaches the user check.
    EXPECT_EQ(setor.Gravar(true, {{"DESCRICAO", "X"}}).mensagem, "Informe o código do usuário");
    common::RegistroCadastro local(tdb.Db(), s::LocaisEstoque());
    EXPECT_EQ(local.Gravar(true, {{"DESCRICAO", "  "}}).mensagem, "Digite o Nome da Classificação");
    // The database's own limits end in the save error.
    common::RegistroCadastro unidade(tdb.Db(), p::UnidadeMedida());
    EXPECT_EQ(unidade.Gravar(true, {{"DESCRICAO", "MUITO LONGA"}}).mensagem, "Erro ao Gravar a Unidade");
    common::RegistroCadastro func(tdb.Db(), p::Funcionario());
    // The name passes, so the save gets as far as the date, and 31 February cannot be stored.
    EXPECT_EQ(func.Gravar(true, {{"NOME_FUN", "ANA"}, {"DATA_ADM_FUN", "31/02/2025"}}).mensagem, "Erro ao Gravar o Funcionário");
    // Counts are never negative, so a sum of 0 means both tables are empty.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FUNCIONARIO") + Conta("SELECT COUNT(*) FROM UNIDADE_MEDIDA"), 0);
}

TEST_F(Ciclo, GroupsAndSubgroupsNumberInsideTheirParent) {
    tudo = true;
    common::RegistroCadastro secao(tdb.Db(), s::Secao());
    ASSERT_TRUE(secao.Gravar(true, {{"NOME_SEC", "A"}}).ok);
    // A code may also be given to a register that numbers itself. The next automatic one is 8, the
    // highest plus one; the gap from 2 to 6 is not filled.
    ASSERT_EQ(secao.Gravar(true, {{"NOME_SEC", "SETE"}}, {}, 7).codigo, 7);
    EXPECT_EQ(secao.Gravar(true, {{"NOME_SEC", "B"}}).codigo, 8);
    common::RegistroCadastro grupo(tdb.Db(), s::SecaoGrupo());
    // The third argument is the parent key, here section 1. The blanks around the name are there
    // to be trimmed, which the search for 'G1' below confirms.
    EXPECT_EQ(grupo.Gravar(true, {{"DESCRICAO", " G1 "}}, {1}).codigo, 1);
    EXPECT_EQ(grupo.Gravar(true, {{"DESCRICAO", "G2"}}, {1}).codigo, 2);
    // Section 1 already has groups 1 and 2, yet section 7 starts at 1: the highest code is sought
    // inside the parent, not in the whole table.
    EXPECT_EQ(grupo.Gravar(true, {{"DESCRICAO", "OUTRA"}}, {7}).codigo, 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM SECAO_GRUPO WHERE COD_GRUPO = 1 AND COD_SEC IN (1, 7)"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM SECAO_GRUPO WHERE DESCRICAO = 'G1'"), 1);
    common::RegistroCadastro sub(tdb.Db(), s::SecaoSubGrupo());
    // A subgroup's parent is a pair, section first and then group: {1, 2} is group 2 of section 1.
    EXPECT_EQ(sub.Gravar(true, {{"DESCRICAO", "S"}}, {1, 2}).codigo, 1);
    EXPECT_EQ(sub.Gravar(true, {{"DESCRICAO", "S"}}, {7, 1}).codigo, 1);
    // A subgroup of a group that does not exist is refused by the key.
    EXPECT_FALSE(sub.Gravar(true, {{"DESCRICAO", "S"}}, {8, 1}).ok);
    // A section with groups, a group with subgroups: kept, with a message.
    EXPECT_EQ(secao.Excluir(1).mensagem, common::kEmUso);
    // Group 2 of section 1 holds the subgroup saved under {1, 2}.
    EXPECT_EQ(grupo.Excluir(2, {1}).mensagem, common::kEmUso);
    // The other subgroup hangs on group 1 of section 7. Group 1 of section 1 has the same code but
    // no subgroups, so the use check has to compare section and group together.
    EXPECT_TRUE(grupo.Excluir(1, {1}).ok);
    // Section 8 is free to go because the subgroup tried under it was refused.
    EXPECT_TRUE(secao.Excluir(8).ok);
}

TEST_F(Ciclo, CodesStillInUseAreNotDeleted) {
    tudo = true;
    common::RegistroCadastro local(tdb.Db(), s::LocaisEstoque()), grupo(tdb.Db(), s::GrupoIcms()),
        cfop(tdb.Db(), c::Cfop()), tipo(tdb.Db(), c::TipoES()), motivo(tdb.Db(), s::Motivo());
    // Location 1 is named by the company's settings already; a new one by a type.
    ASSERT_EQ(local.Gravar(true, {{"DESCRICAO", "LOJA"}}).codigo, 1);
    // Location 2 is the one to test with, since nothing but the type saved below will refer to it.
    ASSERT_EQ(local.Gravar(true, {{"DESCRICAO", "DEPOSITO"}}).codigo, 2);
    ASSERT_TRUE(grupo.Gravar(true, {{"NOME_GRP", "G"}, {"ICMS_SERVICO_GRP", "I"}, {"ECF", "N"}}).ok);
    ASSERT_TRUE(cfop.Gravar(true, {{"NOME_CFO", "X"}, {"TIPO", "S"}}, {}, 5102).ok);
    // This one row ties up three others: CFOP 5102, ICMS group 1 and stock location 2. Each
    // refusal that follows rests on it.
    auto t = tipo.Gravar(true, {{"NOME_ES", "BONIFICACAO"}, {"TIPO_ES", "E"}, {"CFOP_ESTADO_TRIBUTADO", "5102"},
                                {"TIPO_PRECO", "V"}, {"COD_GRP_ESPECIFICO", "1"}, {"CODIGO_LOCAL_ESTOQUE", "2"},
                                {"CONTROLA_ESTOQUE", "S"}, {"ATUALIZA_CUSTO_ENTRADAS", "N"}});
    ASSERT_TRUE(t.ok) << t.mensagem;
    // CFOP fields left out of the values are stored as null, not as zero or empty text.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TIPO_ES WHERE CFOP_FORA_TRIBUTADO IS NULL AND CFOP_ESTADO_SUBSTITUICAO IS NULL"), 1);
    EXPECT_EQ(local.Excluir(2).mensagem, common::kEmUso);
    EXPECT_EQ(grupo.Excluir(1).mensagem, common::kEmUso);
    EXPECT_EQ(cfop.Excluir(5102).mensagem, common::kEmUso);
    // Other entries of the type keep it.
    Sql("INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, COD_ES, COD_EMP) VALUES (1, 1, 1)");
    ASSERT_TRUE(motivo.Gravar(true, {{"NOME_MOT", "QUEBRA"}, {"ENTSAI_MOT", "S"}}).ok);
    // Gives the reason a user: the stock adjustment names reason 1, just as the row in
    // OUTRAS_ENTRADAS names type 1.
    Sql("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, CODIGO_LOCAL_ESTOQUE) VALUES (1, 1, 2)");
    EXPECT_EQ(tipo.Excluir(1).mensagem, common::kEmUso);
    EXPECT_EQ(motivo.Excluir(1).mensagem, common::kEmUso);
    // An empty stock location fails the save and stores nothing.
    EXPECT_FALSE(tipo.Gravar(true, {{"NOME_ES", "SEM LOCAL"}, {"TIPO_PRECO", "V"}, {"CONTROLA_ESTOQUE", "S"},
                                    {"ATUALIZA_CUSTO_ENTRADAS", "S"}}).ok);
    // Still the one type saved at the start, so the failed save left no partial row.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TIPO_ES"), 1);
    // The database refuses what the checks do not know.
    Sql("DELETE FROM OUTRAS_ENTRADAS");
    // Asks without deleting. Clearing OUTRAS_ENTRADAS released the type, but the type itself still
    // names group 1.
    EXPECT_EQ(grupo.PodeExcluir(1).ok, false);
    platform::db::Query q(tdb.Db());
    // Plain SQL goes past the register's own checks, so the refusal here comes from the database.
    q.SetSQL("DELETE FROM GRUPO_ICMS WHERE COD_GRP = 1");
    EXPECT_ANY_THROW(q.ExecSQL());
    // The failed statement leaves its transaction open, and the rollback closes it before the
    // fixture goes.
    tdb.Db().DefaultTransaction().Rollback();
}

TEST_F(Ciclo, CfopListLoadsOnceWithTheRegimeFlags) {
    EXPECT_EQ(p::ListaCfop().size(), 60u);
    // The CFOP table starts empty, so the whole list is reported as missing.
    EXPECT_EQ(p::CfopFaltando(tdb.Db()).size(), 60u);
    // The result is the number of rows added, not the size of the list.
    EXPECT_EQ(p::CarregaCfop(tdb.Db(), 0), 60);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP"), 60);
    // This count and the next work as a pair: both named codes have 'N', and the table has only
    // two such rows, so no other code has it. The 28 codes without PIS/COFINS are proved the same
    // way.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE DESTACA_ICMS = 'N' AND COD_CFO IN (5929, 6403)"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE DESTACA_ICMS = 'N'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE CALCULA_PIS_COFINS = 'N'"), 28);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE CALCULA_PIS_COFINS = 'N' AND COD_CFO IN (1124, 1551, 1601, 1902, "
                    "1910, 1915, 1916, 2551, 2910, 2915, 2916, 5117, 5901, 5910, 5915, 5916, 5922, 5929, 5933, 6109, "
                    "6117, 6119, 6910, 6915, 6916, 6922, 6923, 6949)"),
              28);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE USA_CSOSN = 'S' AND SAIR_REL_RESUMO_ALIQ = 'S'"), 60);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE TIPO = 'E' AND COD_CFO < 4000"), 29);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE REGISTRADO_ECF = 'N' AND INF_COMPL_NF IS NULL"), 60);
    EXPECT_TRUE(p::CfopFaltando(tdb.Db()).empty());
    // Regimes 1 and 2: no CSOSN; the summary flag only for 2.
    for (int regime : {1, 2}) {
        // With one row removed the loader adds just that one and returns 1, leaving the other 59
        // as they are. The row is removed again for regime 2, because the first pass has put it
        // back.
        Sql("DELETE FROM CFOP WHERE COD_CFO = 6949");
        EXPECT_EQ(p::CarregaCfop(tdb.Db(), regime), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP WHERE COD_CFO = 6949 AND USA_CSOSN = 'N' AND SAIR_REL_RESUMO_ALIQ = '" +
                        std::string(regime == 2 ? "S" : "N") + "'"),
                  1);
    }
    // The type follows from the code alone, with no database: 3102 is an entry, 5102 an exit.
    EXPECT_EQ(c::TipoDoCfop(3102), "E");
    EXPECT_EQ(c::TipoDoCfop(5102), "S");
}

TEST_F(Ciclo, CfopTaxesOneRowPerCompany) {
    tudo = true;
    p::CarregaCfop(tdb.Db(), 1);
    common::RegistroCadastro grupo(tdb.Db(), s::GrupoIcms());
    ASSERT_TRUE(grupo.Gravar(true, {{"NOME_GRP", "G"}, {"ICMS_SERVICO_GRP", "I"}, {"ECF", "S"}}).ok);
    // The two rates differ so that the proposal shows its source: the entry 1102 takes 1.65 from
    // PIS_ENTRADAS, the exit 5102 takes 0.65 from ALIQUOTA_PIS.
    Sql("UPDATE PARAMETROS SET PIS_ENTRADAS = 1.65, ALIQUOTA_PIS = 0.65");
    c::TributacoesCfop t(tdb.Db());
    // Nothing is saved yet for this CFOP and company, so the read comes back empty, while the
    // proposal still offers values to start from.
    EXPECT_FALSE(t.Ler(1102, 1));
    EXPECT_DOUBLE_EQ(t.Proposta(1102, 1).pis, 1.65);
    EXPECT_DOUBLE_EQ(t.Proposta(5102, 1).pis, 0.65);
    c::TributacaoCfop v;
    EXPECT_ANY_THROW(t.Gravar(1102, 1, v));  // no ICMS group
    v.icmsDentro = 1;
    // The field carries the text of a list entry, code and description; only the code is stored,
    // '00' here and '102' for the CSOSN.
    v.cstDentro = "00 - Tributada integralmente";
    v.csosn = "102 - Tributada";
    v.agregDentro = 30;
    t.Gravar(1102, 1, v);
    v.temSubstituicao = true;
    // Saving the same CFOP and company again replaces the row: the count below stays at 1 and
    // finds the changed TEM_SUBSTITUICAO.
    t.Gravar(1102, 1, v);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CFOP_TRIBUTACOES WHERE COD_CFOP = 1102 AND COD_EMP = 1 AND CST_DENTRO = '00' "
                    "AND CSOSN = '102' AND TEM_SUBSTITUICAO = 'S' AND ICMS_FORA IS NULL"),
              1);
    EXPECT_EQ(t.Ler(1102, 1)->agregDentro, 30);
}

}  // namespace
