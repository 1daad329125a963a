/*
 * Builds the user register and its lookup and moves data between their fields and UsuarioService.
 * A save runs from the inherited cycle into RegistroUsuario, which asks the form for its fields
 * through a callback and passes them to the service; Preenche goes the other way, from a stored
 * user to the fields. Company links are written one at a time, outside that cycle, and need a user
 * who already has a code. Two panels, switched by Paineis as the form changes state, decide
 * whether the user's data, the links, both or neither can be edited.
 */
#include "backoffice/admin/usuario_forms.h"

#include "backoffice/admin/controles.h"
#include "backoffice/admin/empresa_forms.h"
#include "backoffice/admin/grupo_forms.h"
#include "backoffice/admin/pecas_janela.h"

#include <platform/db/database.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::admin {

namespace ui = platform::ui;

namespace {

ui::Button* Botao(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 90) {
    return Legendado<ui::Button>(f, pai, nome, texto, x, y, w, 26);
}

ui::RadioGroup* Opcoes(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int y,
                       std::initializer_list<const char*> itens) {
    auto* r = Legendado<ui::RadioGroup>(f, pai, nome, texto, 12, y, 420, 44);
    for (const char* i : itens) r->Items().Add(i);
    r->SetItemIndex(0);
    return r;
}

// A radio group with nothing selected reports -1; it is read as the first option, so -1 gives 0
// while 2 stays 2.
int Escolha(const ui::RadioGroup& r) { return r.ItemIndex() < 0 ? 0 : r.ItemIndex(); }

// The user row with its mail settings is the service's (passwords hashed
// and sealed); the register's cycle saves the form's data through it.
class RegistroUsuario : public common::RegistroCadastro {
public:
    explicit RegistroUsuario(platform::db::Database& db)
        : RegistroCadastro(db, {"USUARIO", "COD_USU", {}, "", {}, {{"NOME_USU", "Digite o Nome do Usuário"}},
                                "Erro ao Gravar o Usuário"}),
          servico(db) {}
    // The values in `v` serve only for the required-field check; what is saved comes from `dados`.
    // The insert flag is ignored too, because the service tells insert from update by whether the
    // code is 0.
    common::Resultado Gravar(bool, const common::Valores& v, const std::vector<int>&, std::optional<int>) override {
        if (auto falta = Verifica(v); !falta.ok) return falta;
        common::Resultado r;
        // `dados` is called inside the try, so a code or group that can't be converted to a number
        // is reported like a failed write instead of escaping to the form. The new code reaches
        // the result only when Grava returns.
        try {
            DadosUsuario u = dados();
            servico.Grava(u);
            r.ok = true;
            r.codigo = u.codigo;
        } catch (const std::exception& e) {
            r.mensagem = Definicao().erroGravar + ": " + e.what();
            r.titulo = "Aviso";
            r.alerta = true;
        }
        return r;
    }
    UsuarioService servico;
    // Set by the form's constructor right after the base is built; a save has no data to write
    // without it.
    std::function<DadosUsuario()> dados;
};

}  // namespace

