/*
 * Fills, checks and sends an e-mail from a form, using the mail account stored for one user.
 * Showing the form loads the account into conta_ and completes the default texts; the send button
 * then builds the message from the fields, hands it to the SMTP server and, once that succeeds,
 * has the note marked. Failures caught on the way are shown and leave the form open for another
 * attempt.
 */
#include "common/send_email_form.h"

#include <common/dialog.h>
#include <common/mail_account.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/net/http.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <curl/curl.h>

#include <set>

namespace common {

namespace ui = platform::ui;

ContaEmail LeContaEmail(platform::db::Database& db, int codUsu) {
    ContaEmail c;
    auto& t = db.DefaultTransaction();
    // The default transaction is shared, so work pending in it is committed here before a new one
    // starts; the SELECT then reads the row as it stands now. Callers must not count on rolling
    // back earlier changes afterwards.
    if (t.InTransaction()) t.Commit();
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db, t);
    q.SetSQL("SELECT SMTP, PORTA, REMETENTE, EMAIL, SENHA, CONEXAOSEGURA, PROTOCOLOSSL, AUTENTICACAO "
             "FROM USUARIO WHERE COD_USU = :CODUSU");
    q.ParamByName("CODUSU").SetAsInteger(codUsu);
    q.Open();
    // Without a row the structure keeps its defaults, and the empty email and smtp later make
    // BtnEnviarClick refuse to send.
    if (!q.Eof()) {
        c.smtp = q.FieldByName("SMTP").AsString();
        c.porta = q.FieldByName("PORTA").AsString();
        c.remetente = q.FieldByName("REMETENTE").AsString();
        c.email = q.FieldByName("EMAIL").AsString();
        // The stored password is decoded together with the user's code, so a value copied to
        // another user's row is read with a different code.
        c.senha = common::LeSenhaEmail(q.FieldByName("SENHA").AsString(), codUsu);
        c.conexaoSegura = q.FieldByName("CONEXAOSEGURA").AsInteger();
        c.protocoloSsl = q.FieldByName("PROTOCOLOSSL").AsInteger();
        c.autenticacao = q.FieldByName("AUTENTICACAO").AsInteger();
    }
    q.Close();
    escopo.Commit();
    return c;
}

std::vector<std::string> Enderecos(const std::string& lista) {
    std::vector<std::string> v;
    std::size_t i = 0;
    // The bound is inclusive so that the text after the last separator is handled too. For "a; b;"
    // (size 5) the pieces are "a", " b" trimmed to "b", and at i = 5 an empty one that is dropped;
    // i = 6 then ends the loop. An empty list makes one pass and gives no address.
    while (i <= lista.size()) {
        const std::size_t fim = std::min(lista.find(';', i), lista.size());
        const std::string e = platform::util::Trim(lista.substr(i, fim - i));
        if (!e.empty()) v.push_back(e);
        i = fim + 1;
    }
    return v;
}

namespace {

// Creates a label and its input as one row, both owned by the form. The input spans x 96 to 516,
// inside the form's width of 530; y + 4 lowers the label towards the middle of a 24-pixel input.
template <class T>
T* Campo(ui::Form* f, const char* nome, const char* rotulo, int y, int h = 24) {
    auto* l = new ui::Label(f);
    l->SetParent(f);
    l->SetCaption(rotulo);
    l->SetBounds(10, y + 4, 80, 16);
    auto* c = new T(f);
    c->SetName(nome);
    c->SetParent(f);
    c->SetBounds(96, y, 420, h);
    return c;
}

// The failures of reaching or logging in to the server, as told apart from
// a message the server refused.
bool ErroDeConexao(int codigo) {
    // The result only picks the wording of the error message in BtnEnviarClick; it does not lead
    // to a retry.
    switch (codigo) {
    case platform::net::kErrorTimeout: case platform::net::kErrorConnectionRefused:
    case CURLE_COULDNT_RESOLVE_HOST: case CURLE_COULDNT_CONNECT: case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: case CURLE_USE_SSL_FAILED: case CURLE_LOGIN_DENIED:
    case CURLE_SSL_CACERT_BADFILE: case CURLE_AUTH_ERROR:
        return true;
    default:
        return false;
    }
}

}  // namespace

