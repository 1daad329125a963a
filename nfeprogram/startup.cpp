/*
 * Takes the program from its arguments to its exit code, and registers the factories through which
 * its forms are opened by class name. RunMVNFe hands an MVNFe object to the program shell; its
 * Start builds the data module, connects, checks the version and signs the user in, and its Stop
 * undoes this. The factories hold no data module: they ask DM() for it when a form is created, so
 * registering comes before SetDM but opening a form must wait until after it. The signed-in user
 * and company travel in the data module's sessao, which factories read at the moment of opening.
 */
#include "nfeprogram/startup.h"

#include "nfeprogram/carta_correcao_form.h"
#include "nfeprogram/cons_nota_fiscal_form.h"
#include "nfeprogram/entrada.h"
#include "nfeprogram/envia_nfe.h"
#include "nfeprogram/forms.h"
#include "nfeprogram/ger_onvio_form.h"
#include "nfeprogram/gera_balanca_form.h"
#include "nfeprogram/gerenciamento_nfe_form.h"
#include "nfeprogram/nfe_config.h"
#include "nfeprogram/nota_fiscal_form.h"
#include "nfeprogram/nota_matricial.h"

#include <common/cadastro_cliente_form.h>
#include <common/cadastro_convenio.h>
#include <common/cadastro_fornecedor.h>
#include <common/cadastro_tipo_venda.h>
#include <common/cadastro_transportadora.h>
#include <common/consulta_produto_form.h>
#include <common/consultas_nota.h>
#include <common/dialog.h>
#include <common/program_shell.h>
#include <common/porta_forms.h>

#include <fiscal/lookups/consultacnpj.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/skin.h>
#include <platform/util/text.h>

#include <memory>