TFrmCadUsu::TFrmCadUsu(ui::Component* owner, const ContextoForms& cx)
    : TFrmCadastroTabela(owner, cx.Db(), std::make_unique<RegistroUsuario>(cx.Db()), "cod_usu"), cx_(cx) {
    SetName("FrmCadUsu");
    SetCaption("Cadastro de Usuário");
    SetClientSize(520, 470);
    service_ = std::make_unique<UsuarioService>(cx_.Db());
    // The cast holds because this constructor itself gave the base a RegistroUsuario. The callback
    // reads the fields when a save asks for them, not now.
    static_cast<RegistroUsuario&>(Logica()).dados = [this] { return Dados(); };
    Paginas = PaginasNoPainel(this, Panel1, {{&PagUsuario, "Usuário"}, {&PagEmail, "Email"}});

    PnlUsuario = common::Cria<ui::Panel>(this, PagUsuario, "", 4, 4, 500, 150);
    // The code field and its label were created by the base form; they are moved into PnlUsuario
    // so that enabling or disabling the panel covers them too.
    rotuloCodigo->SetParent(PnlUsuario);
    rotuloCodigo->SetBounds(8, 4, 110, 16);
    cod_usu->SetParent(PnlUsuario);
    cod_usu->SetBounds(8, 20, 70, 24);
    EdtNome = Campo<common::TEdit>(this, PnlUsuario, "EdtNome", "Nome(*)", 90, 4, 160);
    EdtNome->SetCharCase(ui::CharCase::UpperCase);
    EdtNome->SetMaxLength(10);
    // The column name must stay the one RegistroUsuario lists as required, NOME_USU, or the check
    // and the field no longer meet.
    Liga("NOME_USU", EdtNome);
    focoNovo_ = EdtNome;
    EdtSenha = Campo<common::TEdit>(this, PnlUsuario, "EdtSenha", "Senha", 260, 4, 90);
    EdtSenha->SetMaxLength(6);
    EdtSenha->SetPasswordChar(U'*');
    Cod_grupo = Campo<common::TAlignedit>(this, PnlUsuario, "Cod_grupo", "Grupo", 8, 50, 70);
    BtnConsGrupo = Botao(this, PnlUsuario, "BtnConsGrupo", "...", 80, 68, 24);
    EdtNomeGrupo = Campo<common::TEdit>(this, PnlUsuario, "EdtNomeGrupo", "", 110, 50, 240);
    EdtNomeGrupo->SetReadOnly(true);
    CheckOperador = Legendado<ui::CheckBox>(this, PnlUsuario, "CheckOperador", "Operador de Caixa", 8, 100, 200, 20);

    PnlEmpresas = common::Cria<ui::Panel>(this, PagUsuario, "", 4, 160, 500, 240);
    common::CriaRotulo(this, PnlEmpresas, "Empresas Autorizadas", 8, 2, 200);
    cod_emp = Campo<common::TAlignedit>(this, PnlEmpresas, "cod_emp", "Cod.Emp.(*)", 8, 20, 70);
    BtnConsEmp = Botao(this, PnlEmpresas, "BtnConsEmp", "...", 80, 38, 24);
    EdtNomeEmp = Campo<common::TEdit>(this, PnlEmpresas, "EdtNomeEmp", "", 110, 20, 200);
    EdtNomeEmp->SetReadOnly(true);
    BtnGrava = Botao(this, PnlEmpresas, "BtnGrava", "&Grava", 320, 36, 80);
    BtnExclui = Botao(this, PnlEmpresas, "BtnExclui", "&Exclui", 406, 36, 80);
    // These column names are the ones BuscaItem fills row by row; rename them in both places, and
    // in BtnExcluiClick, which reads COD_EMP.
    GridEmpresas = GradeMemoria(this, PnlEmpresas, "GridEmpresas", 8, 70, 484, 160, QEmpresas, DSEmpresas,
                                {{"COD_EMP", platform::db::DataType::Integer, 0, "EMP.", 50},
                                 {"RAZAO_EMP", platform::db::DataType::String, 60, "DESCRIÇÃO DA EMPRESA", 400}});

    auto* grupo = Legendado<ui::GroupBox>(this, PagEmail, "", "Configuração do Email", 4, 4, 500, 400);
    edtEmail = Campo<common::TEdit>(this, grupo, "edtEmail", "Email de Envio", 12, 18, 300);
    edtRemetente = Campo<common::TEdit>(this, grupo, "edtRemetente", "Nome do Remetente", 12, 60, 300);
    edtSMTP = Campo<common::TEdit>(this, grupo, "edtSMTP", "Servidor SMTP", 12, 102, 220);
    edtPorta = Campo<common::TEdit>(this, grupo, "edtPorta", "Porta", 240, 102, 70);
    common::SoDigitos(*edtPorta);
    edtSenhaEmail = Campo<common::TEdit>(this, grupo, "edtSenhaEmail", "Senha", 320, 102, 150);
    edtSenhaEmail->SetPasswordChar(U'*');
    // The order of the options is part of the stored data: the index is what gets saved, so 0 is
    // Sim and 1 is Não. Reordering or inserting items changes the meaning of users already
    // recorded.
    rgConexaoSegura = Opcoes(this, grupo, "rgConexaoSegura", "Utilizar conexão segura SSL/TLS", 146, {"Sim", "Não"});
    rgSSL = Opcoes(this, grupo, "rgSSL", "Protocolo SSL ", 194, {"sslvTLSv1", "sslvSSLv2", "sslvSSLv23", "sslvSSLv3"});
    rgAutenticacao = Opcoes(this, grupo, "rgAutenticacao", "Autenticação ", 242, {"Sim", "Não"});
    edtEmailRetorno = Campo<common::TEdit>(this, grupo, "edtEmailRetorno", "Retorno de Email ", 12, 290, 300);
    btnTeste = Botao(this, grupo, "btnTeste", "Testar Conexão", 12, 340, 140);

    auto& db = cx_.Db();
    common::DefinicaoCampoCodigo defGrupo;
    defGrupo.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "GRUPO_USUARIO", "COD_GRUPO", "NOME_GRUPO"));
    defGrupo.mensagem = "Grupo de Usuário não Cadastrado";
    defGrupo.vazioSemMensagem = false;
    // A group code is not checked when the focus has gone to a button of the toolbar, so a wrong
    // code doesn't get in the way of a command such as cancelling. The company field below has no
    // such exception.
    defGrupo.semVerificar = [this] { return ActiveControl() && ActiveControl()->Parent() == ToolBar1; };
    defGrupo.tag = 1;
    defGrupo.criaConsulta = [this] {
        auto* c = new TFrmConsGrupoUsuario(nullptr, cx_);
        // campoGrupo_ is still null here; the lambda looks it up when a group is chosen, after the
        // assignment below. The same holds for campoEmpresa_.
        c->AoEscolher = [this](int codigo, const std::string& nome) { campoGrupo_->Define(std::to_string(codigo), nome); };
        return c;
    };
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*Cod_grupo, *EdtNomeGrupo, std::move(defGrupo), BtnConsGrupo);
    common::DefinicaoCampoCodigo empresa;
    empresa.busca = common::MantendoCodigo(common::BuscaNaTabela(db, "EMPRESA", "COD_EMP", "RAZAO_EMP"));
    empresa.mensagem = "Empresa não Cadastrada";
    empresa.tag = 2;
    empresa.criaConsulta = [this] {
        auto* c = new TFrmConsEmp(nullptr, cx_);
        c->AoEscolher = [this](int codigo, const std::string& nome) {
            campoEmpresa_->Define(std::to_string(codigo), nome);
            // The company chosen is linked next: the focus waits on Grava.
            if (BtnGrava->CanFocus()) BtnGrava->SetFocus();
        };
        return c;
    };
    campoEmpresa_ = std::make_unique<common::CampoCodigo>(*cod_emp, *EdtNomeEmp, std::move(empresa), BtnConsEmp);
    // The form sees keys first: F2 on a code field is left to that field's
    // lookup, elsewhere it opens the register's own.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_F2 && (ActiveControl() == Cod_grupo || ActiveControl() == cod_emp)) return;
        FormKeyDown(k, s);
    };
    edtEmail->OnExit = [this](ui::Component&) { edtEmailExit(); };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    btnTeste->OnClick = [this](ui::Component&) { btnTesteClick(); };
    // `fecha` keeps the handler set until now, which would otherwise be lost by this assignment.
    // It runs first, and the action is set afterwards so that the form is freed whatever the
    // earlier handler decided.
    OnClose = [this, fecha = OnClose](ui::Component& s, ui::CloseAction& a) {
        fecha(s, a);
        QEmpresas.Close();
        a = ui::CloseAction::Free;
    };
    Termina(520, 470);
}

