#pragma once
// "Gerenciamento de Remessas" (TfrmGerenciaRemessas, menu "C1027") and the
// contents of one remittance, "Cadastro de Remessa" (TfrmCadRemessa), over
// remessa.h. The manager also opens the return import of the chosen issuer.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/remessa.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <vector>

namespace backoffice::finance {

// Loads the issuer into the program's boleto component (the data module's
// SetarCedente) and gives it; null when it could not, having said why.
using CarregaCedente = std::function<boleto::TOrviBoleto*(int codCedente)>;

class TfrmCadRemessa : public common::TForm {
public:
    TfrmCadRemessa(ui::Component* owner, platform::db::Database& db, int codEmp, int codRemessa,
                   const std::string& cedente, const std::string& status, const std::string& data);
    ~TfrmCadRemessa() override;

    ui::Label *LblCodigo, *LblCedente, *LblStatus, *LblData;
    ui::Panel *PnlSuperior, *PnlBotoes, *PnlPendentes;
    ui::DBGrid *DBGrid1, *DBGrid2;
    ui::Button *BtnAcrescentar, *BtnExcluir, *BtnAcrescentarPendentes, *BtnCancelar;
    ui::CheckBox* ChkTodos;

    void FormShow();
    void BtnAcrescentarClick();
    void ChkTodosClick();
    void BtnAcrescentarPendentesClick();
    void BtnCancelarClick();
    void BtnExcluirClick();

private:
    void AbreBoletos();
    void Superior(bool ativo);
    bool Enviada();

    RemessasService servico_;
    int codRemessa_;
    std::vector<BoletoDaRemessa> boletos_, pendentes_;
    platform::db::MemDataSet linhas_, candidatos_;
    ui::DataSource *ds_, *dsPendentes_;
};

class TfrmGerenciaRemessas : public common::TForm {
public:
    TfrmGerenciaRemessas(ui::Component* owner, platform::db::Database& db, int codEmp, CarregaCedente carrega);
    ~TfrmGerenciaRemessas() override;

    ui::Panel *PnlFiltro, *PnlBotoes;
    ui::ComboBox* CmbCedente;
    ui::DateTimePicker *EdtDataIni, *EdtDataFim;
    ui::Button *BtnAtualizar, *BtnNova, *BtnExcluir, *BtnEditar, *BtnGerar, *BtnImportar;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void Lista();
    void BtnNovaClick();
    void BtnExcluirClick();
    void BtnEditarClick();
    void BtnGerarClick();
    void BtnImportarClick();
    // The issuer code of the chosen line (item data, not its text); 0 for none.
    int CedenteEscolhido() const;
    const std::string& PastaRemessa() const { return pastaRemessa_; }

private:
    const Remessa* Atual() const;

    platform::db::Database& db_;
    int codEmp_;
    RemessasService servico_;
    CarregaCedente carrega_;
    std::vector<int> cedentes_;
    std::vector<Remessa> remessas_;
    std::string pastaRemessa_, estRemessa_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::finance
