/*
 * Supplies a complete register window for tables that hold just a code and a description, so that
 * a concrete register only passes its definition, texts and lookup factory to the constructor.
 */
#pragma once
// A register of one description field over a code table, with its lookup.
#include <common/table_register.h>
#include <common/table_register_forms.h>

#include <memory>

namespace common {

// The lookup factory is a plain function pointer, so a free function or a lambda without captures
// fits, but nothing that carries state.
class TFrmCadDescricao : public TFrmCadastroTabela {
public:
    using CriaConsultaDescricao = TFrmConsTabela* (*)(platform::ui::Component*, platform::db::Database&);
    // The definition is moved into the engine, so the body works from the other parameters. The
    // column given in coluna should be one that def lists, as DESCRICAO is for the receivables
    // classification.
    TFrmCadDescricao(platform::ui::Component* owner, platform::db::Database& db, DefinicaoCadastro def,
                     const char* nome, const char* titulo, const char* coluna, int maximo,
                     CriaConsultaDescricao consulta)
        : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCadastro>(db, std::move(def)), "codigo"),
          consulta_(consulta) {
        SetName(nome);
        SetCaption(titulo);
        EdtNome = Texto(coluna, "EdtNome", "Descrição", maximo);
        focoNovo_ = EdtNome;
        Termina();
    }
    TEdit* EdtNome;

protected:
    // The factory is called unchecked, so the constructor must be given a real function, never
    // null. This window becomes the owner of the lookup.
    TFrmConsTabela* CriaConsulta() override { return consulta_(this, Logica().Banco()); }

private:
    CriaConsultaDescricao consulta_;
};

}  // namespace common