// The pairs in use are: user only for a new record or a failed save, both while altering,
// companies only after a successful save, and neither after cancelling, deleting or loading a
// user.
void TFrmCadUsu::Paineis(bool usuario, bool empresas) {
    PnlUsuario->SetEnabled(usuario);
    PnlEmpresas->SetEnabled(empresas);
}

void TFrmCadUsu::Botoes(char acao) {
    // A user deleted: off the fields first (the toolbar when it takes the focus).
    if (acao == 'E' && ToolBar1->CanFocus()) ToolBar1->SetFocus();
    TFrmCadastroNovo::Botoes(acao);
    // The two panels, switched by the handlers, decide what can be typed.
    HabilitaCampos(true);
    // For these three actions the radio groups go back to index 0: Sim, sslvTLSv1 and Sim.
    if (acao == 'N' || acao == 'C' || acao == 'E') {
        rgConexaoSegura->SetItemIndex(0);
        rgSSL->SetItemIndex(0);
        rgAutenticacao->SetItemIndex(0);
    }
    if (acao == 'E') {
        Paineis(false, false);
        QEmpresas.Close();
    }
}

void TFrmCadUsu::FormShow() {
    Paginas->SetActivePageIndex(0);
    TFrmCadastroTabela::FormShow();
}

// A new user has no code yet, so no company can be linked: the list is closed and its panel stays
// off until AposGravar turns it on.
void TFrmCadUsu::Padroes() {
    QEmpresas.Close();
    Paineis(true, false);
    Paginas->SetActivePageIndex(0);
}

