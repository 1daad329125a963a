#pragma once
// TfrmSelecionaItens ("Selecione os itens"): the account items offered for
// a partial payment (F3 on the table screen), each with its check box and
// the quantity to pay. F2 on a check box goes to its quantity, F3 marks or
// clears all, F6 confirms (at least one ticked), Esc cancels. The form
// opens with no item ticked.
#include "pos/core/contexto_janelas.h"
#include "pos/mesas/selecao.h"

#include <common/interposer.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pos {

class TfrmSelecionaItens : public common::TForm {
public:
    // The list is shared with the sale screen, which sells from it.
    TfrmSelecionaItens(platform::ui::Component* owner, ContextoJanelas& dm, std::shared_ptr<mesas::TListaItens> lista);

    std::shared_ptr<mesas::TListaItens> ListaItens;
    int CasasDecimais = 3;

    platform::ui::CheckBox* chkTodos;
    platform::ui::Label* lblRodape;
    struct LinhaItem {
        platform::ui::Panel* panel;
        platform::ui::CheckBox* check;
        platform::ui::Label* label;
        common::TEdit* edit;
    };
    std::vector<LinhaItem> Linhas;

    // The item panels of the list (call after filling it).
    void CriaItens();
    void FormShow();
    // The ticks and quantities typed back into the list.
    void LeItens();
    void MarcaTodos(bool sim);
    // Leaving a quantity edit: more than the account holds is refused.
    void SaiQuantidade(int i);
    // F6: true when the form ends with OK.
    bool Confirma();

    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    std::string Formato() const;
    ContextoJanelas& dm_;
};

}  // namespace pos
