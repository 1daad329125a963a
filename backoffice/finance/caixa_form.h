#pragma once
// The cash-book windows: the entry TFrm_LancaFluxo and the daily opening
// and closing TfrmAbreFecha_Caixa with its value prompt TfrmAbreFecha_Valor.
// The work is FluxoCaixaService's.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/fluxo_caixa.h"
#include "backoffice/finance/registros.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace backoffice::finance {

// "R$ 1.234,56" / "-R$ 1.234,56".
std::string FormataReais(Currency v);

// A cost-centre account typed under "9.99.999": the cost centre, or the
// message the forms show ("Permitido somente lançamento de 3º nível!" when
// `nivel3` and fewer than 4 digits, "Centro de custo não cadastrado",
// "Conta Sintética", "erro ao buscar o centro de custo"). Empty digits: no
// cost centre and no message.
// `sinteticas`: a synthetic account is a cost centre like any other (a filter).
struct CentroConferido {
    std::optional<CentroCustoAchado> centro;
    std::string mensagem;
    bool naoCadastrado = false;
    bool sintetica = false;
};
CentroConferido ConfereCentroCusto(platform::db::Database& db, const std::string& digitos, bool nivel3,
                                   bool sinteticas = false);
std::string SoDigitosDe(const std::string& texto);

// How a window's cost-centre account field behaves.
struct OpcoesCentroCusto {
    int tag = 0;              // the lookup's Tag (F2 and the button); 0: no lookup
    bool cadastro = false;    // F3 opens the cost-centre register (Tag 0)
    bool nivel3 = false;      // third-level accounts only
    bool sinteticas = false;  // synthetic accounts accepted
    // A synthetic account refused keeps the code accepted before (what a save stores).
    bool sinteticaMantemCodigo = false;
    // The cost centre's code, found or chosen; 0 when cleared.
    std::function<void(int codigo)> escolhido = {};
    std::function<bool()> semVerificar = {};
};
// The cost-centre account field: the account typed under "9.99.999" in
// `conta` and its description beside it. Leaving it looks the account up
// (empty: both cleared): refused, its message shows ("Centro de custo não
// cadastrado" clears the account too) and the focus goes back. The lookup
// writes the chosen centre's account, description and code.
common::DefinicaoCampoCodigo DefinicaoCentroCusto(ui::Component* dono, platform::db::Database& db,
                                                  common::TMaskEdit& conta, OpcoesCentroCusto opcoes);
// `escolhido` writing the code into a read-only edit beside the field ("" for none).
std::function<void(int)> CodigoNoCampo(ui::Edit* codigo);

class TfrmAbreFecha_Valor : public common::TForm {
public:
    TfrmAbreFecha_Valor(ui::Component* owner, const std::string& titulo, const std::string& descricao);
    ui::Label* LblDescricao;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOk, *BtnCancelar;
    bool Cancelado = true;
};

// The prompt for the deletion password. TfrmDeletaOS's prompt is being
// finished elsewhere; the cash book asks only here. nullopt: cancelled.
using PedeSenha = std::function<std::optional<std::string>(const std::string& texto)>;
PedeSenha PedeSenhaExclusao();

class TfrmAbreFecha_Caixa : public common::TForm {
public:
    TfrmAbreFecha_Caixa(ui::Component* owner, platform::db::Database& db, int codEmp);

    ui::DateTimePicker* EdtData;
    ui::PageControl* PageControl1;
    ui::Panel *PnlAberto, *PnlFechado, *PnlStatus;
    ui::Label *LDia, *LColocado, *LRestanteAnterior, *LTotalAbertura;
    ui::Button *BtnAbrir, *BtnFechar;
    ui::Label *LTotalC, *LTotalD, *LMovimentos, *LInicial, *LSubtotal, *LRetirado, *LRestante, *LStatus;
    double Valor_janela = 0;

    void FormShow();
    void EdtDataChange();
    void BtnAbrirClick();
    void BtnFecharClick();
    void AtualizaAbertura();
    void AtualizaFechamento();

private:
    bool Pede(const std::string& titulo, const std::string& descricao);
    FluxoCaixaService servico_;
};

class TFrm_LancaFluxo : public common::TForm {
public:
    TFrm_LancaFluxo(ui::Component* owner, platform::db::Database& db, int codEmp, PedeSenha senha = {}, int codUsu = 0);
    ~TFrm_LancaFluxo() override;

    common::TEdit* EdtMotivo;
    ui::RadioGroup* RgTipo;
    common::TCurrencyEdit* EdtValor;
    common::TComboBox* ComboEspecie;
    ui::Button *BtnAddEspecie, *BtnConsCentro, *BtnAddCentro, *BtnInserir, *BtnDeletar;
    common::TMaskEdit* EdtCentroCusto;
    common::TEdit* EdtDescricao;
    ui::DateTimePicker* EdtData;
    ui::DBGrid* DBGrid1;
    ui::Label *LTotalC, *LTotalD, *LMovimentos, *LInicial, *LSubtotal;

    void FormShow();
    void CarregaDia();
    bool EdtCentroCustoExit();
    void BtnInserirClick();
    void BtnDeletarClick();
    platform::db::MemDataSet& Movimentos() { return movs_; }
    int CentroEscolhido() const { return codCentro_; }

private:
    void Reinicia();
    FluxoCaixaService servico_;
    platform::db::Database& db_;
    PedeSenha senha_;
    platform::db::MemDataSet movs_;
    ui::DataSource* ds_;
    int codCentro_ = 0;
    std::unique_ptr<common::CampoCodigo> centro_;
};

}  // namespace backoffice::finance
