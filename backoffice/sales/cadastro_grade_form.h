#pragma once
// TfrmCadNovoNew: the base of registers that edit one table through a data
// set bound to their controls: a "Consulta" page with the list, its filter
// and fine search, a "Manutenção" page with the descendant's editors, and a
// toolbar that follows the data set's state, asking the rights of `Funcao`
// as the state changes. The descendant connects its data set to DSPadrao
// (an editable one, a MemDataSet read by its service) and saves through
// its service in Grava. On the master/detail base with its own toolbar: a
// record's lines, when it has any, are the base's (DefinicaoItens).
#include "backoffice/sales/cadastro_grade.h"
#include "backoffice/sales/ui.h"

#include <common/interposer.h>
#include <common/master_detail_form.h>

#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>
#include <string>

namespace backoffice::sales {

class TfrmCadNovoNew : public common::TFrmMestreDetalhe {
public:
    // `funcao`: the access code (Funcao); `itens`: the record's lines.
    TfrmCadNovoNew(ui::Component* owner, platform::db::Database& db, const std::string& funcao,
                   common::DefinicaoItens itens = {});
    ~TfrmCadNovoNew() override;

    // The window's own toolbar (the base's tool buttons stay unbuilt).
    ui::ToolBar* ToolBar1;
    ui::ToolButton *BtnNovo, *BtnSalvar, *BtnCancelar, *BtnAlterar, *BtnExcluir, *BtnAtualizar, *BtnSair;
    ui::PageControl* Paginas;
    ui::TabSheet *TabConsulta, *TabManutencao;
    ui::DataSource* DSPadrao;
    ui::DBGrid* VisualizaConsulta;
    common::TEdit* edtFiltro;
    ui::Button* btnFiltrar;
    common::TEdit* Localizar;

    // The field the fine search and a descendant's filter search.
    std::string Busca_campo;
    // The access code whose "I", "A" and "E" are asked.
    std::string Funcao;

    // The LIKE pattern of the filter edit.
    std::string StringSearch() const { return PadraoFiltroGrade(edtFiltro->Text()); }

    virtual void FormShow();
    void BtnNovoClick() override;
    virtual void BtnSalvarClick();
    void BtnCancelarClick() override;
    void BtnAlterarClick() override;
    void BtnExcluirClick() override;
    virtual void BtnAtualizarClick() { Atualiza(); }
    virtual void FiltrarClick() {}
    // A click on a list column's title: that column bold and searched.
    void TituloClicado(int coluna);
    void LocalizarChange();
    // The toolbar of the data set's state, the rights asked on a new
    // insert or edit (a refusal cancels it at once).
    void EstadoMudou();
    platform::db::DataSet* Dados() const { return DSPadrao->DataSet(); }
    bool Editando() const;
    // The title shown bold (the searched column).
    int ColunaNegrito() const { return negrito_; }

protected:
    // Posts the row; a descendant writes through its service here and
    // returns false when the save was refused (the row stays in editing).
    virtual bool Grava();
    // Deletes the current row, after the right and the question.
    virtual void Exclui();
    // Reads the list again.
    virtual void Atualiza() {}
    // The header is the data set's row: saved and deleted as above, the
    // toolbar following the data set's state; Esc closes.
    bool GravaCabecalho() override { return Grava(); }
    void ExcluiCabecalho() override { Exclui(); }
    void AbrePaineis(bool, bool) override {}
    void TeclaDaJanela(ui::Word& key, ui::ShiftState shift) override;

public:
    // The current row moved or the rows were read again.
    virtual void RegistroMudou() {}

private:
    class Ligacao;
    std::unique_ptr<Ligacao> ligacao_;
    platform::db::DataSetState ultimo_ = platform::db::DataSetState::Inactive;
    bool recusando_ = false;
    int negrito_ = 0;
};

}  // namespace backoffice::sales
