#include "common/input_mascara.h"

#include <platform/ui/edits.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace common {

namespace ui = platform::ui;

TamanhoCaractere TamanhoMedioCaractere(const ui::Font& fonte) {
    // An auto-sized label is the text's extent in its font.
    ui::Form medida;
    auto* l = new ui::Label(&medida);
    l->SetParent(&medida);
    l->SetFont(fonte);
    l->SetAutoSize(true);
    l->SetCaption("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {l->Width() / 52, l->Height()};
}

namespace {

// n dialog units in pixels, rounded to the nearest.
int Unidades(int n, int base, int divisor) { return (n * base + divisor / 2) / divisor; }

}  // namespace

bool InputBoxMascara(const std::string& titulo, const std::string& prompt, const std::string& mascara,
                     std::string& valor, bool senha) {
    auto f = std::make_unique<ui::Form>();
    f->SetName("InputBoxMascara");
    f->SetCaption(titulo);
    f->SetBorderStyle(ui::BorderStyle::Dialog);
    f->SetPosition(ui::Position::ScreenCenter);
    const TamanhoCaractere u = TamanhoMedioCaractere(f->Font());
    const auto x = [&](int n) { return Unidades(n, u.largura, 4); };
    const auto y = [&](int n) { return Unidades(n, u.altura, 8); };
    f->SetClientSize(x(180), y(63));

    auto* rotulo = new ui::Label(f.get());
    rotulo->SetName("Prompt");
    rotulo->SetParent(f.get());
    rotulo->SetAutoSize(true);
    rotulo->SetCaption(prompt);
    rotulo->SetLeft(x(8));
    rotulo->SetTop(y(8));

    auto* edit = new ui::MaskEdit(f.get());
    edit->SetName("Edit");
    edit->SetParent(f.get());
    edit->SetBounds(x(8), y(19), x(164), edit->Height());
    edit->SetMaxLength(255);
    edit->SetEditMask(mascara);
    if (senha) edit->SetPasswordChar(U'*');
    edit->SetText(valor);
    edit->SetTabOrder(0);

    auto* ok = new ui::Button(f.get());
    ok->SetName("Ok");
    ok->SetParent(f.get());
    ok->SetCaption("Ok");
    ok->SetModalResult(ui::mrOk);
    ok->SetDefault(true);
    ok->SetBounds(x(38), y(41), x(50), y(14));
    ok->SetTabOrder(1);

    auto* cancelar = new ui::Button(f.get());
    cancelar->SetName("Cancelar");
    cancelar->SetParent(f.get());
    cancelar->SetCaption("Cancelar");
    cancelar->SetModalResult(ui::mrCancel);
    cancelar->SetCancel(true);
    cancelar->SetBounds(x(92), y(41), x(50), y(14));
    cancelar->SetTabOrder(2);

    f->OnShow = [edit](ui::Component&) {
        edit->SetFocus();
        edit->SelectAll();
    };
    if (f->ShowModal() != ui::mrOk) return false;
    valor = edit->Text();
    return true;
}

}  // namespace common
