#pragma once
// "DAV [Orçamento]": the budget's header (customer, seller, sale type), its
// items by product code and quantity, and F5 closing it (printed as a DAV
// on the fiscal printer when there is one). Over pos/paf's TOrcamentoDAV.
#include "pos/core/impressora.h"
#include "pos/paf/dav.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace pos {

class TFrmDavOrcamento : public common::TForm {
public:
    TFrmDavOrcamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    common::TEdit *EdtCodCli, *EdtCodVend, *EdtCodTpv, *EdtCodPro, *EdtQuant;
    platform::ui::Label *EdtSequencia, *LblTotal;
    platform::ui::Button *BtnGravar, *BtnInserir, *BtnFechar;
    platform::ui::StringGrid* Grade;
    platform::ui::StatusBar* StatusBar1;

    // The header: a new open budget. False (told) when a code is missing.
    bool GravaCabecalho();
    // One item of the code and quantity typed; false (told) when refused.
    bool InsereItem();
    // F5: printed (with a printer) and recorded; the form ready for the next.
    bool FechaOrcamento();
    bool Aberto() const { return orcamento_ != nullptr; }

private:
    void Mostra();
    ContextoJanelas& dm_;
    TFiscalECF* ecf_;
    std::unique_ptr<paf::TOrcamentoDAV> orcamento_;
};

// "Consulta de Orçamento": the company's open budgets; "Imprimir DAV" prints
// the chosen one on the fiscal printer as its DAV and marks it printed (the
// A5 report with the first switch on, or on a station without a fiscal printer).
class TFrmConsOrcamento : public common::TForm {
public:
    TFrmConsOrcamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    platform::ui::StringGrid* Grade;
    platform::ui::Button *Button1, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
    void Pesquisa();
    void Button1Click();
    int CodigoAtual() const;

private:
    ContextoJanelas& dm_;
    TFiscalECF* ecf_;
    std::vector<int> codigos_;
};

}  // namespace pos
