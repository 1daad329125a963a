#pragma once
// Cheques passed on to third parties, without windows: the cheques that may
// go (open, or returned once), their mark, the numbered batch written in one
// transaction, the batches of a period, a batch's print and its cancellation,
// which gives each cheque back exactly the state it had.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/deposito.h"

#include <string>
#include <vector>

namespace backoffice::finance {

struct FiltroRepasse {
    TDateTime inicio = 0, fim = 0;
    bool incluirDevolvidos = true, todasEmpresas = false;
};

struct ChequeRepasse : ChequeDeposito {
    std::string marca;  // SELECIONADO_CHE as stored
    bool Marcado() const;
};

// One batch as the consult lists it: dated by the transfer date it wrote.
struct LoteRepasse {
    int codigo = 0;
    TDateTime data = 0;
    Currency total;
    std::string destino;
};

// "Repasse: 000001".
std::string TextoLoteRepasse(int numero);
// The marked cheques among those listed.
Currency TotalMarcados(const std::vector<ChequeRepasse>& cheques);
// The mark a toggle stores: "N" gives "S"; anything else (an empty one too) "N".
std::string MarcaAlternada(const std::string& marca);

class RepasseService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    RepasseService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    // Due in the period and never deposited; with the returned ones, those
    // returned once and not presented again whatever their due date. By due
    // date, then code.
    std::vector<ChequeRepasse> Lista(const FiltroRepasse& f);
    // Stores MarcaAlternada of the cheque's mark, committed at once.
    void AlternaMarca(int codChe);
    // "M022" ("C") first, SemPermissao. An empty destination throws
    // kDigiteDestino. The marked cheques among `codigos` go as one batch: the
    // number (above every batch there is, unique across stations) and all
    // the cheques in one transaction; a cheque another station moved
    // meanwhile fails the whole batch (kErroGravaRepasse), nothing written.
    // Returns the batch number.
    int Repassa(const std::vector<int>& codigos, const std::string& destino, TDateTime data);
    // The batches whose transfer date lies in the period, by date and number.
    std::vector<LoteRepasse> Lotes(TDateTime inicio, TDateTime fim);
    // The batch's cheques for its print, by due date, then code.
    std::vector<ChequeRepasse> ChequesDoLote(int codRepasse);
    // "M022" ("C") first. Clears the number, destination, mark and the
    // transfer date the batch set, in one transaction. A cheque returned
    // after its transfer refuses the whole cancellation (kErroCancelaRepasse).
    void Cancela(int codRepasse);

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

}  // namespace backoffice::finance