void TFrmCadUsu::BtnAlterarClick() {
    // The name is typed on the user's page, whichever page was open.
    Paginas->SetActivePageIndex(0);
    // The user is saved already: its companies may be linked at once, or the
    // keys meant for them would go into the name.
    Paineis(true, true);
    TFrmCadastroTabela::BtnAlterarClick();
}

DadosUsuario TFrmCadUsu::Dados() const {
    DadosUsuario u;
    const std::string codigo = platform::util::Trim(cod_usu->Text());
    // While inserting, the code is sent as 0 even if the field shows a number, and 0 makes the
    // service insert. With 12 in the field, a new record gives 0 and an existing one gives 12.
    u.codigo = inserindo || codigo.empty() ? 0 : platform::sys::StrToInt(codigo);
    u.nome = platform::util::Trim(EdtNome->Text());
    // The login password is taken as typed, spaces included. Preenche never fills this field back,
    // and the service reads an empty one on an update as no change.
    u.senhaLogin = EdtSenha->Text();
    const std::string grupo = platform::util::Trim(Cod_grupo->Text());
    u.grupo = grupo.empty() ? 0 : platform::sys::StrToInt(grupo);
    u.operadorCaixa = CheckOperador->Checked();
    u.smtp = platform::util::Trim(edtSMTP->Text());
    u.porta = platform::util::Trim(edtPorta->Text());
    u.remetente = edtRemetente->Text();
    u.email = platform::util::Trim(edtEmail->Text());
    u.senhaEmail = edtSenhaEmail->Text();
    // The mark applies only to an existing user: a new one has no stored password to preserve,
    // even if the user loaded before it had an unreadable one.
    u.senhaEmailIlegivel = senhaEmailIlegivel_ && u.codigo != 0;
    u.emailRetorno = platform::util::Trim(edtEmailRetorno->Text());
    u.conexaoSegura = Escolha(*rgConexaoSegura);
    u.protocoloSsl = Escolha(*rgSSL);
    u.autenticacao = Escolha(*rgAutenticacao);
    return u;
}

