#include "backoffice/sales/precos_cliente.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::sales {

std::optional<ProdutoPreco> BuscaProdutoPreco(pdb::Database& db, const std::string& texto, bool porBarras) {
    const std::string t = Trim(texto);
    if (t.empty()) return std::nullopt;
    std::optional<pdb::Row> r;
    const char* sel = "SELECT COD_PRO, CODIGO_BARRA_PRO, NOME_PRO, VALOR_PRO FROM PRODUTO WHERE ";
    if (porBarras) {
        r = pdb::QueryRow(db, std::string(sel) + "CODIGO_BARRA_PRO = :V", {{"V", t}});
    } else {
        int n = 0;
        if (!platform::sys::TryStrToInt(t, n)) return std::nullopt;
        r = pdb::QueryRow(db, std::string(sel) + "COD_PRO = :V", {{"V", n}});
    }
    if (!r) return std::nullopt;
    ProdutoPreco p;
    p.codigo = (*r)["COD_PRO"].AsInteger();
    p.barras = (*r)["CODIGO_BARRA_PRO"].AsString();
    p.nome = (*r)["NOME_PRO"].AsString();
    p.valor = (*r)["VALOR_PRO"].AsFloat();
    return p;
}

void AbrePrecosCliente(pdb::Query& q, int codCliente) {
    auto& tr = q.GetTransaction();
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
    AbreCom(q, "SELECT COD, COD_CLIENTE, CLIENTE, COD_BARRA, COD_PRODUTO, PRODUTO, VALOR_VENDA FROM CLIENTE_PRECO "
               "WHERE COD_CLIENTE = :CLI ORDER BY PRODUTO",
               {{"CLI", codCliente}});
}

bool AdicionaPrecoCliente(pdb::Database& db, int codCliente, const std::string& cliente, const ProdutoPreco& p,
                          double valor) {
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    auto cod = pdb::QueryValue(tr, "SELECT COD FROM CLIENTE_PRECO WHERE COD_CLIENTE = :CLI AND COD_PRODUTO = :PRO",
                               {{"CLI", codCliente}, {"PRO", p.codigo}});
    pdb::Query q(db, tr);
    if (cod) {
        q.SetSQL("UPDATE CLIENTE_PRECO SET VALOR_VENDA = :VALOR WHERE COD = :COD");
        q.ParamByName("COD").SetAsInteger(cod->AsInteger());
    } else {
        q.SetSQL("INSERT INTO CLIENTE_PRECO (COD_CLIENTE, CLIENTE, COD_BARRA, COD_PRODUTO, PRODUTO, VALOR_VENDA) "
                 "VALUES (:CLI, :CLIENTE, :BARRAS, :PRO, :PRODUTO, :VALOR)");
        LigaParametros(q, {{"CLI", codCliente}, {"CLIENTE", cliente}, {"BARRAS", p.barras},
                           {"PRO", p.codigo}, {"PRODUTO", p.nome}});
    }
    q.ParamByName("VALOR").SetAsFloat(valor);
    q.ExecSQL();
    scope.Commit();
    return !cod;
}

void ExcluiPrecoCliente(pdb::Database& db, int cod) {
    ExecutaSozinho(db, "DELETE FROM CLIENTE_PRECO WHERE COD = :COD", {{"COD", cod}});
}

}  // namespace backoffice::sales
