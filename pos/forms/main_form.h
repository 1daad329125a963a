#pragma once
// TFrmPadraoPafECf: the point of sale's main window ("MVNFCe 7.12"). Its
// show reads the station's register, checks the printer's clock, decides
// which functions the station offers (ConfiguraMenu / BloqueiaUsoECF) and
// makes sure the cash register is open. Functions are reached through
// seven picture buttons with their pop-up menus.
#include "pos/core/impressora.h"
#include "pos/forms/shells.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>

#include <functional>

namespace pos {

inline constexpr const char* kTituloPrograma = "MVNFCe 7.12";

class TFrmPadraoPafECf : public common::TForm {
public:
    explicit TFrmPadraoPafECf(platform::ui::Component* owner = nullptr);

    // The data module and the printer arrive after creation (start-up order).
    void Liga(TDM* dm, TFiscalECF* ecf, TDMRelatorios* rel) {
        dm_ = dm;
        ecf_ = ecf;
        rel_ = rel;
    }

    platform::ui::SpeedButton *L000, *M000, *C000, *F000, *Image6, *Image7, *Image8;
    platform::ui::Label *sLabelFX1, *sLabelFX2, *Label1;
    platform::ui::StatusBar* SB;
    platform::ui::PopupMenu *PopLeiturasECF, *popMovimentos, *PopConsultas, *PopProcessos, *PopOpcoes;
    platform::ui::MenuItem *L001, *L002, *L005, *L013, *L014, *L007, *RelatrioporUsurio1, *AdministraoTEF1;
    platform::ui::MenuItem *M001, *A1, *M002, *G1, *C001, *C1, *AtualizaEstoque2, *PRO2, *SelCli, *C2;

    void FormShow();
    void ConfiguraMenu();
    void BloqueiaUsoECF();
    // Opens the opening form; set by tests to answer it.
    std::function<void()> AbreAberturaCaixa;
    // Opens the sale screen (Tag 0); set by the start-up.
    std::function<void()> AbreVendas;
    bool SemECF() const { return dm_ ? dm_->sessao.SemECF : true; }
    // The register is open, or the cashier opened it now (asked first).
    bool AbrirCaixaSeFechado();

private:
    platform::ui::SpeedButton* Botao(const char* nome, const char* caption, int x);
    TDM* dm_ = nullptr;
    TFiscalECF* ecf_ = nullptr;
    TDMRelatorios* rel_ = nullptr;
};

}  // namespace pos
