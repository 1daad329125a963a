/*
 * Builds a memory table and its grid from one column list, refills them from a search and passes
 * the chosen row on. A descendant either calls Limpa and Adiciona itself or lets Pesquisa do both
 * inside a transaction. BtnLocalizarClick then reads the current row. Position in the column list
 * is the contract: 0 must be an integer code and 1 the name, and values match columns by index.
 */
#include "backoffice/admin/consulta_lista.h"

#include <common/data_helpers.h>

namespace backoffice::admin {

namespace ui = platform::ui;

TFrmConsLista::TFrmConsLista(ui::Component* owner, const ContextoForms& cx, const char* nome, const char* titulo,
                             std::vector<ColunaLista> colunas)
    : TFrmConsNovo(owner), cx_(cx), colunas_(std::move(colunas)) {
    SetName(nome);
    SetCaption(titulo);
    for (const auto& c : colunas_)
        if (c.tipo == platform::db::DataType::String) Dados.AddFieldDef(c.campo, c.tipo, c.tamanho);
        else Dados.AddFieldDef(c.campo, c.tipo);
    DS = new ui::DataSource(this);
    DS->SetDataSet(&Dados);
    for (const auto& c : colunas_) DBGrid->AddColumn(c.campo, c.titulo, c.largura);
    DBGrid->SetDataSource(DS);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    // It does not remember its search kind unless the descendant says so.
    OnShow = [this](ui::Component&) { FormShow(); };
}

void TFrmConsLista::Limpa() {
    // The constructor only defines the fields, so the first call here creates the table; until
    // then BtnLocalizarClick finds it inactive and does nothing.
    Dados.Close();
    Dados.CreateDataSet();
}

void TFrmConsLista::Adiciona(const std::vector<platform::db::Value>& valores) {
    Dados.Append();
    // Stops at the shorter of the two lists, so a short row leaves its last fields unset and
    // surplus values are dropped.
    for (std::size_t i = 0; i < colunas_.size() && i < valores.size(); ++i) {
        auto& f = Dados.FieldByName(colunas_[i].campo);
        if (colunas_[i].tipo == platform::db::DataType::Integer) f.SetAsInteger(valores[i].AsInteger());
        else f.SetAsString(valores[i].AsString());
    }
    Dados.Post();
}

void TFrmConsLista::Pesquisa(const std::string& select) {
    // Created at the first search and kept for the later ones.
    if (!tr_) tr_ = std::make_unique<platform::db::Transaction>(cx_.Db());
    auto& tr = *tr_;
    const auto filtro =
        common::MontaFiltroConsulta(ComboCons->ItemIndex(), colunas_[1].campo, colunas_[0].campo, EdtCons->Text());
    platform::db::TransactionScope escopo(tr);
    platform::db::Query q(cx_.Db(), tr);
    q.SetSQL(select + filtro.where + filtro.orderBy);
    if (filtro.usaValor) q.ParamByName("VALOR").SetAsString(filtro.valor);
    common::AbreConsulta(q);
    // Cleared only once the query is open, so an exception while opening it leaves the previous
    // rows in the grid.
    Limpa();
    for (; !q.Eof(); q.Next()) {
        std::vector<platform::db::Value> linha;
        // Fields are read by index, so the select must return its columns in the order of
        // colunas_.
        for (std::size_t i = 0; i < colunas_.size(); ++i)
            linha.push_back(colunas_[i].tipo == platform::db::DataType::Integer
                                ? platform::db::Value(q.Fields(i).AsInteger())
                                : platform::db::Value(q.Fields(i).AsString()));
        Adiciona(linha);
    }
    q.Close();
    escopo.Commit();
    Dados.First();
}

void TFrmConsLista::BtnLocalizarClick() {
    if (!Dados.Active() || Dados.IsEmpty()) return;
    Entrega(Dados.FieldByName(colunas_[0].campo).AsInteger(), Dados.FieldByName(colunas_[1].campo).AsString());
    Close();
}

}  // namespace backoffice::admin