namespace nfeprogram {

namespace ui = platform::ui;
namespace util = platform::util;

// A missing argument and an empty one both leave the field empty. For example the arguments ADM,
// an empty string and 1 fill Usuario and Empresa, Completos() is false, and Start shows the
// sign-in form.
Parametros LeParametros(const std::vector<std::string>& args) {
    Parametros p;
    if (args.size() > 0 && !args[0].empty()) p.Usuario = args[0];
    if (args.size() > 1 && !args[1].empty()) p.Senha = args[1];
    if (args.size() > 2 && !args[2].empty()) p.Empresa = args[2];
    return p;
}

// The static is built on the first call and lives to the end of the process, so the returned
// reference stays valid. Version() and the check in Start both use it and so cannot drift apart.
const common::VersionRule& RegraVersao() {
    // The NF-e program is a build of the back office: one versao.txt for both.
    static const common::VersionRule regra{
        "MIRVANEL", "Mirvanel - Versão não encontrada", "Mirvanel - Versão",
        [](const std::string& local, const std::string& banco) {
            return "Versão do Retaguarda difere da versão do banco de dados!\rVersão do Retaguarda: " + local + "\r" +
                   "Versão do Banco: " + banco;
        },
        false};
    return regra;
}

// Built once by a lambda called on the spot, so the fields can be set by name and the result still
// be const. The sign-in form and the shell's Look() share this one object.
const common::LoginLook& AparenciaLogin() {
    static const common::LoginLook look = [] {
        common::LoginLook l;
        l.title = "Mirvanel NFe";
        l.rememberedUserDefault = "ADM";
        l.enter = {"SpeedButton1", "Entrar", "Entrar no Sistema"};
        l.change = {"SpeedButton3", "Alterar Senha", "Alterar a senha"};
        l.leave = {"SpeedButton2", "Sair", "Sair do sistema"};
        l.flatButtons = true;
        return l;
    }();
    return look;
}

namespace {

// Returns a function instead of the database, so the connection is ensured each time the database
// is asked for, and a failure to connect is thrown inside the caller that asked. It holds dm by
// reference and must not outlive it.
common::DatabaseOpener Banco(TDM& dm) {
    return [&dm]() -> platform::db::Database& {
        dm.GaranteConexao();
        return dm.IBDatabase();
    };
}

// Gives MensagemDialogo the plain three-string signature that is passed to ConfiguraNFe on the
// command-line path.
void Aviso(const std::string& texto, const std::string& titulo, const std::string& icone) {
    common::MensagemDialogo(texto, titulo, icone);
}

// The one place the forms opened by name reach the program's data module:
// the start makes it after registering them, so it is asked at each opening
// (none before the run nor after it).
TDM* ModuloDoPrograma() { return DM(); }

}  // namespace

// The base class is constructed before dm_, so both callbacks capture the constructor's dm
// parameter and not the member.
TFrmSenha::TFrmSenha(ui::Component* owner, TDM& dm)
    : TFrmLogin(owner, AparenciaLogin(),
                {[&dm](const std::string& u, const std::string& s) {
                     common::SignedUser quem;
                     // The user name is trimmed before the check, the password goes as typed.
                     const auto r = common::SignIn(Banco(dm), util::Trim(u), s, quem);
                     if (r == common::SignInResult::Ok) {
                         // The session gets its user only when the result is Ok; another result
                         // leaves it as it was. The company is still open at this point and comes
                         // from the choice in AfterSignIn.
                         dm.sessao.CodUsu = quem.code;
                         dm.sessao.NomeUsu = quem.name;
                         dm.GravaIni(kIni, "ConfiguracaoLocal", "Usuario", util::Trim(u));
                     }
                     return r;
                 },
                 [&dm](const std::string& u, const std::string& a, const std::string& n, const std::string& r) {
                     return common::ChangePassword(Banco(dm), u, a, n, r);
                 }}),
      dm_(dm) {}

// Reads back the key that a successful sign-in writes, so a refused name is not the one offered
// next time.
std::string TFrmSenha::RememberedUser() { return util::Trim(dm_.LeIni(kIni, "ConfiguracaoLocal", "Usuario")); }

// The choice reports nothing back here. Start looks at sessao.CodEmp afterwards, and a company of
// 0 ends the program.
void TFrmSenha::AfterSignIn() {
    TFrmSelEmp escolha(nullptr, dm_);
    escolha.SetTag(0);
    escolha.ShowModal();
}

// Must run before a form is asked for by name. The factories dereference the data module without a
// test, so they may be called only between SetDM with the module and SetDM(nullptr) in Stop.
void RegistraFormsNFe() {
    // The door of the program's forms: the data module's rights, kind "C".
    common::DefinePortaForms([](std::string_view codigo) {
        TDM* dm = ModuloDoPrograma();
        // With no data module, before the run or after it, the answer is no right at all.
        return dm && dm->Acesso(codigo, "C");
    });
    // The letter form is the manager's letter page's.
    RegistraFormNFe("TfrmCadCartaCorrecao", [] { return new TfrmCadCartaCorrecao(nullptr); });
    RegistraFormNFe("TFrmGerenciamentoNFe", [] { return CriaFrmGerenciamentoNFe(*ModuloDoPrograma()); });
    RegistraFormNFe("TFrmNotaFiscal", [] {
        // The context is made anew for each form, so an invoice form opened later gets the company
        // and cash register of that moment.
        TDM& dm = *ModuloDoPrograma();
        return CriaFrmNotaFiscal(dm.IBDatabase(), ContextoNotaDoPrograma(dm));
    });
    // The lookups of the invoice form's code fields: the back office's windows.
    namespace k = common::consultas;
    RegistraFormNFe("TFrmConsTransp", [] { return k::CriaTFrmConsTransp(nullptr, ModuloDoPrograma()->IBDatabase()); });
    RegistraFormNFe("TFrmConsModelo", [] { return k::CriaTFrmConsModelo(nullptr, ModuloDoPrograma()->IBDatabase()); });
    RegistraFormNFe("TFrmConsTipoVenda",
                    [] { return k::CriaTFrmConsTipoVenda(nullptr, ModuloDoPrograma()->IBDatabase()); });
    RegistraFormNFe("TFrmConsFor", [] { return new k::TFrmConsFor(nullptr, ModuloDoPrograma()->IBDatabase()); });
    RegistraFormNFe("TFrmConsCli", [] {
        TDM& dm = *ModuloDoPrograma();
        return new k::TFrmConsCli(nullptr, dm.IBDatabase(), dm.sessao.CodEmp);
    });
    // The product lookup without the back office's register, promotion and consigned-stock windows.
    RegistraFormNFe("TFrmConsProd", [] {
        TDM& dm = *ModuloDoPrograma();
        return new k::TFrmConsProd(nullptr, dm.IBDatabase(), dm.sessao.CodEmp);
    });
    // The customer register in the program's earlier form: the company data asked of the CNPJ component.
    RegistraFormNFe("TFrmCadCli", [] {
        TDM& dm = *ModuloDoPrograma();
        namespace cl = common::clientes;
        // The windows the customer form can open are handed over as callbacks. They capture
        // nothing, so they stay valid after this factory has returned.
        cl::JanelasCadCli janelas;
        janelas.consultaDocumento = [](ui::Component*, bool, const std::string& cnpj) -> std::optional<cl::DadosCadastrais> {
            ::fiscal::lookups::TOrviConsultaCNPJ c;
            // A failed lookup gives no value, which differs from an answer whose fields are empty.
            if (!c.Consulta(cnpj)) return std::nullopt;
            // The fields are matched by position, so this order must follow the declaration of
            // DadosCadastrais. An opening date of 0 or less becomes an empty text instead of being
            // formatted as a date.
            return cl::DadosCadastrais{c.RazaoSocial, c.Fantasia,
                                       c.Abertura > 0 ? platform::sys::DateToStr(c.Abertura) : std::string(),
                                       c.Endereco, c.Numero, c.Complemento, c.Bairro, c.Cidade, c.UF, c.CEP,
                                       c.Telefone, c.CodigoIBGE};
        };
        // Its "+" beside the class and the agreement: their registers, modally.
        janelas.cadastroClasse = [](ui::Component*) {
            // The register is looked up by name on the click, so it does not matter that its
            // factory is registered further down. A null form means that nothing opens.
            if (ui::Form* f = CriaFormNFe("TFrmCadClassifCliente", "TFrmCadClassifCliente", 0)) f->ShowModal();
        };
        janelas.cadastroConvenio = [](ui::Component*) {
            if (ui::Form* f = CriaFormNFe("TFrmCadConvenio", "TFrmCadConvenio", 0)) f->ShowModal();
        };
        return new cl::TFrmCadCli(nullptr, dm.IBDatabase(), {dm.sessao.CodEmp, cl::VarianteCliente::ProgramaNFe},
                                  std::move(janelas));
    });
    RegistraFormNFe("TFrmCadClassifCliente", [] {
        return new common::clientes::TFrmCadClassifCliente(nullptr, ModuloDoPrograma()->IBDatabase());
    });
    RegistraFormNFe("TFrmCadConvenio", [] {
        return new common::clientes::TFrmCadConvenio(nullptr, ModuloDoPrograma()->IBDatabase());
    });
    RegistraFormNFe("TFrmCadTransp", [] {
        return new common::transportadoras::TFrmCadTransp(nullptr, ModuloDoPrograma()->IBDatabase());
    });
    // The supplier register without the company-data lookup, as this program has it.
    RegistraFormNFe("TFrmCadFor", [] {
        return new common::fornecedores::TFrmCadFor(nullptr, ModuloDoPrograma()->IBDatabase());
    });
    RegistraFormNFe("TFrmCadTipoVenda", [] {
        return new common::vendas::TFrmCadTipoVenda(nullptr, ModuloDoPrograma()->IBDatabase());
    });
    // The scale files: opened from the back-office menu.
    RegistraFormNFe("TFrmGeraBalanca", [] {
        TDM& dm = *ModuloDoPrograma();
        return new TFrmGeraBalanca(nullptr, dm.IBDatabase(), dm.sessao.CodEmp,
                                   platform::sys::FindFileNoCase(dm.Pasta(), kIni));
    });
    // The invoice consult; by name with Tag 1 (the hidden menu's C228) its
    // choice opens in a new invoice form. Over an open invoice form the
    // form's abreConsultaNota rewires it (Tags 0 and 2).
    RegistraFormNFe("TFrmConsNotaFiscal", [] {
        TDM& dm = *ModuloDoPrograma();
        ContextoConsNotaFiscal ctx;
        ctx.codEmp = dm.sessao.CodEmp;
        ctx.pastaIni = dm.Pasta();
        ctx.localizaNota = [](int codNf) {
            ui::Form* f = CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 1);
            if (!f) return;
            // The note is located before the form is shown, so the form appears with it already
            // loaded.
            if (auto* nota = dynamic_cast<TFrmNotaFiscal*>(f)) nota->LocalizaNota(codNf);
            f->Show();
        };
        ctx.abreForm = [](const std::string& classe, int tag) {
            // Modal, unlike the invoice form above, so the consult waits until this window is
            // closed.
            if (ui::Form* f = CriaFormNFe(classe, classe, tag)) f->ShowModal();
        };
        return new TFrmConsNotaFiscal(nullptr, dm.IBDatabase(), ctx);
    });
}

