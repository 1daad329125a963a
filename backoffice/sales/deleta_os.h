#pragma once
// TfrmDeletaOS ("Senha de exclusão"): the supervisor-password prompt for
// deletions, created at start-up and kept until the end. The caller sets the
// heading, shows it and checks the answer with SenhaExclusaoConfere; an
// empty answer means cancelled.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <string>

namespace backoffice::sales {

class TfrmDeletaOS : public common::TForm {
public:
    explicit TfrmDeletaOS(platform::ui::Component* owner = nullptr);
    platform::ui::Panel* PnlCabecalho;
    common::TEdit* EdtSenha;
    platform::ui::Button *BtnConfirmar, *BtnCancelar;
    std::string Resposta;
    void FormShow();
};

// The answer of the prompt against the signed-in company's deletion password
// (a salted hash); a match is logged as `acao`. False also for a cancelled
// prompt; "Senha inválida!" is the caller's to show for a wrong answer.
// The program's prompt kept from start-up; the start-up sets it (none: a
// prompt is made for each question).
std::function<TfrmDeletaOS*()>& PromptDeExclusao();
// Shows the prompt with `cabecalho`; the answer, nullopt when cancelled or empty.
std::optional<std::string> PedeSenhaDeExclusao(const std::string& cabecalho);

bool SenhaExclusaoConfere(platform::db::Database& db, int codEmp, int codUsu, const std::string& resposta,
                          const std::string& acao);

}  // namespace backoffice::sales
