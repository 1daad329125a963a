#pragma once
// Base register form (TFrmCadastroNovo), base list-report form
// (TFrmRelatorio) and the form helpers of the register flow.
#include "common/interposer.h"

#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <string>
#include <string_view>

namespace common {

// The rights question the register forms ask ("I", "A", "E", "C" under an
// access code); the program sets it at start-up. Unset, it denies
// everything.
using VerificaAcesso = std::function<bool(std::string_view funcao, std::string_view tipo)>;
void DefineVerificaAcesso(VerificaAcesso f);
bool Acesso(std::string_view funcao, std::string_view tipo);
// The refusal: "Você não tem permissão para efetuar esta operação." titled "Aviso".
void MostraSemPermissao();

// Selects the last item whose first three characters, trimmed, equal the
// code; none when no item does.
void PosicionaCombo(platform::ui::ComboBox& combo, std::string_view codigo);
std::string BuscaDescricao(std::string_view tabela, const TAlignedit& codigo, std::string_view colunaCodigo,
                           std::string_view colunaDescricao, platform::db::Transaction& transacao,
                           platform::db::Query& query);

std::string BuscaDescricaoDBEdit(std::string_view tabela, const platform::ui::DBEdit& codigo,
                                 std::string_view colunaCodigo, std::string_view colunaDescricao,
                                 platform::db::Transaction& transacao, platform::db::Query& query);

// The index of the last visible column of the grid, -1 when none is.
int UltimaColunaVisivel(platform::ui::DBGrid& grid);

// The key filter of an editable grid's key-down handler, which stores the
// answer back as the key (0 = swallowed): Insert never adds a row, Down
// stops at the last record, Tab stops at the last visible column of the last
// record. A grid that does not allow editing gets every key. The grid's
// editing switch and selected column are passed in.
platform::ui::Word FiltraTeclaGrid(bool permiteEdicao, platform::db::DataSet& ds, int colunaSelecionada,
                                   int ultimaColunaVisivel, platform::ui::Word key);

// The toolbar, keys, colour reset and required-field check of every
// register form. A descendant adds its fields on Panel1, its code field, its
// statement and transaction, and overrides the Btn*Click handlers (calling
// the base first) and Botoes.
class TFrmCadastroNovo : public TForm {
public:
    explicit TFrmCadastroNovo(platform::ui::Component* owner = nullptr);

    platform::ui::ToolBar* ToolBar1 = nullptr;
    platform::ui::ToolButton *BtnNovo = nullptr, *BtnGravar = nullptr, *BtnCancelar = nullptr, *BtnAlterar = nullptr,
                             *BtnExcluir = nullptr, *BtnConsultar = nullptr, *BtnSair = nullptr;
    platform::ui::StatusBar* SB = nullptr;
    platform::ui::Panel* Panel1 = nullptr;

    // Colour reset of an earlier failed save.
    virtual void BtnNovoClick();
    virtual void BtnCancelarClick();
    virtual void BtnExcluirClick();
    // The required-field check: false (after the message) when a required
    // field is empty; the descendant's save must then stop.
    virtual bool BtnGravarClick();
    virtual void BtnAlterarClick() {}
    virtual void BtnConsultarClick() {}
    void BtnSairClick() { Close(); }

    // The toolbar and inputs for an action letter: "N" new, "A" alter,
    // "G" saved or shown, "C" cancelled, "E" deleted.
    virtual void Botoes(char acao);
    // The name of the last empty required control of the last check.
    const std::string& CampoObrigatorio() const { return campoObrigatorio_; }

    void FormKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);

protected:
    // `barraPadrao` false: a window with a toolbar, keys and layout of its
    // own; none of the register's controls are built (their pointers stay null).
    TFrmCadastroNovo(platform::ui::Component* owner, bool barraPadrao);

    // "Alterar" of a register over one record: the right "A" under `acesso`
    // (refused: the "Aviso" box, false and nothing changed), then not
    // inserting, edit mode and the focus on `primeiro`.
    bool EntraEmAlteracao(std::string_view acesso, bool& inserindo, platform::ui::Control* primeiro);

private:
    std::string campoObrigatorio_;
};

// A list report of a register: order by "Código" or "Nome", preview or print.
class TFrmRelatorio : public TForm {
public:
    explicit TFrmRelatorio(platform::ui::Component* owner = nullptr);
    platform::ui::RadioGroup* Rdg;
    platform::ui::Button *BtnVis, *BtnImp, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
};

}  // namespace common
