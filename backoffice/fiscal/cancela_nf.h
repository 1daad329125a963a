#pragma once
// Invoice cancellation without windows: the invoice of a number looked up
// for the company, and its cancellation with what it caused (sale, sale
// items, receivables and card receivables, other entry or exit, book
// records) in one transaction; an instalment already received stays, marked
// as of a cancelled note. An NF-e authorised by SEFAZ is refused: its
// cancellation is an event sent to SEFAZ, not a change of rows here. Every
// row deleted is written to the log before it goes.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace backoffice::fiscal {

// The access code whose "A" right a cancellation needs.
inline constexpr const char* kAcessoCancelamentoNF = "M020";

inline constexpr const char* kMsgDigiteNumeroNF = "Digite o número da Nota Fiscal";
inline constexpr const char* kMsgNFNaoEncontrada = "Nota Fiscal não encontrada ou cancelada";
inline constexpr const char* kMsgErroCancelamentoNF = "Erro ao efetuar o processo";
// An authorised NF-e, followed by its protocol.
inline constexpr const char* kMsgNFeAutorizada =
    "Esta NF-e foi autorizada pela SEFAZ e só pode ser cancelada pelo evento de cancelamento da NF-e "
    "(Cancelamento na SEFAZ, no programa de NF-e). Protocolo: ";

class ErroCancelamentoNF : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NotaParaCancelar {
    int codNf = 0;
    int numero = 0;
    platform::sys::TDateTime emissao = 0, saida = 0;
    platform::sys::Currency total;
    std::string nome;  // the supplier's RAZAO_FOR when there is one, else the customer's NOME_CLI
    int codVenda = 0, codOutraEntrada = 0, codOutraSaida = 0;  // 0 for none
    std::string protocoloNFe;  // not empty: authorised by SEFAZ
    bool canceladaNaSefaz = false;  // STATUS_CANCELADO "S": the authority's cancellation is done
    // Authorised and not cancelled at the authority: its cancellation is the SEFAZ event. Once
    // that event is recorded, the records here (sale, receivables, books) are cancelled as any.
    bool AutorizadaNaSefaz() const { return !protocoloNFe.empty() && !canceladaNaSefaz; }
};

// The first invoice of the company with this number that is not cancelled.
std::optional<NotaParaCancelar> BuscaNotaParaCancelar(platform::db::Database& banco, int numero, int codEmp);

// The number typed as a whole number above 0; empty for an empty text, one
// that is not digits or one past the integer range.
std::optional<int> NumeroDaNota(const std::string& texto);

struct CancelamentoNF {
    int receberExcluidas = 0;
    int cartaoExcluidas = 0;
    int recebidasMantidas = 0;  // received instalments kept, marked as of a cancelled note
    int livroSaidas = 0, livroEntradas = 0;  // book records marked cancelled
};

// Cancels the invoice in one transaction, reading it again inside it: an
// invoice cancelled meanwhile, of another company or authorised by SEFAZ is
// refused (ErroCancelamentoNF with the form's message) and nothing changes.
// `arquivoLog` receives one line per deleted row before the delete. Any
// database failure rolls back the whole and becomes "Erro ao efetuar o
// processo".
CancelamentoNF CancelaNotaFiscal(platform::db::Database& banco, int codNf, int codEmp, const std::string& arquivoLog);

// Where the cancellations are logged: "logCancelamentoNF.txt" in the program's folder.
std::string ArquivoLogCancelamento();

}  // namespace backoffice::fiscal
