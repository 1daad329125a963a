#pragma once
// TFrmPadraoPafECf: the point of sale's main window ("MVNFCe 7.12"). Its
// show reads the station's register, checks the printer's clock, decides
// which functions the station offers (ConfiguraMenu / BloqueiaUsoECF) and
// makes sure the cash register is open. Functions are reached through
// seven picture buttons with their pop-up menus.
#include "pos/core/impressora.h"
#include "pos/forms/modulos.h"

#include <common/interposer.h>

#include <platform/sys/format_settings.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>

#include <functional>

namespace pos {

// The version comes from the build (pos/CMakeLists.txt), so the title, the
// main window and the station's files agree.
#define MV_POS_TEXTO_(x) #x
#define MV_POS_TEXTO(x) MV_POS_TEXTO_(x)
inline constexpr const char* kVersaoPrograma = MV_POS_TEXTO(MV_POS_VERSAO_MAIOR) "." MV_POS_TEXTO(MV_POS_VERSAO_MENOR);
inline constexpr const char* kVersaoArquivo = MV_POS_TEXTO(MV_POS_VERSAO_MAIOR) "." MV_POS_TEXTO(
    MV_POS_VERSAO_MENOR) "." MV_POS_TEXTO(MV_POS_VERSAO_RELEASE) "." MV_POS_TEXTO(MV_POS_VERSAO_BUILD);
inline constexpr const char* kTituloPrograma = "MVNFCe " MV_POS_TEXTO(MV_POS_VERSAO_MAIOR) "." MV_POS_TEXTO(
    MV_POS_VERSAO_MENOR);

// The window messages that switch the server-access pictures.
inline constexpr int kMensagemComServidor = 202, kMensagemSemServidor = 1988;

class TFrmPadraoPafECf : public common::TForm {
public:
    explicit TFrmPadraoPafECf(platform::ui::Component* owner = nullptr);

    // The station's context and the printer arrive after creation (start-up order).
    void Liga(ContextoJanelas* dm, TFiscalECF* ecf, TDMRelatorios* rel) {
        dm_ = dm;
        ecf_ = ecf;
        rel_ = rel;
    }

    platform::ui::SpeedButton *L000, *M000, *C000, *F000, *Image6, *Image7, *Image8;
    platform::ui::Label *sLabelFX1, *sLabelFX2, *Label1;
    platform::ui::StatusBar* SB;
    // "Acesso ao servidor" / "Sem acesso ao servidor": one shown at a time.
    platform::ui::Image *Conec, *Desco;
    void MostraConec();
    void MostraDesco();
    // A window message sent to the form; the two above switch the pictures.
    void Mensagem(int codigo);
    // The short date format writes the year with four digits.
    static bool Is4DigitYear(const platform::sys::FormatSettings& fs);
    platform::ui::PopupMenu *PopLeiturasECF, *popMovimentos, *PopConsultas, *PopProcessos, *PopOpcoes;
    platform::ui::MenuItem *L001, *L002, *L005, *L013, *L014, *L007, *RelatrioporUsurio1, *AdministraoTEF1;
    platform::ui::MenuItem *M001, *A1, *M002, *G1, *M012, *M013, *C001, *C1, *AtualizaEstoque2, *PRO2, *SelCli, *C2, *CFG1;
    // The pre-sale's entry and consult.
    platform::ui::MenuItem *M006 = nullptr, *M007 = nullptr;
    // The service order's entry and consult.
    platform::ui::MenuItem *M009 = nullptr, *M010 = nullptr;
    // "Self Service", shown with the tables.
    platform::ui::MenuItem* SelfService1 = nullptr;

    void FormShow();
    // The end of the show, run from tmEntrada: printer lock, the register
    // opened (asked), then the sale screen.
    void EntradaDoCaixa();
    platform::ui::Timer* tmEntrada;
    void ConfiguraMenu();
    void BloqueiaUsoECF();
    // M001: printer lock, an open register and no pending Z, then the sale screen.
    void AbreVendasECF();
    // Opens the opening form; set by tests to answer it.
    std::function<void()> AbreAberturaCaixa;
    // Opens the sale screen (Tag 0); set by the start-up.
    std::function<void()> AbreVendas;
    // "Atendimento Mesas": the table screen (the start-up sets it).
    std::function<void()> AbreMesas, AbreSelfService;
    // A sale file named on the command line: the entry opens the sale screen
    // (which imports it) even where the station's profile opens the tables.
    std::function<bool()> TemArquivoVenda;
    bool SemECF() const { return dm_ ? dm_->sessao.SemECF : true; }
    // The register is open, or the cashier opened it now (asked first).
    bool AbrirCaixaSeFechado();

private:
    platform::ui::SpeedButton* Botao(const char* nome, const char* caption, int x);
    ContextoJanelas* dm_ = nullptr;
    TFiscalECF* ecf_ = nullptr;
    TDMRelatorios* rel_ = nullptr;
};

}  // namespace pos
