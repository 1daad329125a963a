#pragma once
// TFrmConsNovo: the base lookup form. It gives the layout, the keys and the
// label that follows the search kind; each descendant supplies its query,
// its search (BtnOK), its choice (BtnLocalizar, grid double click) and the
// tags of its callers.
#include "common/interposer.h"

#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <string>

namespace common {

class TFrmConsNovo : public TForm {
public:
    explicit TFrmConsNovo(platform::ui::Component* owner = nullptr);

    platform::ui::Panel *Panel1, *Panel2, *Panel3;
    platform::ui::Label* Label1;
    platform::ui::GroupBox* GroupBox1;
    TComboBox* ComboCons;
    platform::ui::Label* LTipo;
    TEdit* EdtCons;
    platform::ui::Button* BtnOK;
    platform::ui::DBGrid* DBGrid;
    platform::ui::Button *BtnLocalizar, *BtnSair;
    platform::ui::StatusBar* StatusBar1;

    // Empties the search, selects "Palavra Chave" and focuses the kind.
    virtual void FormShow();
    void ComboConsChange();
    // Under "Código" only digits, ".", Backspace and Enter get through.
    void EdtConsKeyPress(char32_t& key);

    // The stored search kind of this form: dovuzazodav.ini [PosicaoCombobox]
    // "<form name>.ComboCons"; 0 when missing or not a number.
    int LePosicaoCombo() const;
    void GravaPosicaoCombo() const;
};

}  // namespace common
