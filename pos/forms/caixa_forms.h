#pragma once
// The cash-register windows of the day: withdrawals and supplies
// (TFrmEntradaValores, Tag 0 / 1), the value-entry dialog
// (TfrmEntradaValoresDiversos), the closing (TFrmFechamento), the coin
// conference (TfrmConfereCaixa), the per-user report (TfrmRelUsuario) and
// the sales summary (TFrmConsVendasCaixa).
// Their work is in pos/cash; the windows ask, show and print.
#include "pos/cash/caixa.h"
#include "pos/forms/shells.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

// Prints lines on the 40-column receipt printer.
void ImprimeLinhas(TDMRelatorios& rel, const std::vector<std::string>& linhas);

class TFrmEntradaValores : public common::TForm {
public:
    TFrmEntradaValores(platform::ui::Component* owner, TDM& dm, TFiscalECF& ecf, TDMRelatorios& rel);
    platform::ui::Label* Label1;
    platform::ui::CurrencyEdit *EdtValor, *EdtTotal;
    common::TEdit* edtOBS;
    platform::ui::ListBox* Caixa;
    platform::ui::Button *BtnOK, *BtnCancelar;
    void FormShow();
    void BtnOKClick();

private:
    void Atualiza();
    TDM& dm_;
    TFiscalECF& ecf_;
    TDMRelatorios& rel_;
    Currency total_;
};

enum class TfrmEntradaValoresDiversosTipo { etrValorReais, etrMemo };

class TfrmEntradaValoresDiversos : public common::TForm {
public:
    explicit TfrmEntradaValoresDiversos(platform::ui::Component* owner = nullptr);
    platform::ui::Panel* pnlCaption;
    platform::ui::CurrencyEdit* edtValor;
    platform::ui::Memo* edtMemo;
    platform::ui::Button *btnCancela, *btnConfirma;
    TfrmEntradaValoresDiversosTipo TipoEntrada = TfrmEntradaValoresDiversosTipo::etrValorReais;

    static bool ValorEmReais(double& valor, const std::string& titulo);
    static bool ValorMemo(std::string& valor, const std::string& titulo);
};

class TfrmConfereCaixa : public common::TForm {
public:
    explicit TfrmConfereCaixa(platform::ui::Component* owner, TDM& dm);
    Currency Valor, ValorAdicionado;
    platform::ui::ComboBox* cbbMoedas;
    platform::ui::CurrencyEdit* edtValor;
    platform::ui::Label *lblTotCaixa, *lblSOma;
    platform::ui::ListBox* tvConfere;
    void FormShow();
    void Acrescenta();
    void Remove(int indice);

private:
    void Soma();
    TDM& dm_;
    std::vector<std::pair<std::string, std::string>> moedas_;  // text, kind letter + rate
    std::vector<EntradaConferencia> entradas_;
};

// The document of a reading the printer just made: its data (the X reading's
// day so far, the Z reduction's closed day) in a window and in the receipt
// printer's file.
class TFrmDocumentoLeitura : public common::TForm {
public:
    TFrmDocumentoLeitura(platform::ui::Component* owner, const std::string& titulo, const std::string& texto);
    platform::ui::Memo* MemoDocumento;
    platform::ui::Button* BtnFechar;
};
// Nothing without a printer or when the printer gives no data.
void MostraLeitura(TFiscalECF& ecf, TDMRelatorios* rel, const std::string& titulo, bool reducaoZ);

class TFrmFechamento : public common::TForm {
public:
    TFrmFechamento(platform::ui::Component* owner, TDM& dm, TFiscalECF& ecf);
    ~TFrmFechamento() override;
    common::TEdit *EdtCodCaixa, *EdtNomeCaixa;
    platform::ui::MaskEdit *EdtData, *EdtHora;
    platform::ui::StatusBar* StatusBar1;
    platform::ui::Button *BtnOk, *BtnSair;
    void FormShow();
    void BtnOkClick();
    // Where the Z reduction's document is also printed (set by the main form).
    TDMRelatorios* Relatorios = nullptr;

private:
    TDM& dm_;
    TFiscalECF& ecf_;
    TDateTime movimento_ = 0;
};

class TfrmRelUsuario : public common::TForm {
public:
    TfrmRelUsuario(platform::ui::Component* owner, TDM& dm, TDMRelatorios& rel);
    platform::ui::ComboBox* cbUsuario;
    platform::ui::MaskEdit *edtData, *edtTIni, *edtDataFim, *edtTFim;
    platform::ui::Button* BtnImprimir;
    void FormShow();
    void Imprimir();

private:
    TDM& dm_;
    TDMRelatorios& rel_;
    std::vector<int> codigos_;
};

// "Resumo de Vendas": the payment-form totals of the signed-in user at this
// register in a period, on screen and printed.
class TFrmConsVendasCaixa : public common::TForm {
public:
    TFrmConsVendasCaixa(platform::ui::Component* owner, TDM& dm, TDMRelatorios& rel);
    platform::ui::MaskEdit *EdtDataIni, *edtHoraIni, *EdtDataFim, *EdtHoraFim;
    platform::ui::CheckBox* ckSuprimento;
    platform::ui::DBGrid* DBGrid2;
    platform::ui::CurrencyEdit* EdtTotalVendas;
    platform::ui::Button *BtnOk, *BtnImprimir, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
    platform::db::MemDataSet QTotalFormas;
    void FormShow();
    void BtnOkClick();
    void BtnImprimirClick();

private:
    // The period of the fields; an incomplete time is the day's first or last second.
    bool Periodo(TDateTime& inicio, TDateTime& fim);
    TDM& dm_;
    TDMRelatorios& rel_;
    platform::ui::DataSource* ds_;
};

}  // namespace pos
