/*
 * Declares the data definitions and the forms of two related registers. The definitions are
 * functions that return a description by value, while the form classes take an owner and a
 * database and build on the shared register bases. The sale-type form overrides the base's steps
 * for filling, defaults and lookup.
 */
#pragma once
// The sale-type register and the receivable-classification register and
// lookup its classification field opens, shared by the back office and the
// NF-e program.
#include <common/cadastro_descricao.h>
#include <common/campo_codigo.h>
#include <common/table_register.h>
#include <common/table_register_forms.h>

#include <memory>

namespace common::vendas {

namespace ui = platform::ui;

DefinicaoCadastro TipoVenda();
DefinicaoCadastro ClassifContasReceber();
DefinicaoConsulta ConsClassifContasReceber();
TFrmConsTabela* CriaTFrmConsClassifContasReceber(ui::Component* owner, platform::db::Database& db);

class TFrmCadClassifContasReceber : public TFrmCadDescricao {
public:
    TFrmCadClassifContasReceber(ui::Component* owner, platform::db::Database& db);
};

class TFrmCadTipoVenda : public TFrmCadastroTabela {
public:
    TFrmCadTipoVenda(ui::Component* owner, platform::db::Database& db);
    TEdit *EdtDescricao, *EdtQtdParc, *EdtDiasPri, *EdtDiasEntre, *EdtCodClassif, *EdtNomeClassif;
    TComboBox *ComboEntrada, *ComboTabela;
    TCurrencyEdit* EdtPercEntrada;
    ui::Button *BtnConsClassif, *BtnCadClassif;
    // Owned here, unlike the raw control pointers above. It keeps references to its edits, so
    // nothing may use it once they are freed.
    std::unique_ptr<CampoCodigo> classificacao;
    void ComboEntradaChange();
    void Preenche(const Valores& v) override;

protected:
    TFrmConsTabela* CriaConsulta() override;
    void Padroes() override;
};

}  // namespace common::vendas
