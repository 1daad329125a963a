/*
 * Copies into the live database the FUNCOES rows it lacks and grants the new sale forms to cashier
 * groups. The reference rows are first read into memory and that transaction ends; the live
 * table's codes and items are then collected in sets. One pass over the rows checks those sets,
 * picks a code, inserts, and runs the grant where the item is a sale form. The sets and the
 * highest code grow along the way, so later rows see earlier additions.
 */
#include "updater/funcoes_referencia.h"

#include <common/funcoes_pdv.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <set>
#include <string>
#include <vector>

namespace updater {

namespace db = platform::db;

int CopiaFuncoesDaReferencia(db::Database& referencia, db::Database& alvo) {
    struct Funcao {
        int codigo;
        std::string nome, tipo, item;
    };
    std::vector<Funcao> funcoes;
    {
        db::Transaction t(referencia);
        db::TransactionScope escopo(t);
        db::Query q(referencia, t);
        q.SetSQL("SELECT COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU FROM FUNCOES"
                 " WHERE ITEM_MENU IS NOT NULL ORDER BY COD_FUNCAO");
        for (q.Open(); !q.Eof(); q.Next())
            funcoes.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                               platform::util::Trim(q.Fields(3).AsString())});
        escopo.Commit();
    }
    db::Transaction t(alvo);
    db::TransactionScope escopo(t);
    db::Query q(alvo, t);
    std::set<std::string> itens;
    std::set<int> codigos;
    int maior = 0;
    q.SetSQL("SELECT COD_FUNCAO, ITEM_MENU FROM FUNCOES");
    for (q.Open(); !q.Eof(); q.Next()) {
        codigos.insert(q.Fields(0).AsInteger());
        maior = std::max(maior, q.Fields(0).AsInteger());
        itens.insert(platform::util::UpperCase(platform::util::Trim(q.Fields(1).AsString())));
    }
    q.Close();
    q.SetSQL("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU) VALUES (:C, :N, :T, :I)");
    // The point of sale opened every form to anyone before it asked its codes: the
    // ordinary sale forms come granted to the groups that have cashiers, so they go
    // on selling; the supervisors' functions wait for the administrator.
    std::set<std::string> vendas;
    for (const common::FuncaoPDV& f : common::FuncoesPDV())
        if (!f.supervisor) vendas.insert(platform::util::UpperCase(f.codigo));
    db::Query concede(alvo, t);
    // The CAST gives the parameter a type, which Firebird cannot infer for a bare parameter in a
    // select list. One run inserts a row per qualifying group, or none at all.
    concede.SetSQL("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
                   " SELECT CAST(:C AS INTEGER), G.COD_GRUPO, 'S', 'S', 'S' FROM GRUPO_USUARIO G"
                   " WHERE COALESCE(G.SUPER_GRUPO, 'N') <> 'S'"
                   " AND EXISTS (SELECT 1 FROM USUARIO U WHERE U.COD_GRUPO = G.COD_GRUPO AND U.OPERADOR_CAIXA = 'S')");
    int novas = 0;
    for (const Funcao& f : funcoes) {
        // The insert both tests and records the item, so one repeated in the reference is added
        // once, under its lowest code because of the ORDER BY.
        if (f.item.empty() || !itens.insert(platform::util::UpperCase(f.item)).second) continue;
        // maior is never below a code in use, so one above it is free. With live codes 1, 2 and 9,
        // reference code 2 becomes 10; a later reference code 10 is then taken and becomes 11.
        const int codigo = codigos.count(f.codigo) ? std::max(maior, f.codigo) + 1 : f.codigo;
        codigos.insert(codigo);
        maior = std::max(maior, codigo);
        q.ParamByName("C").SetAsInteger(codigo);
        q.ParamByName("N").SetAsString(f.nome);
        q.ParamByName("T").SetAsString(f.tipo);
        q.ParamByName("I").SetAsString(f.item);
        q.ExecSQL();
        if (vendas.count(platform::util::UpperCase(f.item))) {
            concede.ParamByName("C").SetAsInteger(codigo);
            concede.ExecSQL();
        }
        ++novas;
    }
    escopo.Commit();
    return novas;
}

}  // namespace updater
