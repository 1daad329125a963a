#pragma once
// The summary maps of the fiscal printers without windows: a map written
// through SP_INSERT_MAPA_RESUMO or updated, the day's list, its totalisers
// by ICMS group (only groups marked for the ECF) and the cash register's
// serial number. Failures are ErroNota with the form's message.
#include <backoffice/purchases/notas_fiscais.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::purchases {

struct MapaResumo {
    int codigo = 0;
    int checkout = 0;
    std::string serie;  // the ECF serial number (read, not stored)
    TDateTime data = 0;
    ContadoresMapa contadores;
    int contCancel = 0;
    TDateTime dataEmissao = 0;
    std::optional<TDateTime> horaEmissao;
};
// "Erro ao gravar o Mapa Resumo" on any failure; a final COO below the
// initial one is refused naming both, nothing written. The map's code.
int GravaMapaResumo(platform::db::Database& banco, const MapaResumo& m, int codEmp, bool incluindo);
// The day's maps whose cash register exists, by CHECKOUT.
std::vector<MapaResumo> MapasDoDia(platform::db::Database& banco, int codEmp, TDateTime data);
// The trimmed serial number of the cash register; empty when it does not exist.
std::optional<std::string> SerieDoCaixa(platform::db::Database& banco, int codEmp, int checkout);
// The name of an ICMS group marked for the ECF.
std::optional<std::string> GrupoEcf(platform::db::Database& banco, int codGrp);

struct TotalizadorGravado {
    int codGrp = 0;
    std::string nome, tipoGrp, indice;
    Currency valor;
};
std::vector<TotalizadorGravado> TotalizadoresDoMapa(platform::db::Database& banco, int codMapa);
// The index comes from INDICE_ECF of the cash register ("Erro ao gravar").
void GravaTotalizador(platform::db::Database& banco, int codMapa, int codEmp, int checkout, int codGrp, Currency valor);
void ExcluiTotalizador(platform::db::Database& banco, int codMapa, int codGrp);  // "Erro ao excluir"

}  // namespace backoffice::purchases