bool TFrmCadUsu::BtnGravarClick() {
    Paginas->SetActivePageIndex(0);
    return TFrmCadastroTabela::BtnGravarClick();
}

void TFrmCadUsu::AposGravar(bool gravou) {
    if (gravou) {
        // From here the form holds a saved user. Were `inserindo` still true, Dados would send
        // code 0 and the next save would insert a second user.
        inserindo = false;
        // The panel is enabled before cod_emp asks for the focus, since a field in a disabled
        // panel can't take it.
        Paineis(false, true);
        cod_emp->SetFocus();
    } else {
        Paineis(true, false);
    }
    BuscaItem();
}

void TFrmCadUsu::BtnCancelarClick() {
    TFrmCadastroTabela::BtnCancelarClick();
    QEmpresas.Close();
    Paineis(false, false);
}

void TFrmCadUsu::BtnConsultarClick() {
    AbreConsultaDoCadastro<TFrmConsUsu>(this, cx_);
}

void TFrmCadUsu::Cod_grupoExit() { campoGrupo_->Verifica(); }

void TFrmCadUsu::cod_empExit() { campoEmpresa_->Verifica(); }

void TFrmCadUsu::BuscaItem() {
    // The list is rebuilt from nothing on each call, so rows from the previous user or an earlier
    // read don't pile up. With no code in the field it ends open but empty.
    QEmpresas.Close();
    QEmpresas.CreateDataSet();
    const std::string codigo = platform::util::Trim(cod_usu->Text());
    if (!codigo.empty()) {
        for (const auto& e : service_->BuscaItem(platform::sys::StrToInt(codigo)))
            AcrescentaLinha(QEmpresas, {{"COD_EMP", e.codigo}, {"RAZAO_EMP", e.razao}});
    }
    QEmpresas.First();
}

void TFrmCadUsu::BtnGravaClick() {
    const std::string empresa = platform::util::Trim(cod_emp->Text());
    if (empresa.empty()) {
        ui::ShowMessage("Digite o Código da Empresa");
        cod_emp->SetFocus();
        return;
    }
    const std::string erro = service_->VinculaEmpresa(platform::sys::StrToInt(platform::util::Trim(cod_usu->Text())),
                                                      platform::sys::StrToInt(empresa));
    // A refused link only shows its message; the list is read again and the fields are cleared in
    // both cases, ready for the next company.
    if (!erro.empty()) ui::ShowMessage(erro);
    BuscaItem();
    cod_emp->SetText("");
    EdtNomeEmp->SetText("");
    cod_emp->SetFocus();
}

void TFrmCadUsu::BtnExcluiClick() {
    // Both tests are needed: the list is closed after a cancel or a deletion, and open without
    // rows for a user who has no company.
    if (!QEmpresas.Active() || QEmpresas.IsEmpty()) return;
    // MB_DEFBUTTON2 puts the default on No, so a stray Enter doesn't remove the link.
    if (ui::MessageBox("Confirma a Exclusão?", "Exclusão", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) !=
        ui::IDYES)
        return;
    const std::string erro = service_->DesvinculaEmpresa(platform::sys::StrToInt(platform::util::Trim(cod_usu->Text())),
                                                         QEmpresas.FieldByName("COD_EMP").AsInteger());
    if (!erro.empty()) ui::ShowMessage(erro);
    BuscaItem();
}

void TFrmCadUsu::edtEmailExit() {
    edtPorta->SetText("587");
    rgSSL->SetItemIndex(0);
}

