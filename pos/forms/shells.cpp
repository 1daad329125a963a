#include "pos/forms/shells.h"

#include "pos/core/texto.h"

#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <fstream>

namespace pos {

namespace ui = platform::ui;

TFrmEmConstrucao::TFrmEmConstrucao(ui::Component* owner, const std::string& classe, const std::string& titulo)
    : TForm(owner) {
    SetName("FrmEmConstrucao");
    SetCaption(titulo);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 120);
    LMensagem = new ui::Label(this);
    LMensagem->SetParent(this);
    LMensagem->SetWordWrap(true);
    LMensagem->SetBounds(16, 16, 388, 48);
    LMensagem->SetCaption(titulo + ": esta função ainda não está disponível nesta versão (" + classe + ").");
    BtnFechar = new ui::Button(this);
    BtnFechar->SetParent(this);
    BtnFechar->SetCaption("&Fechar");
    BtnFechar->SetBounds(322, 80, 82, 28);
    BtnFechar->SetCancel(true);
    BtnFechar->OnClick = [this](ui::Component&) { Close(); };
    // Esc closes it wherever the focus is.
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    Criado();
}

void AbreEmConstrucao(const std::string& classe, const std::string& titulo) {
    TFrmEmConstrucao f(nullptr, classe, titulo);
    f.ShowModal();
}

void TDMRelatorios::Abre_Simula() {
    linhas_.clear();
    aberto_ = true;
}

void TDMRelatorios::Imprime_Strings(const std::string& linha) {
    if (aberto_) linhas_.push_back(linha);
}

void TDMRelatorios::Imprime_Linha(const std::string& linha, bool centraliza) {
    Imprime_Strings(centraliza ? CentralizaTexto(platform::util::Trim(linha), "40", " ") : linha);
}

void TDMRelatorios::Fecha_Simula() {
    if (!aberto_) return;
    aberto_ = false;
    ultimo_ = linhas_;
    if (Saida.empty()) return;
    std::ofstream out(Saida, std::ios::app | std::ios::binary);
    for (const std::string& l : linhas_) out << l << "\r\n";
    out << "\r\n";
}

}  // namespace pos
