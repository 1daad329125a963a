/*
 * Hands both technician password calls to the common code with the station's database; the check
 * also gets the signed-in user and a callback that writes what it reports to LOGS under
 * SENHAS_TECNICO.
 */
#include "pos/gerenciador/senhas.h"

namespace pos::gerenciador {

ResultadoSenha ConfereSenhaTecnico(TDM& dm, const std::string& digitada, const std::string& operacao) {
    return common::ConfereSenhaTecnico(dm.IBDatabaseServer(), digitada, dm.sessao.NomeUsu, operacao,
                                       [&dm](const std::string& acao, const std::string& obs) {
                                           dm.gravaLOG("SENHAS_TECNICO", acao, obs);
                                       });
}

void DefineSenhaTecnico(TDM& dm, int numero, const std::string& nova) {
    common::DefineSenhaTecnico(dm.IBDatabaseServer(), numero, nova);
}

}  // namespace pos::gerenciador
