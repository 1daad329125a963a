#pragma once
// The body the admin lookups share (companies, user groups, users): a grid
// over a memory table of fixed columns, the first the code and the second
// the name, filled from a search; the choice goes to the tag's receiver.
#include "backoffice/base/contexto_forms.h"

#include <common/lookup_form.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/db/value.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::admin {

struct ColunaLista {
    const char* campo;
    platform::db::DataType tipo;
    int tamanho;  // of a text column
    const char* titulo;
    int largura;
};

class TFrmConsLista : public common::TFrmConsNovo {
protected:
    ContextoForms cx_;  // the database and session it works on

public:
    platform::db::MemDataSet Dados;
    platform::ui::DataSource* DS;

    // The code and name chosen, for the tag that hands them to the form that asked.
    std::function<void(int, const std::string&)> AoEscolher;

    virtual void BtnOKClick() = 0;
    // Nothing without a row; else the row to its tag's receiver, then closes.
    void BtnLocalizarClick();

protected:
    // Name, caption and columns; the descendant adds what it has and calls Criado().
    TFrmConsLista(platform::ui::Component* owner, const ContextoForms& cx, const char* nome, const char* titulo,
                  std::vector<ColunaLista> colunas);
    // The chosen row (its code and name) to the receiver of the form's tag.
    virtual void Entrega(int codigo, const std::string& nome) = 0;
    // One row, its values in the columns' order.
    void Adiciona(const std::vector<platform::db::Value>& valores);
    void Limpa();
    // The search of the kind and text typed over a select of the columns
    // (their plain names; a join goes in a derived table), in its own
    // transaction, the list shown from its first row.
    void Pesquisa(const std::string& select);

private:
    std::vector<ColunaLista> colunas_;
    std::unique_ptr<platform::db::Transaction> tr_;
};

// A register's own lookup, shown modally under Tag 0 to fill it.
template <class Consulta, class Cadastro>
void AbreConsultaDoCadastro(Cadastro* cadastro, const ContextoForms& cx) {
    std::unique_ptr<Consulta> c(new Consulta(nullptr, cx));
    c->SetTag(0);
    c->Cadastro = cadastro;
    c->ShowModal();
}

}  // namespace backoffice::admin
