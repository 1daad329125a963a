#pragma once
// The fiscal-memory readings and the MFD file: the range of a printer report
// asked and handed to the printer facade (MenuFiscal()'s printer). Nothing
// reaches the printer without one. Esc closes each.
#include "pos/core/impressora.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

// LMFC (Tag 0) or LMFS (Tag 1) by dates or by Z counters, printed or saved
// as the signed mirror file. The mode chosen last is kept while the program runs.
class TFrmLMF : public common::TForm {
public:
    explicit TFrmLMF(platform::ui::Component* owner = nullptr);
    platform::ui::RadioButton *RdgPeriodo, *RdgCRZ;
    platform::ui::Label* LabelTitulo;
    platform::ui::GroupBox *GBData, *GBCRZ;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TEdit *EdtCRZInicial, *EdtCRZFinal;
    platform::ui::Button *BtnImprimir, *BtnGravarEspelho;
    platform::ui::StatusBar* StatusBar1;
    void RdgPeriodoClick();
    void RdgCRZClick();
    void BtnImprimirClick();
    void BtnGravarEspelhoClick();

private:
    bool Reducoes(int& inicial, int& final);
};

// "Arquivo MFD": the detail memory in the Ato Cotepe 17/04 format by dates or COO.
class TFrmEspelhoMFD : public common::TForm {
public:
    explicit TFrmEspelhoMFD(platform::ui::Component* owner = nullptr);
    platform::ui::RadioButton *RdgPeriodo, *RdgCRZ;
    platform::ui::Label* LabelTitulo;
    platform::ui::GroupBox *GBData, *GBCRZ;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TEdit *EdtCOOInicial, *EdtCOOFinal;
    platform::ui::Button *BtnGravarEspelho, *BtnSair;
    platform::ui::StatusBar* StatusBar1;
    void RdgPeriodoClick();
    void RdgCRZClick();
    void BtnGravarEspelhoClick();
    // The file, signed and announced; its path.
    std::string GravaArquivoMFD();
};

// "Leitura de MF por Redução": the complete reading printed by CRZ range.
class TFrmLMFRed : public common::TForm {
public:
    explicit TFrmLMFRed(platform::ui::Component* owner = nullptr);
    common::TEdit *EdtRedIni, *EdtRedFin;
    platform::ui::Button *BtnOk, *BtnCancelar, *BtnMenuFiscal;
    platform::ui::StatusBar* StatusBar1;
    void BtnOkClick();
};

// "Leitura MF por Data": the complete reading printed by dates.
class TFrmLMFData : public common::TForm {
public:
    explicit TFrmLMFData(platform::ui::Component* owner = nullptr);
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::Button *BtnOk, *BtnCancelar, *BtnMenuFiscal;
    platform::ui::StatusBar* StatusBar1;
    void BtnOkClick();
};

}  // namespace pos
