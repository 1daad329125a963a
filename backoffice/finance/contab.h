#pragma once
// Accounting entries without windows: the standard histories and postings
// (registers and lookups on the common engine), the entries of a linked
// document (a receivable in mode 0) through INSERT_LANCAMENTOS_CONTABEIS,
// and the rule that keeps the entry screen open until its debits and its
// credits each equal the document's total. Entries are written and deleted
// under the receivable entry's right ("M008" "I" / "E").
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <common/table_register.h>

#include <platform/db/database.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

// "DÉBITO" for 1, "CRÉDITO" for any other value.
std::string TextoDCContabil(int dc);
// Closing is allowed once the debits and the credits each equal the total.
bool LancamentosFecham(Currency total, Currency debitos, Currency creditos);
// The letters a to z in upper case; any other character as typed.
std::string HistoricoMaiusculo(const std::string& texto);

common::DefinicaoCadastro HistoricoPadrao();
common::DefinicaoCadastro LancamentoPadrao();
common::DefinicaoConsulta ConsHistorico();    // "FrmConsHistorico", Tags 0 and 1
common::DefinicaoConsulta ConsLancPadrao();   // "FrmConsLancPadrao", Tags 0 and 1

struct LinhaContabil {
    int codLan = 0, codCta = 0, dc = 0;
    TDateTime data = 0;
    std::string numeroCta, nomeCta, historico;
    Currency valor;
};

struct PadraoContabil {
    int codLan = 0, debito = 0, credito = 0;
    std::string nome, historico;
};

// A posting of the screen: its accounts (0 for none), amount and history.
struct LancamentoContabil {
    TDateTime data = 0;
    int contaDebito = 0, contaCredito = 0;
    Currency valor;
    std::string historico;
};

class LancContabilService {
public:
    LancContabilService(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}
    // The entries of a document: mode 0 a receivable, 1 a payable, 4 a
    // payment (code and sequence), 6 a purchase entry (code).
    std::vector<LinhaContabil> Lista(int modo, int codigo, int sequencia);
    // The standard posting with its history (inner join): none when either is missing.
    std::optional<PadraoContabil> Padrao(int codLan);
    std::optional<std::string> NomeConta(int codCta);
    // One posting in one transaction ("Digite ao menos uma conta", "Digite o
    // Histórico"; failures "Erro ao gravar o Lançamento: " + the reason).
    int Grava(int modo, int codigo, int sequencia, const LancamentoContabil& l);
    void Exclui(int codLan);  // "Erro ao Excluir o Lançamento"

private:
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::finance
