#pragma once
// What the code fields of the purchase and invoice forms look up, and the
// opening of their grids; no windows, values always bound.
#include <backoffice/base/liga.h>
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/sys/currency.h>

#include <optional>
#include <string>

namespace platform::db { class Query; }

namespace backoffice::purchases {

using platform::sys::Currency;

// What the code fields of the purchase and invoice forms look up: the name
// of a code (trimmed), or nullopt when it names none.
struct CodigoNome {
    std::string codigo, nome;
};
std::optional<std::string> NomeCliente(platform::db::Database& banco, int codCli);
std::optional<std::string> NomeFornecedor(platform::db::Database& banco, int codFor);
std::optional<std::string> NomeTransportadora(platform::db::Database& banco, int codTra);
std::optional<std::string> NomeTipoVenda(platform::db::Database& banco, int codTpv);
// The supplier by code, or by its CNPJ when 14 digits are typed (masked to
// match the stored one); the name is "INSC - RAZAO", as the entry shows it.
std::optional<CodigoNome> FornecedorDaEntrada(platform::db::Database& banco, const std::string& codigoOuCnpj);
// The entry or exit type of that kind ("E", "S").
std::optional<std::string> NomeTipoES(platform::db::Database& banco, int codEs, const std::string& tipo);
// The document model (CODIFICACAO_DOCUMENTOS): its code trimmed and its description.
std::optional<CodigoNome> ModeloDocumento(platform::db::Database& banco, const std::string& codigo);
struct GrupoIcms {
    std::string nome, tipo;
    Currency aliquota;
};
std::optional<GrupoIcms> LeGrupoIcms(platform::db::Database& banco, int codGrp);
struct CfopNota {
    std::string nome;
    bool semIcms = false;       // DESTACA_ICMS "N"
    bool semPisCofins = false;  // CALCULA_PIS_COFINS "N"
    std::string infCompl;       // INF_COMPL_NF, trimmed
};
std::optional<CfopNota> LeCfop(platform::db::Database& banco, int codCfo);
// The stock of a product in the company, every location.
Currency EstoqueDoProduto(platform::db::Database& banco, int codPro, int codEmp);

// A grid's dataset (re)opened on `sql`: its read transaction ends first and
// the query starts a fresh one; FechaGrade closes it and ends that read.
void AbreGrade(platform::db::Query& grade, const std::string& sql, int codigo);
void FechaGrade(platform::db::Query& grade);

}  // namespace backoffice::purchases
