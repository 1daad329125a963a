#pragma once
// The payables lookups: "Consulta Lançamentos Contas Pagar"
// (TFrmConsLancPagar; Tag 0 hands the chosen payable to the register, Tag 1
// lists paid ones and opens the payment cancellation TFrmCancelaPagto on the
// chosen row) and "Consulta de Contas a Pagar" (TFrmConsPagar). Over
// cons_pagar.h; the pending flag through ContasPagarService.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/cons_pagar.h"
#include "backoffice/finance/pagar_form.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace backoffice::finance {

// What both lookups share: the list of payables with its red pending rows,
// "&Itens" for a row with a purchase entry, the pending flag toggle that
// searches again and returns to the same code.
class TFrmConsPagarBase : public common::TFrmConsNovo {
public:
    TFrmConsPagarBase(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas, int codUsu);
    ~TFrmConsPagarBase() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TAlignedit* EdtCodFor;
    common::TEdit* EdtNomeFor;
    ui::Button *BtnConsFor, *BtnItens, *BtnPendente;
    ui::Button*& BtnOk = BtnOK;
    ui::CheckBox* CheckEmp;
    ui::DBGrid*& DBGrid1 = DBGrid;

    virtual void BtnOkClick() = 0;
    void BtnItensClick();
    void BtnPendenteClick();
    // Every row of the list (the rest read first).
    const std::vector<ContaPagar>& Contas() {
        LinhasConsulta().FillAll();
        return contas_;
    }
    // The row under the cursor; nullptr on an empty list.
    const ContaPagar* Atual() const;

protected:
    // Puts the list `busca` opens in the grid (read as it is wanted) and the
    // cursor back on the remembered code.
    void Mostra(const std::function<std::unique_ptr<platform::db::QuerySource>()>& busca);
    ConsultaPagarService::CadaConta AoLer();  // each row read: its grid row, and kept in contas_
    void Moveu();
    // Binds the supplier code to its lookup (Tag `tag`).
    void LigaFornecedor(int tag, std::function<bool()> semVerificar);
    platform::db::Database& db_;
    ConsultaPagarService consulta_;
    // The list's statement, kept between searches; each search's rows in a
    // read-only transaction of their own, with the user's companies read there.
    platform::db::Transaction trLista_;
    platform::db::Query lista_, empresas_, classe_, centro_;
    ConsultaPagarService::ListaMantida mantida_;
    ContasPagarService contasPagar_;
    JanelasPagar janelas_;
    std::unique_ptr<common::CampoCodigo> campoFor_;
    std::vector<ContaPagar> contas_;
    int lembrado_ = 0;
    int tagItens_ = 1;  // the Tag TFrmItensEntradas gets
};

class TFrmConsLancPagar : public TFrmConsPagarBase {
public:
    TFrmConsLancPagar(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas = {},
                      int codUsu = 0);

    ui::GroupBox *GB2, *GB3;
    common::TEdit* EdtCod;
    // Tag 0: the chosen payable goes back to the register.
    std::function<void(const ContaPagar&)> aoEscolher;

    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick() override;
    void BtnLocalizarClick();
};

class TFrmConsPagar : public TFrmConsPagarBase {
public:
    TFrmConsPagar(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas = {}, int codUsu = 0);

    ui::GroupBox* GB2;
    ui::RadioGroup* RDG;
    ui::CheckBox* CheckPendente;
    ui::Label* LTotal;

    void FormShow() override;
    void BtnOkClick() override;
    // The period's total is read once the first page shows ("..." meanwhile);
    // at once when that page held every row.
    bool SomandoTotal() const { return aSomar_.has_value(); }
    void TerminaTotal();

private:
    ui::Timer* soma_;
    std::optional<FiltroConsPagar> aSomar_;
};

}  // namespace backoffice::finance