// Company, cash register and CONTAS_NOTA are copied now and do not follow later changes of the
// session. The callbacks for sending and printing keep dm by reference, so the data module has to
// outlive the invoice form.
ContextoNotaFiscal ContextoNotaDoPrograma(TDM& dm) {
    ContextoNotaFiscal ctx;
    ctx.codEmp = dm.sessao.CodEmp;
    ctx.caixa = dm.sessao.CodCaixa;
    ctx.contasNota = dm.LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "CONTAS_NOTA");
    ctx.emiteNFe = [&dm](int codNf, std::string& chave, std::string& protocolo) {
        AmbienteEmissao a;
        // Key and protocol go back to the caller through these pointers, which are valid for the
        // length of this call only.
        a.sChave = &chave;
        a.sProtrocolo = &protocolo;
        return EmiteNFe(dm, codNf, a);
    };
    ctx.abreForm = [](const std::string& classe, int tag) { AbreFormNFe(classe, tag); };
    ctx.abreCadastro = [](const std::string& classe) {
        if (ui::Form* f = CriaFormNFe(classe, classe, 0)) f->ShowModal();
    };
    ctx.imprimeNotaMatricial = [&dm](int codNf) { ImprimeNotaMatricial(dm, codNf); };
    ctx.abreConsultaNota = [](TFrmNotaFiscal& nota, int tag) { AbreConsNotaFiscalSobre(nota, tag); };
    return ctx;
}

