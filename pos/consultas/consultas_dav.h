#pragma once
// The small lookups of the DAV, pre-sale, PED and table windows (sellers,
// sale types, brands, models) and the sale screen's seller choice.
#include <common/table_register_forms.h>

#include <platform/db/database.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>

namespace pos::consultas {

// Tags 1 to 5 refuse a seller whose ATIVO_VEND is "N"; Tag 6 (the seller choice) takes any.
common::TFrmConsTabela* CriaTFrmConsVend(platform::ui::Component* owner, platform::db::Database& db);
// `menuFiscal` answers Alt+M, as the sale screen allows it.
common::TFrmConsTabela* CriaTFrmConsTipoVenda(platform::ui::Component* owner, platform::db::Database& db,
                                              std::function<void()> menuFiscal = {});
common::TFrmConsTabela* CriaTFrmConsMarcas(platform::ui::Component* owner, platform::db::Database& db,
                                           std::function<void()> menuFiscal = {});
common::TFrmConsTabela* CriaTFrmConsModelos(platform::ui::Component* owner, platform::db::Database& db,
                                            std::function<void()> menuFiscal = {});

// Shows a lookup with `tag` while a receiver puts the chosen code and name
// into the caller's fields (`nome` may be null) and then focuses `foco`.
// True when a row was handed back.
bool EscolheCodigo(common::TFrmConsTabela* consulta, int tag, platform::ui::Edit* codigo, platform::ui::Edit* nome,
                   platform::ui::Control* foco = nullptr);

// The seller of the sale screen (Alt+V). OK makes the typed seller the
// current one; Esc gives the caller's seller back.
class TfrmSelVend : public common::TForm {
public:
    TfrmSelVend(platform::ui::Component* owner, platform::db::Database& db, std::function<void()> menuFiscal = {});

    int cod_vendi = 0;
    common::TEdit* cod_vend;
    platform::ui::Label* vend;
    platform::ui::Button *BtnConsVend, *Button1;
    platform::ui::StatusBar* StatusBar1;
    // The answer: the current seller after the window closed.
    int Vendedor() const { return atual_; }

    void FormShow();
    void cod_vendExit();
    void Button1Click();
    void BtnConsVendClick();

private:
    platform::db::Database& db_;
    int atual_ = 0;
};

}  // namespace pos::consultas