TFrmSendEmail::TFrmSendEmail(ui::Component* owner, platform::db::Database& db, int codUsu)
    : TForm(owner), db_(db), codUsu_(codUsu) {
    SetName("FrmSendEmail");
    SetCaption("Email");
    SetClientSize(530, 420);
    EdtPara = Campo<common::TEdit>(this, "EdtPara", "Para:", 10);
    EdtCC = Campo<common::TEdit>(this, "EdtCC", "C.C:", 40);
    EdtCCO = Campo<common::TEdit>(this, "EdtCCO", "C.C.O.:", 70);
    EdtAssunto = Campo<common::TEdit>(this, "EdtAssunto", "Assunto:", 100);
    ComboPrioridade = Campo<common::TComboBox>(this, "ComboPrioridade", "Prioridade:", 130);
    ComboPrioridade->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* p : {"Alta", "Normal", "Baixa"}) ComboPrioridade->Items().Add(p);
    // Index 1 is "Normal", the second of the three entries added above.
    ComboPrioridade->SetItemIndex(1);
    MemoMensagem = Campo<common::TMemo>(this, "MemoMensagem", "Mensagem:", 160, 110);
    LbAnexos = Campo<ui::ListBox>(this, "LbAnexos", "Anexos:", 276, 70);
    BtnEnviar = new ui::Button(this);
    BtnEnviar->SetName("BtnEnviar");
    BtnEnviar->SetParent(this);
    BtnEnviar->SetCaption("Enviar");
    BtnEnviar->SetBounds(330, 354, 90, 28);
    BtnCancelar = new ui::Button(this);
    BtnCancelar->SetName("BtnCancelar");
    BtnCancelar->SetParent(this);
    BtnCancelar->SetCaption("Cancelar");
    BtnCancelar->SetCancel(true);  // Esc leaves without sending
    BtnCancelar->SetBounds(426, 354, 90, 28);
    pnStatus = new ui::Panel(this);
    pnStatus->SetName("pnStatus");
    pnStatus->SetParent(this);
    pnStatus->SetCaption("Aguarde... Enviando Email.");
    pnStatus->SetBounds(115, 170, 300, 60);
    pnStatus->SetVisible(false);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->AddPanel(300, "Aguardando envio de e-mail");
    // Read before the form is shown, so an opener can still replace CaEmail after construction.
    CaEmail = platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"))
                  .ReadString("ConfiguracaoLocal", "CA_EMAIL", "");
    BtnEnviar->OnClick = [this](ui::Component&) { BtnEnviarClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Closing asks for the form to be freed, so the form belongs on the heap and its pointer must
    // not be used once it has closed.
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TFrmSendEmail::FormShow() {
    pnStatus->SetVisible(false);
    try {
        // Read at show time rather than in the constructor, so settings changed in between are
        // picked up.
        conta_ = LeContaEmail(db_, codUsu_);
    } catch (const std::exception& e) {
        // Clears what an earlier show may have loaded; sending is then refused instead of going
        // out through an outdated account.
        conta_ = {};
        ui::MessageBox(std::string("Erro ao ler o email do usuário: ") + e.what(), "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
    }
    // What an opener filled in (the XML backup's subject and text) is kept.
    if (EdtAssunto->Text().empty()) EdtAssunto->SetText("Envio de XML");
    if (MemoMensagem->Text().empty()) MemoMensagem->SetText("Segue XML em anexo.");
    // For a correction letter the subject and text are replaced even when the opener had filled
    // them, unlike the two defaults above.
    if (CCe) {
        LbAnexos->Items().Add(PDFCCe);
        EdtAssunto->SetText("Envio de XML + CC-e");
        MemoMensagem->SetText("Segue XML em anexo.\nE-mail enviado com Carta de Correção em Anexo.");
    }
}

bool TFrmSendEmail::BtnEnviarClick() {
    // Only the address and the server are required here; port, password and the security choices
    // go on to ConfiguracaoSmtp as stored.
    if (platform::util::Trim(conta_.email).empty() || platform::util::Trim(conta_.smtp).empty()) {
        common::MensagemDialogo("É necessário configurar o email no cadastro do USUÁRIO antes de enviar!", "Envio de Email",
                                "INFO");
        return false;
    }
    pnStatus->SetVisible(true);
    // sendMail blocks this thread, so the waiting panel has to be painted now or it would not
    // appear until the sending is over.
    ui::Application::ProcessMessages();
    platform::net::MailMessage m;
    platform::net::SmtpSettings s;
    // Gathering the message is kept apart from sending it: an exception here ends the attempt
    // before the server is contacted.
    try {
        // The blind copies go only in the envelope.
        m.to = Enderecos(EdtPara->Text());
        m.cc = Enderecos(EdtCC->Text());
        m.bcc = Enderecos(EdtCCO->Text());
        std::set<std::string> vistos;
        for (int i = 0; i < LbAnexos->Items().Count(); ++i) {
            const std::string arquivo = LbAnexos->Items()[i];
            // A listed file that no longer exists is left out.
            if (!vistos.insert(arquivo).second || !platform::sys::FileExists(arquivo)) continue;
            // Attachments are loaded from the paths at sending time, so a file changed after it
            // was listed goes out in its present state.
            m.attachments.push_back(platform::net::MailAttachment::fromFile(arquivo));
        }
        s = common::ConfiguracaoSmtp(conta_.smtp, conta_.porta, conta_.email, conta_.senha, conta_.conexaoSegura,
                                     conta_.autenticacao, CaEmail);
        m.fromAddress = platform::util::Trim(conta_.email);
        m.fromName = conta_.remetente;
        m.subject = EdtAssunto->Text();
        m.htmlBody = MemoMensagem->Text();
    } catch (const std::exception& e) {
        pnStatus->SetVisible(false);
        ui::MessageBox(std::string("Erro ao enviar e-mail.\r") + e.what(), "Aviso", ui::MB_OK | ui::MB_ICONINFORMATION);
        return false;
    }
    try {
        // The error's internal code tells a connection or login failure from a refused message,
        // and the panel is hidden before the message box in either case.
        platform::net::sendMail(s, m);
    } catch (const platform::net::NetError& e) {
        pnStatus->SetVisible(false);
        const bool conexao = ErroDeConexao(e.internalErrorCode());
        ui::MessageBox((conexao ? "Erro na conexão ou autenticação: " : "Erro ao enviar a mensagem: ") + std::string(e.what()),
                       "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    try {
        // Marking comes after sendMail has returned, so a refused message leaves the note
        // unmarked. A CodNFeAtual of 0 or an unset MarcaEnviado skips the step, as for mail that
        // concerns no single note.
        if (CodNFeAtual > 0 && MarcaEnviado) MarcaEnviado(CodNFeAtual);
    } catch (const std::exception& e) {
        pnStatus->SetVisible(false);
        ui::MessageBox(std::string("Erro ao enviar e-mail.\r") + e.what(), "Aviso", ui::MB_OK | ui::MB_ICONINFORMATION);
        return false;
    }
    pnStatus->SetVisible(false);
    common::MensagemDialogo("Email enviado com sucesso!", "Envio de NFe", "INFO");
    // Close comes last because OnClose frees the form; no member may be touched after it.
    Close();
    return true;
}

}  // namespace common
