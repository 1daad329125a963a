#pragma once
// The PAF-ECF fiscal menu (TFrmMenuFiscal) and the registers-file form
// (TfrmRegistrosDoPafEcf). Their work is pos/paf's; the forms ask, show the
// progress and tell the outcome or the error.
#include "pos/core/impressora.h"
#include "pos/paf/movimento.h"
#include "pos/paf/registros.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace pos {

// What the fiscal menu works with, set by the start-up (CriaObjetosDaPartida).
struct AmbienteMenuFiscal {
    ContextoJanelas* dm = nullptr;
    TFiscalECF* ecf = nullptr;
    paf::TdmRegistrosdoPaf* registros = nullptr;
};
AmbienteMenuFiscal& MenuFiscal();
// A window's keys: ESC closes it, F10 opens the fiscal menu.
void EscFechaF10MenuFiscal(platform::ui::Form& f);

// "Menu Fiscal": thirteen buttons in one column; Esc closes it. The printer's
// functions do nothing on a station without a fiscal printer.
class TFrmMenuFiscal : public common::TForm {
public:
    explicit TFrmMenuFiscal(platform::ui::Component* owner = nullptr);
    platform::ui::Panel* Panel1;
    platform::ui::Button *BtnLX, *BtnLMFC, *BtnLMFS, *BtnEspelhoMFD, *BtnArquivoMFD, *BtnIdentificacao,
        *BtnVendasPeriodo, *BtnTransfMesa, *BtnProducao, *btnParametros, *btnRegistrosPafEcf, *btnMovimentoPorECF,
        *btnMeiosPagamento;
    platform::ui::StatusBar* StatusBar1;

private:
    // Runs one function; its error is shown here.
    void Executa(const std::function<void()>& f);
};

// "Vendas por Período": the period's sales as the Sintegra file or, by the
// EFD choice, as the EFD ICMS/IPI file.
class TFrmVendasPeriodo : public common::TForm {
public:
    explicit TFrmVendasPeriodo(platform::ui::Component* owner = nullptr);
    platform::ui::GroupBox* GroupBox1;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::RadioGroup* RadioGroup1;
    platform::ui::Button *BtnOK, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
    void BtnOKClick();
};

// "Registros do PAF-ECF": the period and, for the partial stock, a list of
// products handed to the registers file.
class TfrmRegistrosDoPafEcf : public common::TForm {
public:
    explicit TfrmRegistrosDoPafEcf(platform::ui::Component* owner = nullptr);
    platform::ui::GroupBox* GroupBox1;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::Label* Label1;
    platform::ui::PageControl* PageControl1;
    platform::ui::Button *BtnGeraArquivo, *Button1, *Button2, *Button3;
    platform::ui::ProgressBar *ProgressBar1, *ProgressBar2;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::StatusBar* StatusBar1;

    // The product lookup's choice: bar code, name and code.
    std::string COD_PROParcial, DescricaoParcial;
    int COD_P = 0;

    void BtnGeraArquivoClick();
    void Button1Click();
    // Adds the chosen product (COD_PROParcial ...) once; false when it is there already.
    bool AdicionaParcial();
    void Button2Click();
    void Button3Click();
    // The partial list's product codes joined with ",".
    std::string ListaParcial() const;
    int ParcialCount() const { return static_cast<int>(parcial_.size()); }

    // Opens the product lookup and fills the choice above (the program's
    // own lookup unless a test sets it).
    std::function<void(TfrmRegistrosDoPafEcf&)> ConsultaProduto;

private:
    struct Item {
        std::string barra, descricao;
        int codigo;
    };
    void Gera(const std::string& parcial);
    void MostraParcial();
    std::vector<Item> parcial_;
};

// "Movimento por ECF": the registers file of one register of the company, or
// of each of them once, over a period (the whole stock).
class TFrmMovimentoPorECF : public common::TForm {
public:
    explicit TFrmMovimentoPorECF(platform::ui::Component* owner = nullptr);
    platform::ui::GroupBox* GroupBox1;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::Label *Label1, *LblECF;
    platform::ui::ComboBox* CmbECF;
    platform::ui::CheckBox* ChkTodos;
    platform::ui::Button *BtnGerar, *BtnSair;
    platform::ui::StatusBar* StatusBar1;

    // The registers of the company, by code (what the list shows).
    const std::vector<int>& Caixas() const { return caixas_; }
    // The files written, one per register asked.
    std::vector<std::string> BtnGerarClick();

private:
    std::vector<int> caixas_;
};

}  // namespace pos
