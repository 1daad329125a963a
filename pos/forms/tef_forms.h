#pragma once
// The payment program's dialogs: its menu, its field and, for the TEF
// administration, its message window.
#include "pos/checkout/tef_host.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

// The payment program's menu: one option chosen.
class TFrmMenuTEF : public common::TForm {
public:
    TFrmMenuTEF(platform::ui::Component* owner, ContextoJanelas& dm);
    platform::ui::Label* Titulo;
    platform::ui::ListBox* ListBox1;
    platform::ui::Memo* Memo1;
    platform::ui::Button *BitBtn1, *BitBtn2, *BitBtn3;
    platform::ui::Image* Image1;
    // The chosen index into `item`; false (item kept) on cancel.
    static bool Mostra(platform::ui::Component* owner, ContextoJanelas& dm, const std::string& titulo,
                       const std::vector<std::string>& opcoes, const std::vector<std::string>& memo, int& item);
};

// The payment program's field: one of a numeric, a free-text and a
// month/year edit.
class TFrmCampoTEF : public common::TForm {
public:
    TFrmCampoTEF(platform::ui::Component* owner, ContextoJanelas& dm);
    platform::ui::Label* Titulo;
    platform::ui::CurrencyEdit* Edit1;
    platform::ui::Edit* Edit2;
    platform::ui::MaskEdit* EdtData;
    platform::ui::Button *BitBtn1, *BitBtn2, *BitBtn3;
    platform::ui::Image* Image1;
    // At most `tamanhoMaximo` characters typed (0: no limit).
    void Prepara(const std::string& titulo, checkout::TCampoTEF campo, const std::string& resposta,
                 int tamanhoMaximo = 0);
    // The text of the visible edit.
    std::string Resposta() const;
    static bool Mostra(platform::ui::Component* owner, ContextoJanelas& dm, const std::string& titulo,
                       checkout::TCampoTEF campo, std::string& resposta, int tamanhoMaximo = 0);
};

// The borderless window of the payment program's operator and customer
// messages while the TEF administration runs (the checkout shows them on its
// own labels). Esc asks to interrupt the wait.
class TfrmMenTef : public common::TForm {
public:
    TfrmMenTef(platform::ui::Component* owner, ContextoJanelas& dm);
    platform::ui::Image* Image1;
    platform::ui::Label *lMensagemOperador, *lMensagemCliente, *subMen;
    // Esc was pressed since the last time it was read (Interrompido).
    bool fCancelado = false;
    // Shown and in front with the two texts, each label only with a text;
    // closed when both are empty.
    void Mensagens(const std::string& operador, const std::string& cliente);
    // The interruption asked, read once.
    bool Interrompido();
};

}  // namespace pos::fechamento
