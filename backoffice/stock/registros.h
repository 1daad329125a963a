#pragma once
// Stock locations, adjustment reasons, ICMS groups, sections with their
// groups and subgroups, and brands: register descriptions and lookups.
#include <common/table_register.h>

#include <string>
#include <vector>

namespace backoffice::stock {

using common::DefinicaoCadastro;
using common::DefinicaoConsulta;

DefinicaoCadastro LocaisEstoque();
DefinicaoCadastro Motivo();
DefinicaoCadastro GrupoIcms();
DefinicaoCadastro Secao();
DefinicaoCadastro SecaoGrupo();     // inside a section (parent COD_SEC)
DefinicaoCadastro SecaoSubGrupo();  // inside a group (parents COD_SEC, COD_GRUPO)
DefinicaoCadastro Marcas();

DefinicaoConsulta ConsLocaisEstoque();
DefinicaoConsulta ConsMotivo();
DefinicaoConsulta ConsGRP();
DefinicaoConsulta ConsMarcas();
// The section (:SEC) and for subgroups the group (:GRUPO) are filter
// parameters given by the opener; with none the search lists nothing.
DefinicaoConsulta ConsGrupo();
DefinicaoConsulta ConsSubGrupo();

// Tags 16 and 17 take only a group used by the fiscal printer: "Grupo não
// usado em ECF", the lookup staying open for 16 and closing for 17.
common::Regra RegraGRP();

// The kinds of an ICMS group: items of "Tipo" and their stored codes.
const std::vector<std::pair<std::string, std::string>>& TiposGrupo();
// "TRI" -> 0 ...; -1 for a code not in the list (trimmed first).
int IndiceTipoGrupo(const std::string& codigo);
// "ICMS" "I", "SERVIÇO" "S", "NAO FISCAL" "N".
const std::vector<std::pair<std::string, std::string>>& IcmsServico();
int IndiceIcmsServico(const std::string& codigo);
// The lookup's column: "ICMS", "SERVIÇO", "NÃO FISCAL" or "".
std::string CalcIcmsServico(const std::string& codigo);

}  // namespace backoffice::stock
