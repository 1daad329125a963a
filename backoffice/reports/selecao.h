#pragma once
// The selection form of a report: the period, "Todas as Empresas", the
// three buttons and the key handling each form asks for; the code fields
// with their lookup and the "all" boxes.
#include "backoffice/reports/relatorio.h"

#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice::reports {

namespace ui = platform::ui;

enum class TeclaEsc { Fecha, PorSair, Nenhuma };
enum class TeclaEnter { Proximo, Nenhuma };

class TFrmSelecaoRelatorio : public common::TForm {
public:
    TFrmSelecaoRelatorio(ui::Component* owner, ContextoRelatorio ctx, TeclaEsc esc, TeclaEnter enter);

    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Label* LblA;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnVis, *BtnImp, *BtnSair;

    // "&Visualizar" and "&Imprimir" both come here.
    virtual void Executa(SaidaRelatorio saida) = 0;
    const ContextoRelatorio& Contexto() const { return ctx_; }
    // From the close query until the form shows again: the fields the
    // closing takes the focus from are not looked up.
    bool Fechando() const { return fechando_; }

protected:
    // The caption, the buttons' row at `topoBotoes`, and OnClose freeing
    // the form; call at the end of the descendant's constructor.
    void Termina(const std::string& caption, int topoBotoes);

private:
    ContextoRelatorio ctx_;
    bool fechando_ = false;
};

// An "all" box: ticked clears code and name and disables the group; unticked
// enables it, clears both and puts the focus on the code.
void LigaCaixaTodos(ui::CheckBox& caixa, ui::GroupBox& grupo, common::TAlignedit& codigo, common::TEdit& nome);

// The code of a field as a whole number; a text that is not one stops the
// run with the conversion error ("'x' is not a valid integer value").
int CodigoDoCampo(const common::TAlignedit& codigo);

}  // namespace backoffice::reports
