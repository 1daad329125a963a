#include "backoffice/admin/admin_service.h"

#include <platform/db/query.h>
#include <platform/util/text.h>

namespace backoffice::admin {

namespace {

void Reinicia(platform::db::Transaction& t) {
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

}  // namespace

VersoesSobre LeVersoes(TDM& dm) {
    VersoesSobre v;
    auto& t = dm.IBTransaction();
    platform::db::Query q(dm.IBDatabase(), t);
    try {
        Reinicia(t);
        q.SetSQL("SELECT S.VERSION, V.NUM_RELEASE, V.NUM_VERSAO FROM SP_VERSION S, "
                 "(SELECT FIRST 1 NUM_RELEASE, NUM_VERSAO FROM VERSAO ORDER BY IDVERSAO DESC) V");
        q.Open();
        if (!q.Eof()) {
            const std::string versao = platform::util::Trim(q.FieldByName("VERSION").AsString());
            std::string pontos;
            for (std::size_t i = 0; i < versao.size() && i < 3; ++i) pontos += (i ? "." : "") + versao.substr(i, 1);
            v.banco = "Versão do Banco: " + pontos;
            v.release = "Release do sistema: " + q.FieldByName("NUM_RELEASE").AsString();
            v.sistema = "Versão do sistema: " + q.FieldByName("NUM_VERSAO").AsString();
            v.ok = true;
        }
        q.Close();
        t.Commit();
    } catch (const std::exception&) {
        // A database without the procedure or the rows: the design-time texts stay.
        q.Close();
        if (t.InTransaction()) t.Rollback();
        v = {};
    }
    return v;
}

std::vector<Mensagem> ListaMensagens(TDM& dm, int codEmp) {
    auto& t = dm.IBTransaction();
    Reinicia(t);
    platform::db::Query q(dm.IBDatabase(), t);
    q.SetSQL("SELECT COD, MENSAGEN FROM MENSAGENS WHERE COD_EMP = :COD_EMP");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.Open();
    std::vector<Mensagem> lista;
    for (; !q.Eof(); q.Next()) lista.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    t.Commit();
    return lista;
}

void IncluiMensagem(TDM& dm, int codEmp, const std::string& texto) {
    auto& t = dm.IBTransaction();
    Reinicia(t);
    try {
        platform::db::Query q(dm.IBDatabase(), t);
        q.SetSQL("INSERT INTO MENSAGENS (COD_EMP, MENSAGEN) VALUES (:COD_EMP, :MENSAGEN)");
        q.ParamByName("COD_EMP").SetAsInteger(codEmp);
        q.ParamByName("MENSAGEN").SetAsString(texto);
        q.ExecSQL();
        t.Commit();
    } catch (...) {
        if (t.InTransaction()) t.Rollback();
        throw;
    }
}

void ExcluiMensagem(TDM& dm, int cod) {
    auto& t = dm.IBTransaction();
    Reinicia(t);
    try {
        platform::db::Query q(dm.IBDatabase(), t);
        q.SetSQL("DELETE FROM MENSAGENS WHERE COD = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        t.Commit();
    } catch (...) {
        if (t.InTransaction()) t.Rollback();
        throw;
    }
}

}  // namespace backoffice::admin
