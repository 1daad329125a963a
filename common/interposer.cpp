#include "common/interposer.h"

#include <platform/db/database.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/messages.h>

namespace common {

namespace ui = platform::ui;

TAlignedit::TAlignedit(ui::Component* owner) : Interposto(owner) { SetAlignment(ui::Alignment::RightJustify); }

namespace {

template <class T>
T* As(ui::Component* c) {
    return dynamic_cast<T*>(c);
}

bool ReadOnlyOf(ui::Component* c) {
    if (auto* e = As<ui::CustomEdit>(c)) return e->ReadOnly();
    if (auto* m = As<ui::Memo>(c)) return m->ReadOnly();
    return false;
}

}  // namespace

void TForm::RestauraCores(TColor somenteLeitura) {
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* c = Components(i);
        if (As<TEdit>(c) || As<TAlignedit>(c) || As<TMaskEdit>(c) || As<TMemo>(c) || As<TCurrencyEdit>(c)) {
            auto* ctl = static_cast<ui::Control*>(c);
            ctl->SetColor(ReadOnlyOf(c) ? somenteLeitura : ui::clWindow);
        } else if (auto* combo = As<TComboBox>(c)) {
            combo->SetColor(ui::clWindow);
        }
    }
}

void TForm::TeclasDeNavegacao(bool enterComoTab, bool escFecha, bool enterPressionaBotao) {
    SetKeyPreview(true);
    if (enterComoTab)
        OnKeyPress = [this, enterPressionaBotao](ui::Component&, char32_t& k) {
            // Left to the dialog keys, Enter on a focused button presses it.
            if (k != 13 || (enterPressionaBotao && dynamic_cast<ui::Button*>(ActiveControl()))) return;
            k = 0;
            SelectNext(ActiveControl());
        };
    if (escFecha)
        OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
            if (k == ui::VK_ESCAPE) Close();
        };
}

void TForm::Criado() {
    RestauraCores(COR_SOMENTE_LEITURA);
    if (Position() == ui::Position::DesktopCenter) SetPosition(ui::Position::ScreenCenter);
    DoCreate();
}

void TForm::LimpaCampos() {
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* c = Components(i);
        if (auto* a = As<TAlignedit>(c)) a->SetText("");
        else if (auto* e = As<TEdit>(c)) e->SetText("");
        else if (auto* m = As<TMaskEdit>(c)) m->SetText("");
        else if (auto* cb = As<TComboBox>(c)) {
            if (cb->Style() == ui::ComboStyle::DropDown) cb->SetText("");
            else cb->SetItemIndex(-1);
        } else if (As<ui::DataLink>(c)) {
            // Data-aware controls follow their dataset.
        } else if (auto* ck = As<ui::CheckBox>(c)) ck->SetChecked(false);
        else if (auto* memo = As<TMemo>(c)) memo->SetText("");
        else if (auto* od = As<ui::OpenDialog>(c)) od->SetFileName("");
        else if (auto* ce = As<TCurrencyEdit>(c)) ce->SetValue(0);
        else if (auto* lb = As<ui::ListBox>(c)) lb->Items().Clear();
        else if (auto* rg = As<ui::RadioGroup>(c)) rg->SetItemIndex(-1);
    }
}

void TForm::HabilitaCampos(bool flag) {
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* c = Components(i);
        if (As<TAlignedit>(c)) continue;  // the register forms switch their code fields themselves
        if (As<TEdit>(c) || As<TMaskEdit>(c) || As<TComboBox>(c) || As<TMemo>(c) || As<TCurrencyEdit>(c) ||
            As<ui::CheckBox>(c) || As<ui::DateTimePicker>(c) || As<ui::RadioGroup>(c) || As<ui::DBEdit>(c) ||
            As<ui::DBComboBox>(c))
            static_cast<ui::Control*>(c)->SetEnabled(flag);
    }
}

bool TForm::ExcluiRegistro(const std::string& tabela, TAlignedit& chave, platform::db::Query& stmt,
                           platform::db::Transaction& transacao) {
    if (ui::MessageBox("Confirma a Exclusão?", "Exclusão", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) !=
        ui::IDYES)
        return false;
    bool ok = false;
    try {
        platform::db::CheckIdentifier(tabela);
        platform::db::CheckIdentifier(chave.Name());
        if (transacao.InTransaction()) transacao.Commit();
        transacao.StartTransaction();
        stmt.Close();
        stmt.SetSQL("DELETE FROM " + tabela + " WHERE " + chave.Name() + " = :CODIGO");
        stmt.ParamByName("CODIGO").SetAsString(chave.Text());
        stmt.ExecSQL();
        LimpaCampos();
        HabilitaCampos(false);
        transacao.Commit();
        ok = true;
    } catch (const std::exception&) {
        if (transacao.InTransaction()) transacao.Rollback();
        ui::ShowMessage("Erro ao Excluir");
    }
    stmt.Close();
    return ok;
}

}  // namespace common
