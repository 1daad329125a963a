#pragma once
// "Todas as Empresas" is every company the signed-in user is tied to
// (EMPRESA_USUARIO), never every company of the database: a user of one
// company reads that company's rows only, whatever box is ticked.
#include <common/empresas_usuario.h>
#include <platform/db/lookup.h>

#include <string>

namespace backoffice {

using common::EmpresasDoUsuario;
using common::kParamUsuarioEmpresas;

// A report query's company filter: " AND <coluna> = :CODEMP" for the chosen
// company, else the user's companies.
template <class Consulta>
void AcrescentaEmpresas(Consulta& c, const std::string& coluna, bool todas, int codEmp, int codUsu) {
    if (!todas) c.Acrescenta(" AND " + coluna + " = :CODEMP", "CODEMP", codEmp);
    else c.Acrescenta(" AND " + EmpresasDoUsuario(coluna), kParamUsuarioEmpresas, codUsu);
}

// The same for a select built as text with its binds; the chosen company is
// bound as :<parametro>.
inline void AcrescentaEmpresas(std::string& sql, platform::db::Binds& b, const std::string& coluna, bool todas,
                               int codEmp, int codUsu, const char* parametro = "CODEMP") {
    if (!todas) {
        sql += " AND " + coluna + " = :" + parametro;
        b.push_back({parametro, codEmp});
    } else {
        sql += " AND " + EmpresasDoUsuario(coluna);
        b.push_back({kParamUsuarioEmpresas, codUsu});
    }
}

}  // namespace backoffice
