#pragma once
// The two exits-book generators: TFrmGerarRegSaidas (P011, model 2 series D
// per sale day) and TFrmGerarRegSaidasMapaResumo (model 18 per summary map).
// The period, "&Gerar" (disabled while a run goes on, the run's progress in
// the status bar) and "&Sair"; Esc closes them.
#include <backoffice/fiscal/reg_saidas.h>

#include <common/interposer.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::fiscal {

namespace ui = platform::ui;

namespace detail {

class TFrmGeraLivroSaidas : public common::TForm {
public:
    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Button *BotaoGerar, *BtnSair;
    ui::StatusBar* StatusBar1;

    void FormShow();
    // The last run's outcome (what the status bar says too).
    const GeracaoLivroSaidas& Resultado() const { return resultado_; }

protected:
    TFrmGeraLivroSaidas(ui::Component* owner, platform::db::Database& db, int codEmp, const char* nome,
                        const char* caption, const char* botao);
    // Runs the generation with the button disabled and progress shown.
    void Gera(const std::function<GeracaoLivroSaidas(const ProgressoLivroSaidas&)>& gera, const char* concluido);
    platform::db::Database& db_;
    int codEmp_;

private:
    GeracaoLivroSaidas resultado_;
};

}  // namespace detail

class TFrmGerarRegSaidas : public detail::TFrmGeraLivroSaidas {
public:
    TFrmGerarRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp);
    ui::Button* BtnGerar;
    void BtnGerarClick();
};

class TFrmGerarRegSaidasMapaResumo : public detail::TFrmGeraLivroSaidas {
public:
    TFrmGerarRegSaidasMapaResumo(ui::Component* owner, platform::db::Database& db, int codEmp);
    ui::Button* Button1;
    void Button1Click();
};

}  // namespace backoffice::fiscal
