#pragma once
// The selection form of a report: the period, "Todas as Empresas", the
// three buttons and the key handling each form asks for; the code fields
// with their lookup and the "all" boxes.
#include "backoffice/reports/escolha.h"
#include "backoffice/reports/relatorio.h"

#include <common/campo_codigo.h>

#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <map>
#include <stdexcept>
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
    // What the form does with Esc and Enter (Nenhuma: left to the focused control).
    void DefineTeclas(TeclaEsc esc, TeclaEnter enter) {
        esc_ = esc;
        enter_ = enter;
    }
    // The caption, the buttons' row at `topoBotoes`, and OnClose freeing
    // the form; call at the end of the descendant's constructor.
    void Termina(const std::string& caption, int topoBotoes);

    // ---- A filter page built from its definition
public:
    // The control `nome` the definition made (std::out_of_range when none of that kind).
    template <class T>
    T* NaPagina(const std::string& nome) const {
        auto i = pagina_.find(nome);
        T* t = i == pagina_.end() ? nullptr : dynamic_cast<T*>(i->second);
        if (!t) throw std::out_of_range("no control " + nome);
        return t;
    }
    // The code field whose code edit is `nome`.
    common::ControlesCodigo& CodigoNaPagina(const std::string& nome) { return codigosPagina_.at(nome); }

protected:
    // The window's name and size, then each control in order; a code field is
    // handed to `liga` for its lookup. Termina(def) ends the window.
    using LigaCodigo = std::function<void(common::ControlesCodigo&, const ItemEscolha&)>;
    void MontaPagina(const DefinicaoEscolha& def, const LigaCodigo& liga);
    void Termina(const DefinicaoEscolha& def) { Termina(def.caption, def.topoBotoes); }
    // A code's edit, "..." button and name, in a 420 x 52 box captioned
    // `caption` (named "Grp" + `codigo`) or straight on `pai`; not bound.
    void CriaCaixaCodigo(common::ControlesCodigo& c, ui::Control* pai, const std::string& codigo,
                         const std::string& nome, const std::string& caption, int x, int y, bool comGrupo);
    // A range's codes and names emptied.
    static void LimpaFaixa(common::ControlesCodigo& ini, common::ControlesCodigo& fin);
    // `todos` checked: the range emptied and closed; unchecked: open, the start focused.
    static void TodosNaFaixa(const ui::CheckBox& todos, ui::GroupBox& caixa, common::ControlesCodigo& ini,
                             common::ControlesCodigo& fin);

private:
    void MontaCodigo(const ItemEscolha& i, ui::Control* pai, const LigaCodigo& liga);
    std::map<std::string, ui::Control*> pagina_;
    std::map<std::string, common::ControlesCodigo> codigosPagina_;

private:
    ContextoRelatorio ctx_;
    bool fechando_ = false;
    TeclaEsc esc_ = TeclaEsc::Fecha;
    TeclaEnter enter_ = TeclaEnter::Proximo;
};

// An "all" box: ticked clears code and name and disables the group; unticked
// enables it, clears both and puts the focus on the code.
void LigaCaixaTodos(ui::CheckBox& caixa, ui::GroupBox& grupo, common::TAlignedit& codigo, common::TEdit& nome);

// The code of a field as a whole number; a text that is not one stops the
// run with the conversion error ("'x' is not a valid integer value").
int CodigoDoCampo(const common::TAlignedit& codigo);

}  // namespace backoffice::reports
