#pragma once
// TfrmAdiantamentosMesa ("Adiantamento Mesa"): the advances of the account
// shown on the table screen (Ctrl+A). F2 new, F3 adds converted by the
// chosen currency's rate, Enter in the description adds as typed, F4 to the
// list, Del deletes the current advance after a question, Esc closes.
#include "pos/mesas/mesas.h"

#include <common/interposer.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace pos {

class TfrmAdiantamentosMesa : public common::TForm {
public:
    TfrmAdiantamentosMesa(platform::ui::Component* owner, mesas::TServicoMesas& servico);

    int CodigoDaMesa = 0;
    platform::ui::ComboBox *cbbMoedas, *cbbFormas;
    common::TEdit *edtDescricao, *edtValor;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Label* lblTeclas;

    void FormShow();
    void MostraAdiantamentos();
    void LimpaCampos();
    // Enter (as typed) or F3 (by the currency's rate).
    void Adiciona(bool convertida);
    // Del in the list: the current advance goes at once, as the key bar says.
    void ApagaAtual();

    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    mesas::TServicoMesas& s_;
    std::vector<mesas::Adiantamento> linhas_;
    std::vector<mesas::Currency> taxas_;
};

}  // namespace pos
