#pragma once
// The purchase registers and lookups: carriers, CFOP with its taxes,
// entry/exit types and the invoice-model consult.
#include "backoffice/purchases/registros.h"

#include <backoffice/stock/formularios.h>
#include <common/cadastro_transportadora.h>
#include <common/campo_codigo.h>

namespace backoffice::purchases {

namespace ui = platform::ui;
using common::TFrmCadastroTabela;
using common::TFrmConsTabela;
using common::Valores;

// The carrier register, shared with the NF-e program.
using common::transportadoras::TFrmCadTransp;

// The CFOP register; opening loads the missing codes of the built-in list
// after asking "Gerar uma carga de CFOP?".
class TFrmCadCFOP : public TFrmCadastroTabela {
public:
    TFrmCadCFOP(ui::Component* owner, platform::db::Database& db, int codEmp, int tipoEmp);
    common::TEdit* EdtNome;
    common::TMemo* MemoInf;
    ui::CheckBox *CheckDestaca, *CheckSair, *CheckECF, *CheckPis, *CheckCSOSN;
    ui::Button* BtnTributacoes;
    void FormShow() override;
    void Botoes(char acao) override;
    void CarregaCFOP();
    void BtnTributacoesClick();
    // "Confirma a Exclusão do CFOP?" ("Atenção"); "Erro ao Excluir o CFOP" when refused.
    void BtnExcluirClick() override;
    Valores LeValores() const override;

protected:
    TFrmConsTabela* CriaConsulta() override;

private:
    int codEmp_, tipoEmp_;
};

// "Tributações CFOP": the company's default taxes of one CFOP.
class TfrmCFOP_Tributacoes : public common::TForm {
public:
    TfrmCFOP_Tributacoes(ui::Component* owner, platform::db::Database& db, int codEmp);
    int CFOPEditando = 0;
    std::string CFOPDescricao;
    bool inserindo = false;
    ui::Label *LTitulo, *edtDescICMS;
    common::TEdit* edtCodICMS;
    ui::Button *BtnConsICMS, *BtnSalvar, *BtnCancelar;
    common::TComboBox *ComboCST, *ComboCSTIPI, *ComboCSOSN, *ComboCSTPIS, *ComboCSTCOFINS;
    common::TCurrencyEdit *EdtRedu, *EdtAgreg, *EdtIPI, *EdtPIS, *EdtCOFINS, *EdtIR, *EdtCS, *EdtOutras;
    ui::CheckBox *CheckIsento, *CheckST;
    ui::Panel* PanelPisCofins;
    ui::RadioGroup* RadioOrigem;
    void FormShow();
    void edtCodICMSExit();
    void CheckSTClick();
    void BtnSalvarClick();

private:
    platform::db::Database& db_;
    int codEmp_;
    TributacoesCfop trib_;
};

class TFrmCadTipoES : public TFrmCadastroTabela {
public:
    TFrmCadTipoES(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;
    ui::RadioGroup *RadioTipo, *RadioPreco;
    common::TEdit *EdtCFOPEstadoTrib, *EdtCFOPEstadoSub, *EdtCFOPForaTrib, *EdtCFOPForaSub, *EdtCodGRP, *EdtCodLocal;
    common::TEdit *EdtNomeCFOPEstadoTrib, *EdtNomeCFOPEstadoSub, *EdtNomeCFOPForaTrib, *EdtNomeCFOPForaSub,
        *EdtNomeGRP, *EdtNomeLocal;
    ui::CheckBox *CheckControla, *CheckAtualiza;
    void FormShow() override;
    // The name of a CFOP, group or location code; false (after the message) when none.
    bool SaiCFOP(common::TEdit& cod, common::TEdit& nome);
    bool SaiGRP();
    bool SaiLocal();

protected:
    void Padroes() override;
    TFrmConsTabela* CriaConsulta() override;

private:
    std::vector<std::unique_ptr<common::CampoCodigo>> campos_;  // the four CFOPs
    std::unique_ptr<common::CampoCodigo> campoGRP_, campoLocal_;
};

using common::consultas::CriaTFrmConsModelo;
using common::consultas::CriaTFrmConsTransp;
TFrmConsTabela* CriaTFrmConsCFOP(ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsTipoES(ui::Component* owner, platform::db::Database& db);

// Menu lookups that create their register: entry/exit type Tag 1.
void RegistraReceptoresDoMenu(common::Banco banco);

}  // namespace backoffice::purchases