void TFrmCadUsu::btnTesteClick() {
    // The test uses what is on the screen, so settings can be tried before they are saved. An
    // empty text means the message was sent.
    const auto [texto, titulo] = service_->TestaEmail(Dados());
    if (texto.empty()) {
        ui::MessageBox("Mensagem enviada com sucesso!", "SMS Enviado!", ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    ui::MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONWARNING);
    // This title is how TestaEmail marks a field that failed its checks, as opposed to a failed
    // connection; changing it there stops the focus from moving. The tests below follow the order
    // of the service's own, so the focus lands on the field the message speaks of, with SMTP as
    // the remaining case.
    if (titulo == "ATENÇÃO") {
        Paginas->SetActivePageIndex(1);
        if (edtEmail->Text().find('@') == std::string::npos)
            edtEmail->SetFocus();
        else if (edtEmailRetorno->Text().find('@') == std::string::npos)
            edtEmailRetorno->SetFocus();
        else
            edtSMTP->SetFocus();
    }
}

void TFrmCadUsu::Preenche(int codigo) {
    DadosUsuario u;
    SetTag(1);
    LimpaCampos();
    // Reset before reading, so that a code not found leaves blank fields without the mark of the
    // user shown before.
    senhaEmailIlegivel_ = false;
    if (!service_->Le(codigo, u)) return;
    senhaEmailIlegivel_ = u.senhaEmailIlegivel;
    cod_usu->SetText(std::to_string(u.codigo));
    EdtNome->SetText(u.nome);
    Cod_grupo->SetText(std::to_string(u.grupo));
    campoGrupo_->Mostra(Cod_grupo->Text());
    CheckOperador->SetChecked(u.operadorCaixa);
    edtSMTP->SetText(u.smtp);
    edtPorta->SetText(u.porta);
    edtRemetente->SetText(u.remetente);
    edtEmail->SetText(u.email);
    edtSenhaEmail->SetText(u.senhaEmail);
    edtEmailRetorno->SetText(u.emailRetorno);
    rgConexaoSegura->SetItemIndex(u.conexaoSegura);
    rgSSL->SetItemIndex(u.protocoloSsl);
    rgAutenticacao->SetItemIndex(u.autenticacao);
    inserindo = false;
    BuscaItem();
    Paineis(false, false);
    FormShow();
    // Shown once the form is filled. The password field is empty at this point, and saving without
    // typing in it keeps the stored value.
    if (u.senhaEmailIlegivel) ui::ShowMessage(common::kSenhaEmailIlegivel);
    BringToFront();
}

// ---- TFrmConsUsu

TFrmConsUsu::TFrmConsUsu(ui::Component* owner, const ContextoForms& cx)
    : TFrmConsLista(owner, cx, "FrmConsUsu", "Consulta de Usuário",
                    {{"COD_USU", platform::db::DataType::Integer, 0, "CÓD.", 50},
                     {"NOME_USU", platform::db::DataType::String, 10, "USUARIO", 120},
                     {"NOME_GRUPO", platform::db::DataType::String, 50, "GRUPO", 220},
                     {"OPERADOR_CAIXA", platform::db::DataType::String, 1, "OP.CX", 50}}) {
    Criado();
}

void TFrmConsUsu::BtnOKClick() {
    // The inner select gives the outer one plain column names, without the U and G prefixes. The
    // LEFT JOIN keeps users whose group doesn't exist.
    Pesquisa("SELECT COD_USU, NOME_USU, NOME_GRUPO, OPERADOR_CAIXA FROM (SELECT U.COD_USU, U.NOME_USU, "
                  "G.NOME_GRUPO, U.OPERADOR_CAIXA FROM USUARIO U LEFT JOIN GRUPO_USUARIO G ON G.COD_GRUPO = "
                  "U.COD_GRUPO) T");
}

void TFrmConsUsu::Entrega(int codigo, const std::string& nome) {
    // The tag alone isn't enough: without a register set, or a callback for tag 1, the choice is
    // dropped silently.
    if (Tag() == 0 && Cadastro) {
        Cadastro->Preenche(codigo);
    } else if (Tag() == 1 && AoEscolher) {
        AoEscolher(codigo, nome);
    }
}

}  // namespace backoffice::admin
