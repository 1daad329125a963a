#pragma once
// The stock adjustment with its lookup, and the stock recalculation. The
// forms only wire controls to movimentos.h / recalculo.h.
#include "backoffice/stock/movimentos.h"

#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace backoffice::stock {

namespace ui = platform::ui;

// The signed-in user and company the movement forms work for.
struct ContextoMovimento {
    int codEmp = 0;
    int codUsu = 0;
};

class TFrmConsAcertoEstoque;

class TFrmAcertoEstoque : public common::TFrmCadastroNovo {
public:
    TFrmAcertoEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmAcertoEstoque() override;

    ui::Panel *PanelCab, *PanelItens;
    common::TAlignedit* cod_ace;
    ui::DateTimePicker* EdtData;
    common::TEdit *EdtCodMot, *EdtNomeMot, *EdtCodLocal, *EdtNomeLocal;
    common::TMemo* MemoOBS;
    common::TEdit *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit *EdtEstoque, *EdtQuant, *QuantEnt;
    common::TMaskEdit* EdtDataValidade;
    ui::CheckBox* CheckFator;
    ui::Button *BtnGrava, *BtnExclui, *BtnColetor;
    ui::ProgressBar* ProgressBar1;
    ui::DBGrid* DBGrid1;
    ui::OpenDialog* OpenDialog1;

    bool inserindo = false;

    void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void EdtCodProExit();
    void EdtCodMotExit();
    void EdtCodLocalExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void BtnColetorClick();
    void BuscaItens();
    void LimpaItens();
    // A saved adjustment handed over by the lookup.
    void Preenche(const CabecalhoAcerto& c);

    AcertoEstoque& Logica() { return acerto_; }
    platform::db::Query& Itens() { return itens_; }

private:
    bool CabecalhoAberto() const;
    void AbrePaineis(bool cabecalho, bool itens);
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    AcertoEstoque acerto_;
    platform::db::Transaction trConsulta_;
    platform::db::Query itens_, consulta_;
    ui::DataSource* dsItens_;
    int codPro_ = 0;
};

// Search kinds: 0 "CÓDIGO", 1 "DATA".
class TFrmConsAcertoEstoque : public common::TForm {
public:
    TFrmConsAcertoEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmConsAcertoEstoque() override;

    common::TComboBox* ComboCons;
    common::TEdit* EdtCodigo;
    ui::DateTimePicker *DtIni, *DtFin;
    ui::CheckBox* CheckTodas;
    ui::Button *BtnOK, *BtnSair, *BtnLocalizar;
    ui::DBGrid* DBGrid1;

    // Tag 0: the adjustment form that opened the lookup; Tag 1 creates one.
    TFrmAcertoEstoque* origem = nullptr;
    std::function<TFrmAcertoEstoque*()> criaAcerto;

    void FormShow();
    void ComboConsChange();
    void BtnOKClick();
    void BtnLocalizarClick();
    platform::db::Query& Resultado() { return q_; }

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

class TFrmRecEstoque : public common::TForm {
public:
    TFrmRecEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmRecEstoque() override;

    common::TEdit *EdtCodLocal, *EdtNomeLocal, *EdtCodSetor, *EdtNomeSetor;
    ui::Button *BtnOK, *BtnSair;
    ui::StatusBar* StatusBar1;

    void EdtCodLocalExit();
    void EdtCodSetorExit();
    void BtnOKClick();

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
};

// Transfers between locations; rights under "M014". No altering, no lookup:
// a transfer is created, filled and deleted while the form is open.
class TFrmTransfLocaisEstoque : public common::TFrmCadastroNovo {
public:
    TFrmTransfLocaisEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmTransfLocaisEstoque() override;

    ui::Panel *PanelCab, *PanelItens;
    common::TAlignedit* EdtCodigo;
    common::TEdit *EdtData, *EdtCodOrigem, *EdtNomeOrigem, *EdtCodDestino, *EdtNomeDestino;
    common::TEdit *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit *EdtQuant, *EdtEstoqueOrigem, *EdtEstoqueDestino;
    ui::Button *BtnGrava, *BtnExclui;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void BtnNovoClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void Botoes(char acao) override;
    void EdtCodProExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void BuscaItens();
    void LimpaItens();
    void BuscaLocaisDefault();

private:
    void Abre(bool cabecalho, bool itens);
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    TransferenciaLocais transf_;
    platform::db::Transaction trConsulta_;
    platform::db::Query itens_;
    ui::DataSource* dsItens_;
    int codPro_ = 0;
};

// Production records; rights under "M012", as the adjustment's. Alterar
// changes only the date of a saved record.
class TFrmRegistroProducao : public common::TFrmCadastroNovo {
public:
    TFrmRegistroProducao(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmRegistroProducao() override;

    ui::Panel *PanelCab, *PanelItens;
    common::TAlignedit* EdtCodigo;
    ui::DateTimePicker* EdtData;
    common::TEdit *EdtCodLocal, *EdtNomeLocal, *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit* EdtQuant;
    ui::Button *BtnGrava, *BtnExclui;
    ui::DBGrid* DBGrid1;
    bool inserindo = false;

    void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void Botoes(char acao) override;
    void EdtCodProExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void BuscaItens();
    void LimpaItens();
    void BtnConsultarClick() override;
    // A record chosen in the lookup: shown saved, with its lines.
    void Preenche(int codigo, platform::sys::TDateTime data, int local, const std::string& descricaoLocal);

private:
    void Abre(bool cabecalho, bool itens);
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    RegistroProducao producao_;
    platform::db::Transaction trConsulta_;
    platform::db::Query itens_;
    ui::DataSource* dsItens_;
    int codPro_ = 0;
};

// The keys of the lookups: Enter moves to the next control, Esc presses `sair`.
void TeclasDeConsulta(common::TForm& f, ui::Button& sair);

// The production records of a period, of the company or of every company;
// "&Localizar" or a double click hands the row to the production form that
// opened it (Tag 0), refusing another company's.
class TFrmConsRegistroProducao : public common::TForm {
public:
    TFrmConsRegistroProducao(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmConsRegistroProducao() override;
    ui::DateTimePicker *DtIni, *DtFin;
    ui::CheckBox* CheckTodas;
    ui::Button *BtnOK, *BtnSair, *BtnLocalizar;
    ui::DBGrid* DBGrid1;
    TFrmRegistroProducao* origem = nullptr;
    void BtnOKClick();
    void BtnLocalizarClick();
    platform::db::Query& Resultado() { return q_; }

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

// The access code whose "A" right the recalculation asks.
inline constexpr const char* kFuncaoRecalculo = "P001";

}  // namespace backoffice::stock
