#pragma once
// TFrmCancelaPagto ("Contas a Pagar - Cancelamento de Pagamento "): undoes
// the payment of one paid instalment of a payable, looked up by its code and
// instalment number. The back office holds the same form without the
// look-up button. The database work is CancelaPagtoService's.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/ui/stdctrls.h>

#include <optional>
#include <string>

namespace nfeprogram {

struct PagamentoCTP {
    int codEmp = 0, codFor = 0;
    std::string razaoFor, tipoDoc, numDoc, obs, cheque;
    platform::sys::Currency valor, desconto, acrescimo, valorPago;
    platform::sys::TDateTime vencimento = 0;
};

class CancelaPagtoService {
public:
    explicit CancelaPagtoService(platform::db::Database& db) : db_(db) {}
    // The paid instalment; nullopt when it is not paid or does not exist.
    std::optional<PagamentoCTP> Busca(int codCpt, int seqCtp);
    // Empties the six payment columns of the row, committed once; the code
    // and instalment as typed (a text that is no number throws, nothing changed).
    void Cancela(const std::string& codCpt, const std::string& seqCtp);

private:
    platform::db::Database& db_;
};

class TFrmCancelaPagto : public common::TForm {
public:
    TFrmCancelaPagto(platform::ui::Component* owner, platform::db::Database& db, bool comBusca = true);

    common::TEdit *EdtCod, *EdtSeq, *EdtCodEmp, *EdtCodFor, *EdtNomeFor, *EdtTipoDoc, *EdtNumDoc;
    common::TEdit *EdtValor, *EdtVenc, *EdtObs, *EdtDesc, *EdtAcres, *EdtValorPago, *EdtCheque;
    platform::ui::Button *BtnBuscaDados, *BtnOk, *BtnCancela;

    void FormShow();
    void BtnBuscaDadosClick();
    void BtnOkClick();

private:
    void Mostra(const PagamentoCTP& p);
    CancelaPagtoService service_;
};

}  // namespace nfeprogram
