/*
 * Saves, loads and searches the rows of EMPRESA, and gives a newly inserted company its PARAMETROS
 * row within the same unit of work. A save builds its SQL from the caller's column list: the names
 * become part of the text, the values are bound as parameters. Saving, loading and searching run
 * on the one transaction tr_, and the two reads also commit it before they return.
 */
#include "backoffice/admin/empresa_service.h"

#include <common/data_helpers.h>
#include <common/lookup_form.h>
#include <platform/db/database.h>

namespace backoffice::admin {

namespace {

// The settings a new company starts with, as a new station's: homologation
// environments, no certificate nor passwords, numbering from the start, notes
// of model 55 printed with the station's DANFE template. The
// lists and the point of sale read the company's row; without it its
// receivables were never listed and its first settings save failed.
constexpr const char* kParametrosIniciais =
    "INSERT INTO PARAMETROS (COD_EMP, MOSTRAR_ESTOQUE_VENDA, SAIDAS_ESTOQUE_NEGATIVO, DESCONTO_ITEM_VENDA, "
    "DESCONTO_TOTAL_VENDA, DESCONTO_MAXIMO_VENDA, TAMANHO_CODIGO_BALANCA, PRECO_PESO_BALANCA, QUANT_MAXIMA_VENDAS, "
    "VALOR_MAXIMO_VENDAS, PDV_AGRUPAR_ITENS, CLIENTE_PADRAO_VENDA, VENDEDOR_PADRAO_VENDA, TIPO_VENDA_PADRAO_VENDA, "
    "TIPO_VENDA_PADRAO_PRAZO, CODIGO_COBRANCA, DIAS_CARENCIA, DIAS_NEGATIVACAO, JUROS_ATRASO, ATRASO_MAXIMO, "
    "IMP_CABECALHO, LINHAS_FINAL, TAMANHO_COMPROVANTE, NUMERO_VIAS_COMPROVANTE, TIPO_COMPROVANTE, "
    "DATA_INICIO_ESTOQUE, CODIGO_LOCAL_ESTOQUE_VENDAS, DEFAULT_LOCAL_ORIGEM, DEFAULT_LOCAL_DESTINO, COD_DOC, "
    "SERIE_NF, ESPECIE_NF, NUMERO_INICIAL_NOTA_FISCAL, TIPO_IMPRESSAO_DANFE, FORMA_EMISSAO_DANFE, AMBIENTE_DANFE, "
    "ESTADO_NFE, NFCE_NUMERO, NFCE_SERIE, NFCE_AMBIENTE, REST_TIPO, REST_COMISSAO, MDFE_HAMBIENTE, MDFE_SERIE, "
    "MDFE_NUMERO, CONSULTAR_PRODUTO, CODIFICACAO_FISCAL, CAMINHO_RELATORIO_DANFE) "
    "SELECT :COD_EMP, 'S', 'S', 'S', 'S', 10, 5, 0, 999.9999, 99999.9999, 'N', 1, 1, 1, 2, 1, 5, 30, 2.5, 0, "
    "'S', 5, 'B', 1, 0, CURRENT_DATE, 1, 1, 1, 1, '1', 'VOLUMES', 1, 'R', 1, 'H', E.EST_EMP, '0', '1', 1, 'MESA', "
    "10, 1, 1, 0, 'S', '55', 'DANFE.rpt' FROM EMPRESA E WHERE E.COD_EMP = :COD_EMP "
    "AND NOT EXISTS (SELECT 1 FROM PARAMETROS P WHERE P.COD_EMP = E.COD_EMP)";

}  // namespace

// The row is selected from EMPRESA, so the company must already be inserted on this same
// transaction; for a code without a row the statement inserts nothing and raises no error.
// ESTADO_NFE is copied from EST_EMP at this moment, and a later update of the company leaves it as
// it is.
void GravaParametrosIniciais(platform::db::Database& db, platform::db::Transaction& tr, int codEmp) {
    platform::db::Query q(db, tr);
    q.SetSQL(kParametrosIniciais);
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.ExecSQL();
}

EmpresaService::EmpresaService(platform::db::Database& db)
    : db_(db), tr_(db), stmt_(db, tr_), codigo_(db) {}

int EmpresaService::Grava(std::optional<int> codigo, const ColunasEmpresa& colunas) {
    std::string lista, valores, sets;
    for (const auto& [coluna, valor] : colunas) {
        // A column name cannot be bound as a parameter, so it is checked before it is joined to
        // the SQL.
        platform::db::CheckIdentifier(coluna);
        // Columns A and B give ", A, B", ", :A, :B" and "A = :A, B = :B": the first two follow
        // COD_EMP and so start with a comma, the last follows SET and does not.
        lista += ", " + coluna;
        valores += ", :" + coluna;
        sets += std::string(sets.empty() ? "" : ", ") + coluna + " = :" + coluna;
    }
    // The code is bound apart from the columns, so COD_EMP must stay out of the caller's list: an
    // insert would name it twice.
    auto grava = [&](const std::string& sql, int cod) {
        stmt_.Close();
        stmt_.SetSQL(sql);
        stmt_.ParamByName("COD_EMP").SetAsInteger(cod);
        for (const auto& [coluna, valor] : colunas) stmt_.ParamByName(coluna).SetValue(valor);
        stmt_.ExecSQL();
    };
    if (!codigo) {
        return common::GravaComProximoCodigo("EMPRESA", "COD_EMP", codigo_, tr_, [&](int cod) {
            // The company goes in before its settings, whose SELECT reads this row.
            grava("INSERT INTO EMPRESA (COD_EMP" + lista + ") VALUES (:COD_EMP" + valores + ")", cod);
            GravaParametrosIniciais(db_, tr_, cod);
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
    // The two SQL pieces are appended with no space between, so each must bring its own leading
    // one.
    const auto filtro = common::MontaFiltroConsulta(tipo, "RAZAO_EMP", "COD_EMP", texto);
    platform::db::TransactionScope escopo(tr_);
    platform::db::Query q(db_, tr_);
    q.SetSQL("SELECT COD_EMP, RAZAO_EMP, TEL_EMP, FAX_EMP FROM EMPRESA" + filtro.where + filtro.orderBy);
    if (filtro.usaValor) q.ParamByName("VALOR").SetAsString(filtro.valor);
    common::AbreConsulta(q);
    std::vector<LinhaConsultaEmpresa> v;
    // Fields are read by position: the order of the SELECT has to match that of
    // LinhaConsultaEmpresa.
    for (; !q.Eof(); q.Next())
        v.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString()});
    escopo.Commit();
    return v;
}

}  // namespace backoffice::admin
