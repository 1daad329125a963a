#pragma once
// The cancellation of a payable's payment, without windows, for every
// program that offers it: the paid instalment looked up by its code and
// instalment number, and its six payment columns emptied in one commit,
// only while it is still paid.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace common {

struct PagamentoCTP {
    int codEmp = 0, codFor = 0;
    std::string razaoFor, tipoDoc, numDoc, obs, cheque;
    platform::sys::Currency valor, desconto, acrescimo, valorPago;
    platform::sys::TDateTime vencimento = 0;
};

// The right asked was refused: the form shows the "Aviso" box.
class SemDireitoCancelaPagto : public std::runtime_error {
public:
    SemDireitoCancelaPagto() : std::runtime_error("sem permissão") {}
};

class CancelaPagtoService {
public:
    // `acesso`: the menu code whose function ("C") the cancellation asks
    // (the back office's "M007"); empty asks nothing.
    explicit CancelaPagtoService(platform::db::Database& db, std::string acesso = {})
        : db_(db), acesso_(std::move(acesso)) {}
    // The paid instalment; nullopt when it is not paid or does not exist.
    std::optional<PagamentoCTP> Busca(int codCpt, int seqCtp);
    // Empties the six payment columns of the row, committed once; the code
    // and instalment as typed (a text that is no number throws, nothing
    // changed). An instalment no longer paid (cancelled at another station)
    // throws and changes nothing. A refused right throws SemDireitoCancelaPagto.
    void Cancela(const std::string& codCpt, const std::string& seqCtp);

private:
    platform::db::Database& db_;
    std::string acesso_;
};

}  // namespace common
