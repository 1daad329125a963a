#pragma once
// TfrmCadCartaCorrecao ("Manutenção Carta de correção"): the date and text of
// a correction letter. The caller fills Data and Correcao, shows it modally
// and reads Cancelado (true unless OK was pressed).
#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

namespace nfeprogram {

class TfrmCadCartaCorrecao : public common::TForm {
public:
    explicit TfrmCadCartaCorrecao(platform::ui::Component* owner = nullptr);

    platform::ui::Label *Label1, *Label2;
    common::TMaskEdit* Data;
    common::TMemo* Correcao;
    platform::ui::Button *BitBtn1, *BitBtn2;
    bool Cancelado = true;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
};

}  // namespace nfeprogram
