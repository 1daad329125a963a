#pragma once
// The stations register "Cadastro de Caixa" and its lookup "Consulta de
// Caixa": a window over Caixas (caixas.h) that moves texts between its
// controls and the service.
#include "backoffice/stations/caixas.h"
#include "backoffice/stations/contexto.h"

#include <common/campo_codigo.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>

#include <memory>
#include <utility>
#include <vector>

namespace backoffice::stations {

namespace ui = platform::ui;

class TFrmCadCaixa : public common::TFrmCadastroTabela {
public:
    TFrmCadCaixa(ui::Component* owner, ContextoEstacoes ctx);
    ~TFrmCadCaixa() override;

    common::TAlignedit*& cod_cai = codigo;
    common::TEdit *EdtDescricao, *EdtTamDesc, *EdtSerieNFCe;
    ui::PageControl* PageControl1;
    ui::TabSheet *TabCaixa, *TabGerencial, *TabMensagem, *TabAliquotas, *TabFormas;
    common::TComboBox *ComboPorta, *ComboGaveta, *ComboCasas, *ComboCasasUnit;
    ui::CheckBox *CheckMFD, *CheckTruncar, *CheckComprovante, *CheckCortaPapel;
    common::TEdit *EdtMarca, *EdtModelo, *EdtSerie, *EdtMFAdicional, *EdtTipoECF, *EdtVersaoSB, *EdtCNPJUsuario,
        *EdtIEUsuario, *EdtCodNacional, *EdtDataSB, *EdtHoraSB, *EdtNumUsuario;
    common::TComboBox *ComboBalanca, *ComboPortaBalanca, *ComboBaud;
    ui::CheckBox *CheckTEF, *CheckExportar;
    common::TEdit *EdtIPTEF, *EdtIdLoja, *EdtTerminal, *EdtCaminhoBanco, *EdtIntervaloRX, *EdtIntervaloTX,
        *EdtDiasPAF, *EdtCaminhoMonitor;
    common::TComboBox *ComboTipoEmissao, *ComboFicha;
    common::TEdit *EdtLinha1, *EdtLinha2, *EdtLinha3, *EdtIndiceOS, *EdtIndiceOrcamento, *EdtIndiceMesa;
    // The ICMS-group and payment-form indices of the station.
    common::TEdit *EdtCodGrp, *EdtNomeGrp, *EdtIndiceECF, *EdtIndiceR03;
    ui::Button *BtnGravaGrp, *BtnExcluiGrp, *BtnConsGrp;
    ui::StringGrid* GridGrp;
    common::TEdit *EdtCodForma, *EdtNomeForma, *EdtIndiceForma, *EdtDescricaoECF;
    ui::Button *BtnGravaForma, *BtnExcluiForma, *BtnConsForma;
    ui::StringGrid* GridForma;

    void BtnAlterarClick() override;
    void Botoes(char acao) override;

    // The controls as column texts, and back (a station read or chosen).
    Valores LeValores() const override;
    void Preenche(const Valores& v) override;
    void ComboBalancaChange();
    void CheckTEFClick();
    void PageControl1Change();
    void BtnGravaGrpClick();
    void BtnExcluiGrpClick();
    void BtnGravaFormaClick();
    void BtnExcluiFormaClick();
    Caixas& Servico() { return caixas_; }

protected:
    void Padroes() override;
    common::TFrmConsTabela* CriaConsulta() override;
    // The page of the management indices after every save.
    void AposGravar(bool gravou) override;
    bool ConfirmaExclusao() override;

private:
    // The inputs that hold a column as typed, and the boxes that hold "S"/"N".
    std::vector<std::pair<const char*, common::TEdit*>> Textos() const;
    std::vector<std::pair<const char*, ui::CheckBox*>> Marcas() const;
    void CarregaIndices();
    // An index row saved: on a refusal its message and the input it names;
    // otherwise the lists again and the inputs cleared from the code on.
    void AposGravarIndice(const common::Resultado& r, common::CampoCodigo& campo, common::TEdit* indice,
                          const char* faltaIndice, common::TEdit* extra, const char* faltaExtra);
    // The index row of the grid's line, after the confirmation.
    void ExcluiIndice(ui::StringGrid* grade, const std::function<common::Resultado(int)>& exclui);
    void HabilitaIndices(bool on);
    int Codigo() const;
    void Mensagem(const common::Resultado& r) const;

    ContextoEstacoes ctx_;
    Caixas& caixas_;  // the register's own
    std::unique_ptr<common::CampoCodigo> campoGrp_, campoForma_;
};

// "Consulta de Caixa": the company's stations; Tag 0 fills the register
// open, Tag 1 opens a register with the row.
common::TFrmConsTabela* CriaTFrmConsCaixa(ui::Component* owner, ContextoEstacoes ctx);
void RegistraReceptoresCaixa(std::function<ContextoEstacoes()> ctx);

}  // namespace backoffice::stations