namespace {

// The program as the shell sees it. Start returns an exit code to end the run or nullopt to go on;
// MainWindow dereferences menu_, so it may be called only after nullopt.
class MVNFe : public common::ShellProgram {
public:
    std::string Title() const override { return kTituloAplicacao; }
    std::function<bool(std::string_view, std::string_view)> Rights() override {
        // Before Start has made the data module, and after Stop, every right is refused.
        return [this](std::string_view f, std::string_view t) { return dm_ && dm_->Acesso(f, t); };
    }
    // Makes an opener and calls it at once, so the connection is ensured on each call. Needs dm_
    // to exist.
    platform::db::Database& Database() override { return Banco(*dm_)(); }
    const common::VersionRule& Version() const override { return RegraVersao(); }
    const common::LoginLook& Look() const override { return AparenciaLogin(); }
    std::string Folder() const override { return dm_ ? dm_->Pasta() : ShellProgram::Folder(); }

    std::optional<int> Start(const std::vector<std::string>& args) override {
        const Parametros p = LeParametros(args);
        RegistraFormsNFe();
        dm_ = std::make_unique<TDM>();
        SetDM(dm_.get());
        dm_->Aviso = [](const std::string& m) { common::MensagemDialogo(m); };
        dialogo_ = std::make_unique<common::TfrmDialog>();
        // Closing only hides the dialog: dialogo_ owns the object and keeps it until Stop.
        dialogo_->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Hide; };
        LigaStatus();
        try {
            dm_->LeConfiguracaoEConecta();
        } catch (...) {
            // Caixa is no whole number: the conversion error, and the end.
            ui::Application::HandleException(std::current_exception());
            return 1;
        }
        // The skin is taken from the session only after the configuration has been read.
        ui::Skin::SetActive(dm_->sessao.SkinAtivo);
        try {
            // The database is passed as an opener, so a connection that fails here lands in the
            // catch below, with the sign-in's message for the path in use.
            const common::VersionAnswer v = common::CheckVersion(Banco(*dm_), dm_->Pasta(), RegraVersao());
            if (!v.ok) {
                common::MensagemDialogo(v.message, v.title, "ERRO");
                return 1;
            }
        } catch (...) {
            // No database: the sign-in's own message, as a failed connection gives.
            common::MensagemDialogo(p.Completos() ? "Erro ao Selecionar o Usuário" : "Usuário não Cadastrado");
            return 1;
        }
        if (p.Completos()) return EntraPelaLinhaDeComando(p);
        {
            TFrmSenha login(nullptr, *dm_);
            login.ShowModal();
            // Leaving the sign-in, ending the application and choosing no company are normal ways
            // out, so the exit code is 0. The failures above give 1.
            if (!login.SignedIn() || ui::Application::Terminated() || dm_->sessao.CodEmp == 0) return 0;
        }
        // Runs once user and company are known, as on the command-line path, and before the main
        // window is made.
        dm_->AposEntrada();
        menu_ = std::make_unique<TfrmNovoMenu>(*dm_);
        // The accounting console, created hidden for the whole run.
        gerOnvio_ = std::make_unique<TFrmGerOnvio>(nullptr, *dm_);
        DefineFrmGerOnvio(gerOnvio_.get());
        return std::nullopt;
    }
    ui::Form& MainWindow() override { return *menu_; }
    // The order matters: the windows made with *dm_ go before the data module, and the global
    // pointers are cleared before the objects they point to are freed. Resetting an empty pointer
    // does nothing, so this also holds after a Start that ended early.
    void Stop() override {
        menu_.reset();
        DefineFrmGerOnvio(nullptr);
        gerOnvio_.reset();
        status_.reset();
        dialogo_.reset();
        SetDM(nullptr);
        dm_.reset();
    }

private:
    // All three arguments: the invoice form first and alone; the run ends with it.
    std::optional<int> EntraPelaLinhaDeComando(const Parametros& p) {
        // The answer is collected in a local first, so a refused sign-in leaves the session
        // untouched. An empty erro means success.
        SessaoNFe s;
        std::string erro;
        try {
            dm_->GaranteConexao();
            erro = AbreSemSenha(dm_->IBDatabase(), dm_->Pasta(), util::Trim(p.Usuario), p.Senha, p.Empresa, s);
        } catch (const std::exception&) {
            erro = "Erro ao Selecionar o Usuário";
        }
        if (!erro.empty()) {
            common::MensagemDialogo(erro);
            return 1;
        }
        // ConfiguraNFe and AposEntrada work on the data module, so user and company are put into
        // its session before both.
        auto& ss = dm_->sessao;
        ss.CodUsu = s.CodUsu;
        ss.NomeUsu = s.NomeUsu;
        ss.CodEmp = s.CodEmp;
        ss.TipoEmp = s.TipoEmp;
        ss.CnpjEmp = s.CnpjEmp;
        ss.CnpjEmpNumeros = s.CnpjEmpNumeros;
        ss.NomeEmp = s.NomeEmp;
        ConfiguraNFe(*dm_, Aviso);
        dm_->AposEntrada();
        // The rights or the registry may yield no form; the run then ends with 0 as well.
        if (ui::Form* nota = CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0)) nota->ShowModal();
        return 0;
    }

    // The component's steps in a small window in front, repainted as they go.
    void LigaStatus() {
        auto& nfe = dm_->NFe().OrviNFe1;
        nfe.OnStatusChange = [this, &nfe] {
            const std::string texto = TextoStatusNfe(nfe.Status());
            // Idle hides the window but keeps it for the next operation. It is created on the
            // first status that has a text, and a status with an empty text leaves it as it
            // stands.
            if (nfe.Status() == ::fiscal::nfe::stIdle) {
                if (status_) status_->Hide();
            } else if (!texto.empty()) {
                if (!status_) status_ = std::make_unique<TFrmStatusNfe>();
                status_->LblStatus->SetCaption(texto);
                status_->Show();
                status_->BringToFront();
            }
            // The status changes while the calling code is still busy, so the pending paint events
            // are handled here; without this the window would not redraw until the operation
            // ended.
            ui::Application::ProcessMessages();
        };
    }

    // Declared first so that it is destroyed last: the windows below may still refer to the data
    // module.
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<common::TfrmDialog> dialogo_;
    std::unique_ptr<TFrmStatusNfe> status_;
    std::unique_ptr<TfrmNovoMenu> menu_;
    std::unique_ptr<TFrmGerOnvio> gerOnvio_;
};

}  // namespace

int RunMVNFe(int argc, char** argv) {
    MVNFe programa;
    return common::RunProgram(programa, argc, argv);
}

}  // namespace nfeprogram
