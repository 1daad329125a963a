#pragma once
// The register's closing: the coin conference (TfrmConfereCaixa), the closing
// (TFrmFechamento) and the document of the reading it made.
// Their work is in pos/cash; the windows ask, show and print.
#include "pos/cash/caixa.h"
#include "pos/forms/modulos.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TfrmConfereCaixa : public common::TForm {
public:
    explicit TfrmConfereCaixa(platform::ui::Component* owner, ContextoJanelas& dm);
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
    ContextoJanelas& dm_;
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
    TFrmFechamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf);
    ~TFrmFechamento() override;
    common::TEdit *EdtCodCaixa, *EdtNomeCaixa;
    platform::ui::MaskEdit *EdtData, *EdtHora;
    platform::ui::StatusBar* StatusBar1;
    platform::ui::Button *BtnOk, *BtnMenuFiscal, *BtnSair;
    void FormShow();
    void BtnOkClick();
    // Where the Z reduction's document is also printed (set by the main form).
    TDMRelatorios* Relatorios = nullptr;

private:
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    TDateTime movimento_ = 0;
};

}  // namespace pos
