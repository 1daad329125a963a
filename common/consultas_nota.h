#pragma once
// The lookups the invoice windows of both programs open by class: carriers
// ("TFrmConsTransp"), document models ("TFrmConsModelo"), sale types
// ("TFrmConsTipoVenda") and suppliers ("TFrmConsFor"). One window each: the
// back office names them through its folders' headers.
#include "common/lookup_form.h"
#include "common/table_register.h"
#include "common/table_register_forms.h"

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>

#include <string>

namespace common::consultas {

DefinicaoConsulta ConsTransp();
DefinicaoConsulta ConsModelo();  // CODIFICACAO_DOCUMENTOS, kind kept in configlocal.ini
// Inner join: a sale type whose classification is gone is not listed.
DefinicaoConsulta ConsTipoVenda();
// The supplier lookup's own kinds: 0 "CÓDIGO", 1 "NOME", 2 "CNPJ/CPF",
// 3 "PALAVRA CHAVE". A code that is not a whole number lists nothing; a
// document is compared in its stored, masked form.
DefinicaoConsulta ConsFornecedor();
void PesquisaFornecedor(platform::db::Query& q, int modo, const std::string& texto);

TFrmConsTabela* CriaTFrmConsTransp(platform::ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsModelo(platform::ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsTipoVenda(platform::ui::Component* owner, platform::db::Database& db);

// The supplier lookup: kinds "CÓDIGO", "NOME", "CNPJ/CPF", "PALAVRA CHAVE";
// on the lookup base with its own layout.
class TFrmConsFor : public TFrmConsNovo {
public:
    TFrmConsFor(platform::ui::Component* owner, platform::db::Database& db);
    ~TFrmConsFor() override;
    platform::ui::Button*& BtnOk = BtnOK;
    void FormShow() override;
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Query q_;
    platform::ui::DataSource* ds_;
};

}  // namespace common::consultas
