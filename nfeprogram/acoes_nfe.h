#pragma once
// The NF-e manager's buttons that talk to the tax service, each on the note
// of the list's current row given by its code (0: the list is empty). Each
// reads the row afresh, asks and tells the user itself and says what the
// manager does with its list afterwards.
#include "nfeprogram/dm.h"

#include <functional>

namespace fiscal::nfe {
class TOrviNFe;
}

namespace nfeprogram {

enum class AposAcaoNFe {
    Nada,            // the list stays as it is
    Recarrega,       // reload the list and go back to the note
    MantemLinha,     // reload the list keeping the row number
};

AposAcaoNFe ValidarEEnviarNFe(TDM& dm, int codNf);     // "Validar e Enviar"
AposAcaoNFe ConsultaServicoNFe(TDM& dm);               // "Consulta Serviço da NF-e"
AposAcaoNFe ConsultaNFe(TDM& dm, int codNf);           // "Consulta NF-e" (and the repair)
AposAcaoNFe ImprimeDanfeNFe(TDM& dm, int codNf);       // "Imprimir DANFE"
inline constexpr const char* kAcessoCancelamentoNFe = "M020";
AposAcaoNFe CancelaNFe(TDM& dm, int codNf);            // "Cancelar NF-e"
AposAcaoNFe InutilizaNFe(TDM& dm, int codNf);          // "Inutilizar NF-e"
AposAcaoNFe PreparaEmailNFe(TDM& dm, int codNf);       // "Enviar por e-mail"

// The note the last cancellation, voiding or e-mail preparation worked on.
int& CodNFeAtual();

// How "Imprimir DANFE" prints the loaded note; unset, the component's
// printer. Its PDF is written in any case.
std::function<void(::fiscal::nfe::TOrviNFe&)>& ImpressaoDanfeNFe();

}  // namespace nfeprogram
