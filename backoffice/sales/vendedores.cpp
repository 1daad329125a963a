/*
 * Supplies the definitions behind the seller register and the seller and region lookups, and has
 * its own SQL for saving a seller and searching regions. The definitions leave out the password
 * column, which is written only by GravaVendedor, hashed and together with the other columns in
 * one transaction. The region search runs on the caller's query and leaves that query's
 * transaction open with the rows.
 */
#include "backoffice/sales/vendedores.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

namespace backoffice::sales {

using C = common::Conversao;

common::DefinicaoCadastro Vendedor() {
    return {"VENDEDOR", "COD_VEND", {}, kAcessoVendedor,
            {{"NOME_VEND", C::TextoAparado}, {"ATIVO_VEND"}, {"COMISSAO_VEND", C::Decimal}, {"COD_REGIAO", C::InteiroOuNulo}},
            {{"NOME_VEND", "Digite o Nome do Vendedor"}}, "Erro ao Gravar o Vendedor: ",
            {{"CLIENTE", {"COD_VENDEDOR"}}, {"VENDAS", {"COD_VEND"}}}};
}

common::DefinicaoConsulta ConsVend() {
    return {.nome = "FrmConsVend",
            .select = "SELECT COD_VEND, NOME_VEND, ATIVO_VEND, COMISSAO_VEND, COD_REGIAO FROM VENDEDOR",
            .colunaNome = "NOME_VEND", .colunaCodigo = "COD_VEND", .tags = {0, 1, 2, 3, 4, 5, 6, 7}};
}

// ATIVO_VEND comes from the chosen row, so the SELECT of ConsVend has to keep that column. With
// tag 2 only "S" passes after trimming; "N" or an empty value is refused. Other tags accept every
// seller.
std::optional<common::Recusa> RegraConsVend(int tag, const common::Escolha& e) {
    if (tag == 2 && Trim(e["ATIVO_VEND"]) != "S") return common::Recusa{"Vendedor Bloqueado", false};
    return std::nullopt;
}

// Rights and name are checked outside the try, so those refusals keep their bare text, while a
// failure inside it gets the "Erro ao Gravar o Vendedor: " prefix. `codigo` counts only for an
// update.
int GravaVendedor(pdb::Database& db, bool inserindo, const DadosVendedor& d, int codigo) {
    if (!common::Acesso(kAcessoVendedor, inserindo ? "I" : "A")) throw ErroGravarVendedor(common::kSemPermissao);
    if (Trim(d.nome).empty()) throw ErroGravarVendedor("Digite o Nome do Vendedor");
    // Hashed before any statement: the typed password goes nowhere else.
    const std::string hash = d.senha.empty() ? std::string() : platform::util::HashPassword(d.senha);
    pdb::Transaction tr(db);
    pdb::Query q(db, tr);
    // Shared by the INSERT and the UPDATE, so both statements must name these same six parameters,
    // and SetSQL has to come before this call.
    auto liga = [&](int cod) {
        LigaParametros(q, {{"CODVEND", cod}, {"NOMEVEND", Trim(d.nome)}, {"ATIVOVEND", d.ativo ? "S" : "N"},
                           {"COMISSAOVEND", d.comissao}});
        if (d.regiao) q.ParamByName("COD_REGIAO").SetAsInteger(*d.regiao);
        else q.ParamByName("COD_REGIAO").SetValue(pdb::Value::Null());
        // NULL lets the COALESCE of the UPDATE fall back to the stored hash; an INSERT has nothing
        // to fall back to and stores NULL.
        if (hash.empty()) q.ParamByName("SENHA_VEND").SetValue(pdb::Value::Null());
        else q.ParamByName("SENHA_VEND").SetAsString(hash);
        q.ExecSQL();
    };
    try {
        if (inserindo) {
            pdb::Query cod(db);
            return common::GravaComProximoCodigo("VENDEDOR", "COD_VEND", cod, tr, [&](int c) {
                q.SetSQL("INSERT INTO VENDEDOR(COD_VEND, NOME_VEND, ATIVO_VEND, COMISSAO_VEND, COD_REGIAO, SENHA_VEND) "
                         "VALUES(:CODVEND, :NOMEVEND, :ATIVOVEND, :COMISSAOVEND, :COD_REGIAO, :SENHA_VEND)");
                liga(c);
            });
        }
        pdb::TransactionScope scope(tr);
        // No password typed: the stored one stays.
        q.SetSQL("UPDATE VENDEDOR SET NOME_VEND = :NOMEVEND, ATIVO_VEND = :ATIVOVEND, COMISSAO_VEND = :COMISSAOVEND, "
                 "COD_REGIAO = :COD_REGIAO, SENHA_VEND = COALESCE(:SENHA_VEND, SENHA_VEND) WHERE COD_VEND = :CODVEND");
        liga(codigo);
        scope.Commit();
        return codigo;
    } catch (const std::exception& e) {
        // Tested first because the failure may come when no transaction is active.
        if (tr.InTransaction()) tr.Rollback();
        throw ErroGravarVendedor(std::string("Erro ao Gravar o Vendedor: ") + e.what());
    }
}

common::DefinicaoConsulta ConsRegiao() {
    return {.nome = "frmConsRegiao", .select = "SELECT * FROM REGIAO", .colunaNome = "DESCRICAO", .colunaCodigo = "COD",
            .tags = {1, 2, 3}, .tipos = 1};
}

void PesquisaRegiao(pdb::Query& q, const std::string& texto) {
    // The previous search left its transaction open, so it is ended before a new one starts.
    if (q.GetTransaction().InTransaction()) q.GetTransaction().Commit();
    q.GetTransaction().StartTransaction();
    q.Close();
    if (texto.empty()) {
        q.SetSQL("SELECT * FROM REGIAO ORDER BY COD");
    } else {
        // The text is bound untouched: "SUL%" finds descriptions that begin with SUL, while "SUL"
        // alone matches just that description.
        q.SetSQL("SELECT * FROM REGIAO WHERE DESCRICAO LIKE :VALOR ORDER BY DESCRICAO");
        q.ParamByName("VALOR").SetAsString(texto);
    }
    q.Open();
}

}  // namespace backoffice::sales
