#pragma once
// "Contas a Receber [Duplicata]" (TFrmCTRDuplicata, menu "M037" and the
// receivables pop-up's "Duplicata") over duplicata.h: a sale's instalments
// printed as duplicates on the matrix grid or as a carnet (Report/carne.fr3),
// an instalment's document number and change, and one receivable's duplicate.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/duplicata.h"

#include <common/interposer.h>
#include <common/matriz.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <vector>

namespace backoffice::finance {

class TFrmCTRDuplicata : public common::TForm {
public:
    TFrmCTRDuplicata(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa);
    ~TFrmCTRDuplicata() override;

    ui::PageControl* PageControl1;
    ui::TabSheet *TabVendas, *TabAvulsa;
    // Page "Vendas".
    common::TAlignedit* EdtVenda;
    ui::SpeedButton* BtnConsVenda;
    ui::Button *BtnOk, *BtnSair, *BtnNumDoc, *BtnImprime, *BtnSelTodas, *BtnAlterar, *BtnCarne;
    common::TEdit *EdtDataVenda, *EdtTotalVenda, *EdtNotaFiscal, *EdtCupom, *EdtCodCli, *EdtNomeCli, *EdtCodTpv,
        *EdtNomeTpv;
    ui::DBGrid* DBGrid1;
    ui::Panel* PnlDocumento;
    common::TEdit* EdtNumDoc;
    ui::Button *BtnOkDoc, *BtnCancelaDoc;
    // Page "Avulsa".
    common::TAlignedit *EdtCodigo, *EdtSequencia;
    ui::Button *BtnOkAvulsa, *BtnSairAvulsa, *BtnImprimeAvulsa, *BtnLancamento;
    common::TEdit *EdtCodCliAvulsa, *EdtNomeCliAvulsa, *EdtEmissao, *EdtValor, *EdtVencimento, *EdtDocumento,
        *EdtDuplicata, *EdtParcela;

    void FormShow();
    void BtnOkClick();
    void BtnSelTodasClick();
    void BtnNumDocClick();
    void BtnOkDocClick();
    void BtnAlterarClick();
    void BtnImprimeClick();
    void BtnCarneClick();
    void BtnOkAvulsaClick();
    void BtnImprimeAvulsaClick();
    void BtnLancamentoClick();

    // The last matrix printout as text (what the preview showed).
    const std::string& Impressao() const { return impressao_; }
    // The instalment count N of the loaded sale.
    int NumeroParcelas() const { return numeroParcelas_; }
    // How the printouts are shown; by default the matrix preview and the
    // report preview.
    std::function<void(const std::string&)> mostraMatriz;
    std::function<void(platform::db::MemDataSet& parcelas, platform::db::MemDataSet& itens)> mostraCarne;

private:
    void BuscaParcelas();
    void LimpaVenda();
    void LimpaAvulsa();
    void Botoes();
    const ParcelaDuplicata* Atual() const;

    platform::db::Database& db_;
    int codEmp_, codCaixa_;
    DuplicataService servico_;
    std::optional<VendaDuplicata> venda_;
    std::vector<ParcelaDuplicata> parcelas_;
    std::optional<ParcelaDuplicata> avulsa_;
    int numeroParcelas_ = 0;
    std::string impressao_;
    common::TMatriz paginas_{140, 17, 36};  // the last printout, for the matrix output
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::finance
