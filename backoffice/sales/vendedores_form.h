#pragma once
// The seller register and lookup, and the supervisor-password prompt of the
// sale release (TFrmSenhaLiberaVenda).
#include "backoffice/sales/ui.h"
#include "backoffice/sales/vendedores.h"

#include <common/campo_codigo.h>
#include <common/table_register_forms.h>

#include <functional>
#include <optional>
#include <string>
#include <memory>

namespace backoffice::sales {

class TFrmCadVend : public common::TFrmCadastroTabela {
public:
    TFrmCadVend(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodRegiao, *EdtRegiao, *EdtSenha;
    ui::Button *BtnConsRegiao, *BtnComissoes;
    common::TComboBox* ComboAtivo;
    common::TCurrencyEdit* EdtComissao;
    std::unique_ptr<common::CampoCodigo> regiao;
    bool BtnGravarClick() override;
    void Preenche(const common::Valores& v) override;
    // "Cadastro de Comissões X Desconto": the bands of the seller shown.
    void BtnComissoesClick();

protected:
    common::TFrmConsTabela* CriaConsulta() override;
    void Padroes() override;
};

common::TFrmConsTabela* CriaTFrmConsVend(ui::Component* owner, platform::db::Database& db);

// "Senha para Liberar Venda": Enter checks the typed password against the
// signed-in company's (a salted hash); a match is logged, sets Liberada and
// closes; otherwise "Senha Inválida" and the field cleared. Esc closes
// without an answer.
class TFrmSenhaLiberaVenda : public common::TForm {
public:
    TFrmSenhaLiberaVenda(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu);
    common::TEdit* EdtSenha;
    bool Liberada = false;
    // What the caller's flag becomes (Tags 0, 2, 4: the sale's; 5: the receipt's).
    std::function<void(bool)> aoResponder;
    void FormShow();
    void Confere();

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

// "&Alterar Situação Cliente" of the receivables receipt: the release prompt
// (Tag 5), then "Deseja Bloquear o Cliente?" / "Deseja Desbloquear o
// Cliente?" (title "Atenção"), then the change under the customer register's
// right "A". The new BLOQUEADO_CLI ("S"/"N"), or nullopt when nothing changed
// (no release, no customer, No, a refusal or a failure, each with its message).
std::optional<std::string> AlteraSituacaoCliente(ui::Component* owner, platform::db::Database& db, int codEmp,
                                                 int codUsu, int codCli);

}  // namespace backoffice::sales
