#pragma once
// TFrmSendEmail ("Email"): the e-mail form callers fill (recipient,
// subject, text, attachments) and show modally. It sends through the
// signed-in user's mail account (USUARIO) over TLS unless the account chose
// a plain connection; "C.C.O." addresses go in the envelope only. A sent
// message marks the current NF-e through MarcaEnviado.
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/net/smtp.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace common {

// The user's mail settings, the password in clear.
struct ContaEmail {
    std::string smtp, porta, remetente, email, senha;
    int conexaoSegura = 0, protocoloSsl = 0, autenticacao = 0;
};
// The account of USUARIO `codUsu` (empty when there is no such user).
ContaEmail LeContaEmail(platform::db::Database& db, int codUsu);

// Addresses of a ";" list, trimmed, empty entries left out.
std::vector<std::string> Enderecos(const std::string& lista);

class TFrmSendEmail : public common::TForm {
public:
    TFrmSendEmail(platform::ui::Component* owner, platform::db::Database& db, int codUsu);
    common::TEdit *EdtPara, *EdtCC, *EdtCCO, *EdtAssunto;
    common::TComboBox* ComboPrioridade;
    common::TMemo* MemoMensagem;
    platform::ui::ListBox* LbAnexos;  // full file paths, one per entry
    platform::ui::Button *BtnEnviar, *BtnCancelar;
    platform::ui::Panel* pnStatus;
    platform::ui::StatusBar* StatusBar1;

    // Set by the opener before showing.
    bool CCe = false;        // a correction letter goes with the note
    std::string PDFCCe;      // its PDF
    int CodNFeAtual = 0;     // the note marked once the server accepted the message
    std::function<void(int codNFe)> MarcaEnviado;
    // The trust store for the mail server ("" the system's); by default
    // dovuzazodav.ini [ConfiguracaoLocal] CA_EMAIL of the program folder.
    std::string CaEmail;

    void FormShow();
    // True when the message was sent (the form then closes).
    bool BtnEnviarClick();

private:
    platform::db::Database& db_;
    int codUsu_;
    ContaEmail conta_;
};

}  // namespace common
