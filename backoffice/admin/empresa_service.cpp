#include "backoffice/admin/empresa_service.h"

#include <common/data_helpers.h>
#include <common/lookup_form.h>
#include <platform/db/database.h>

namespace backoffice::admin {

EmpresaService::EmpresaService(platform::db::Database& db)
    : db_(db), tr_(db), stmt_(db, tr_), codigo_(db) {}

int EmpresaService::Grava(std::optional<int> codigo, const ColunasEmpresa& colunas) {
    std::string lista, valores, sets;
    for (const auto& [coluna, valor] : colunas) {
        platform::db::CheckIdentifier(coluna);
        lista += ", " + coluna;
        valores += ", :" + coluna;
        sets += std::string(sets.empty() ? "" : ", ") + coluna + " = :" + coluna;
    }
    auto grava = [&](const std::string& sql, int cod) {
        stmt_.Close();
        stmt_.SetSQL(sql);
        stmt_.ParamByName("COD_EMP").SetAsInteger(cod);
        for (const auto& [coluna, valor] : colunas) stmt_.ParamByName(coluna).SetValue(valor);
        stmt_.ExecSQL();
    };
    if (!codigo) {
        return common::GravaComProximoCodigo("EMPRESA", "COD_EMP", codigo_, tr_, [&](int cod) {
            grava("INSERT INTO EMPRESA (COD_EMP" + lista + ") VALUES (:COD_EMP" + valores + ")", cod);
        });
    }
    platform::db::TransactionScope escopo(tr_);
    grava("UPDATE EMPRESA SET " + sets + " WHERE COD_EMP = :COD_EMP", *codigo);
    escopo.Commit();
    return *codigo;
}

std::map<std::string, platform::db::Value> EmpresaService::Carrega(int codigo) {
    platform::db::TransactionScope escopo(tr_);
    platform::db::Query q(db_, tr_);
    q.SetSQL("SELECT * FROM EMPRESA WHERE COD_EMP = :COD_EMP");
    q.ParamByName("COD_EMP").SetAsInteger(codigo);
    q.Open();
    std::map<std::string, platform::db::Value> linha;
    if (!q.Eof())
        for (std::size_t i = 0; i < q.FieldCount(); ++i) linha[q.Fields(i).FieldName()] = q.Fields(i).GetValue();
    q.Close();
    escopo.Commit();
    return linha;
}

std::vector<LinhaConsultaEmpresa> EmpresaService::Consulta(int tipo, const std::string& texto) {
    const auto filtro = common::MontaFiltroConsulta(tipo, "RAZAO_EMP", "COD_EMP", texto);
    platform::db::TransactionScope escopo(tr_);
    platform::db::Query q(db_, tr_);
    q.SetSQL("SELECT COD_EMP, RAZAO_EMP, TEL_EMP, FAX_EMP FROM EMPRESA" + filtro.where + filtro.orderBy);
    if (filtro.usaValor) q.ParamByName("VALOR").SetAsString(filtro.valor);
    common::AbreConsulta(q);
    std::vector<LinhaConsultaEmpresa> v;
    for (; !q.Eof(); q.Next())
        v.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString()});
    escopo.Commit();
    return v;
}

}  // namespace backoffice::admin
