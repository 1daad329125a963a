#include "estacao/configurador_form.h"

#include <common/dialog.h>

#include <platform/db/database.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>

namespace estacao {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;
namespace ecf = devices::ecf;

namespace {

template <class T> T* Novo(ui::Component* owner, ui::Control* parent, const std::string& nome) {
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetName(nome);
    return c;
}

template <class T> T* ComTexto(ui::Component* owner, ui::Control* parent, const std::string& nome, const std::string& texto) {
    auto* c = Novo<T>(owner, parent, nome);
    c->SetCaption(texto);
    return c;
}

ui::Label* Texto(ui::Component* owner, ui::Control* parent, const std::string& texto, int x, int y, int w = 220) {
    auto* l = new ui::Label(owner);
    l->SetParent(parent);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 20);
    return l;
}

ui::Button* Botao(ui::Component* owner, ui::Control* parent, const std::string& nome, const std::string& texto, int x,
                  int y, int w) {
    auto* b = ComTexto<ui::Button>(owner, parent, nome, texto);
    b->SetBounds(x, y, w, 30);
    return b;
}

// Every window of the configurator: fixed border, centred on the screen.
void Janela(ui::Form& f, const std::string& nome, const std::string& titulo, int largura, int altura) {
    f.SetName(nome);
    f.SetCaption(titulo);
    f.SetBorderStyle(ui::BorderStyle::Single);
    f.SetPosition(ui::Position::ScreenCenter);
    f.SetClientSize(largura, altura);
}

// The printer driver's questions as the window's message boxes.
class MensagensConfigurador : public ecf::TOrviECFMensagens {
public:
    explicit MensagensConfigurador(std::string titulo) : titulo_(std::move(titulo)) {}
    bool Pergunta(const std::string& texto) override { return common::MensagemDialogo(texto, titulo_, "PERGUNTA"); }
    void Erro(const std::string& texto) override { common::MensagemDialogo(texto, titulo_, "ERRO"); }
    void Informa(const std::string& texto) override { common::MensagemDialogo(texto, titulo_, "INFO"); }

private:
    std::string titulo_;
};

constexpr const char* kConexao =
    "Não foi possível conectar no servidor\r1: Verifique se o nome ou IP está correto\r2: Verifique se você tem "
    "acesso a rede\r3: Verifique no servidor se a porta 3050 está liberada no Firewall";

// The backup's name beside the database on the server: BANCO_yyyymmddhhnnss.FBK.
std::string NomeBackup(const std::string& banco) {
    const std::string caminho = platform::db::ParseDatabaseName(banco).path;
    const auto ponto = caminho.find_last_of('.');
    const auto barra = caminho.find_last_of("\\/");
    const std::string base = ponto != std::string::npos && (barra == std::string::npos || ponto > barra)
                                 ? caminho.substr(0, ponto)
                                 : caminho;
    return base + "_" + sys::FormatDateTime("yyyymmddhhnnss", sys::Now()) + ".FBK";
}

// Members from the controls of their names; a window without one it needs is not built.
template <class T>
void Liga(const std::map<std::string, ui::Control*>& feitos, std::initializer_list<std::pair<T**, const char*>> membros,
          bool opcionais = false) {
    for (const auto& [membro, nome] : membros) {
        const auto i = feitos.find(nome);
        *membro = i == feitos.end() ? nullptr : dynamic_cast<T*>(i->second);
        if (!*membro && !opcionais)
            throw std::logic_error(std::string("configurador: the layout has no ") + nome + " of its kind");
    }
}

}  // namespace

int ModeloDaMarca(const std::string& marca) {
    if (marca == kMarcaVirtual) return static_cast<int>(ecf::TOrviECFModelo::ecfECFVirtual);
    return RetornaMarca(marca);
}

// ---- TfrmProcessa

TfrmProcessa::TfrmProcessa(ui::Component* owner, const TLayoutProcessa& layout) : TForm(owner) {
    Janela(*this, "frmProcessa", "Processando...", layout.Largura, layout.Altura);
    if (layout.Rotulo) {
        rotulo_ = Novo<ui::Label>(this, this, "pnlProcessa");
        rotulo_->SetBounds(0, 20, layout.Largura, 28);
        rotulo_->SetAlignment(ui::Alignment::Center);
        ui::Font f = rotulo_->Font();
        f.bold = true;
        rotulo_->SetFont(f);
    } else {
        painel_ = Novo<ui::Panel>(this, this, "pnlProcessa");
        painel_->SetBounds(0, 0, layout.Largura, layout.Altura);
    }
    Criado();
}

void TfrmProcessa::Passo(const std::string& texto) {
    if (rotulo_) rotulo_->SetCaption(texto);
    else painel_->SetCaption(texto);
    if (!Visible()) Show();
    BringToFront();
    ui::Application::ProcessMessages();
}

// ---- TfrmSel

TfrmSel::TfrmSel(ui::Component* owner) : TForm(owner) {
    Janela(*this, "frmSel", "Selecione a Porta", 337, 268);
    Texto(this, this, "Porta :", 30, 30);
    edtporta = Novo<ui::Edit>(this, this, "edtporta");
    edtporta->SetBounds(30, 52, 270, 26);
    Texto(this, this, "Velocidade :", 30, 88);
    edtVelocidade = Novo<ui::Edit>(this, this, "edtVelocidade");
    edtVelocidade->SetBounds(30, 110, 270, 26);
    Texto(this, this, "Numero Caixa Nao Fiscal", 30, 146);
    edtNaofiscal = Novo<ui::Edit>(this, this, "edtNaofiscal");
    edtNaofiscal->SetBounds(30, 168, 270, 26);
    sBitBtn1 = Botao(this, this, "sBitBtn1", "Confirmar", 90, 214, 150);
    sBitBtn1->SetModalResult(ui::mrOk);
    // Esc gives the manual choice up, as closing the form does: nothing is read.
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        key = 0;
        Close();
    };
    OnShow = [this](ui::Component&) {
        edtporta->SetText("COM1");
        edtVelocidade->SetText("9600");
        edtNaofiscal->SetText("501");
    };
    Criado();
}

// ---- TfrmSenhaAdmin

TfrmSenhaAdmin::TfrmSenhaAdmin(ui::Component* owner) : TForm(owner) {
    Janela(*this, "frmSenhaAdmin", "Senha de Admin", 320, 130);
    Texto(this, this, "Senha de Admin :", 20, 20);
    edtSenhaAdmin = Novo<ui::Edit>(this, this, "edtSenhaAdmin");
    edtSenhaAdmin->SetBounds(20, 44, 280, 26);
    edtSenhaAdmin->SetPasswordChar(U'*');
    btnConfirma = Botao(this, this, "btnConfirma", "Confirmar", 20, 84, 130);
    btnConfirma->SetModalResult(ui::mrOk);
    btnConfirma->SetDefault(true);
    btnCancela = Botao(this, this, "btnCancela", "Cancelar", 170, 84, 130);
    btnCancela->SetModalResult(ui::mrCancel);
    btnCancela->SetCancel(true);
    Criado();
}

// ---- TfrmConfigurador

TfrmConfigurador::TfrmConfigurador(ui::Component* owner, const std::string& pastaPrograma,
                                   TOpcoesJanelaConfigurador opcoes)
    : TForm(owner),
      opcoes_(std::move(opcoes)),
      cfg_(std::make_unique<TConfiguradorEstacao>(pastaPrograma)),
      mensagens_(std::make_unique<MensagensConfigurador>(opcoes_.TituloImpressora)),
      processa_(std::make_unique<TfrmProcessa>(nullptr, opcoes_.Processa)) {
    Janela(*this, "frmPrincipal", "Configurador MVPDV", opcoes_.Largura, opcoes_.Altura);
    if (opcoes_.KeyPreview) SetKeyPreview(true);
    Monta(pastaPrograma);

    if (opcoes_.Prepara) opcoes_.Prepara(*cfg_);
    cfg_->Pergunta = [](const std::string& texto) {
        return common::MensagemDialogo(texto, kTituloConfiguradorPdv, "PERGUNTA");
    };
    cfg_->Mensagens = mensagens_.get();
    cfg_->Progresso = [this](const std::string& texto) { processa_->Passo(texto); };
    if (opcoes_.ProcuraImpressora) {
        // Port "procurar" at start, no retries, no waiting messages, its log.
        cfg_->ECF.Device().SetPorta("procurar");
        cfg_->ECF.ECF().Retentar = false;
        cfg_->ECF.ECF().ExibeMensagem = false;
        cfg_->ECF.ECF().ArqLOG = cfg_->Pasta() + "orvilog.txt";
    }

    sSpeedButton1->OnClick = [this](ui::Component&) { sSpeedButton1Click(); };
    btnCorrigeGT->OnClick = [this](ui::Component&) { btnCorrigeGTClick(); };
    btnConectar->OnClick = [this](ui::Component&) { btnConectarClick(); };
    btnLimpa->OnClick = [this](ui::Component&) { btnLimpaClick(); };
    btnGravaCaixa->OnClick = [this](ui::Component&) { btnGravaCaixaClick(); };
    edtMarcas->OnChange = [this](ui::Component&) { edtMarcasChange(); };
    edtEmpresa->OnChange = [this](ui::Component&) { edtMarcasChange(); };
    btnConfig->OnClick = [this](ui::Component&) { btnConfigClick(); };
    sSpeedButton2->OnClick = [this](ui::Component&) { LimpaTudo(); };
    sSpeedButton4->OnClick = [this](ui::Component&) { sSpeedButton4Click(); };
    if (opcoes_.EnterAvanca) {
        edtEmpresa->OnKeyPress = [this](ui::Component&, char32_t& k) {
            if (k == U'\r') {
                k = 0;
                edtNumCaixa->SetFocus();
            }
        };
        edtNumCaixa->OnKeyPress = [this](ui::Component&, char32_t& k) {
            if (k == U'\r') {
                k = 0;
                btnGravaCaixa->SetFocus();
            } else if (k != U'\b' && (k < U'0' || k > U'9')) {
                k = 0;
            }
        };
    } else {
        edtNumCaixa->OnKeyPress = [](ui::Component&, char32_t& k) {
            if (k < U'0' || k > U'9') k = 0;  // backspace too: the number is typed once
        };
    }
    OnShow = [this](ui::Component&) { LimpaTudo(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        cfg_->Catalogo.Fecha();
        cfg_->Desconecta();
    };
    VaiPara(Default);
    Criado();
}

void TfrmConfigurador::Monta(const std::string& pastaPrograma) {
    Paginas = Novo<ui::PageControl>(this, this, "Paginas");
    Paginas->SetBounds(0, 0, opcoes_.Largura, opcoes_.Altura);
    std::map<std::string, ui::Control*> feitos;
    const auto pagina = [&](const std::string& nome) {
        auto* t = new ui::TabSheet(*Paginas);
        t->SetName(nome);
        t->SetCaption(nome);
        feitos[nome] = t;
        return t;
    };
    Default = pagina("Default");
    ConfigServidor = pagina("ConfigServidor");
    SelImpressora = pagina("SelImpressora");
    Adicionais = pagina("Adicionais");

    using T = TControleConfigurador;
    for (const T& c : opcoes_.Controles) {
        ui::Control* pai = feitos.at(c.Pai);
        const std::string nome = c.SemNome ? std::string() : c.Nome;
        ui::Control* feito = nullptr;
        switch (c.Tipo) {
        case T::Rotulo: {
            auto* l = Novo<ui::Label>(this, pai, nome);
            if (!c.Texto.empty()) l->SetCaption(c.Texto);
            feito = l;
            break;
        }
        case T::Campo: feito = Novo<ui::Edit>(this, pai, nome); break;
        case T::Lista: {
            auto* l = Novo<ui::ComboBox>(this, pai, nome);
            l->SetStyle(ui::ComboStyle::DropDownList);
            feito = l;
            break;
        }
        case T::Botao: feito = ComTexto<ui::Button>(this, pai, nome, c.Texto); break;
        case T::Marca: feito = ComTexto<ui::CheckBox>(this, pai, nome, c.Texto); break;
        case T::Grupo: feito = ComTexto<ui::GroupBox>(this, pai, nome, c.Texto); break;
        case T::Painel: feito = Novo<ui::Panel>(this, pai, nome); break;
        case T::Opcoes: {
            auto* r = ComTexto<ui::RadioGroup>(this, pai, nome, c.Texto);
            if (c.Colunas > 0) r->SetColumns(c.Colunas);
            feito = r;
            break;
        }
        }
        feito->SetBounds(c.X, c.Y, c.L, c.A);
        if (!c.Nome.empty()) feitos[c.Nome] = feito;
    }

    Liga<ui::Edit>(feitos, {{&edtSenha, "edtSenha"}, {&edtNomeServidor, "edtNomeServidor"},
                            {&edtNumCaixa, "edtNumCaixa"}, {&edtIp, "edtIp"}});
    Liga<ui::ComboBox>(feitos, {{&edtVersao, "edtVersao"}, {&edtEmpresa, "edtEmpresa"}, {&edtMarcas, "edtMarcas"},
                                {&edtModelo, "edtModelo"}});
    Liga<ui::Button>(feitos, {{&sSpeedButton1, "sSpeedButton1"}, {&btnCorrigeGT, "btnCorrigeGT"},
                              {&btnConectar, "btnConectar"}, {&btnLimpa, "btnLimpa"}, {&btnGravaCaixa, "btnGravaCaixa"},
                              {&btnConfig, "btnConfig"}, {&sSpeedButton2, "sSpeedButton2"},
                              {&sSpeedButton4, "sSpeedButton4"}});
    Liga<ui::CheckBox>(feitos, {{&chkDavA4, "chkDavA4"}, {&chkCumpoMania, "chkCumpoMania"},
                                {&chkMinasLegal, "chkMinasLegal"}, {&opRestaurante, "opRestaurante"},
                                {&chkTroco, "chkTroco"}, {&chkParaiba, "chkParaiba"},
                                {&chkNotaComcomitante, "chkNotaComcomitante"}, {&CheckBox1, "CheckBox1"}});
    Liga<ui::RadioGroup>(feitos, {{&rgCasasPreco, "rgCasasPreco"}, {&rgCasasQuatidade, "rgCasasQuatidade"},
                                  {&rgtef, "rgtef"}});
    Liga<ui::Label>(feitos, {{&lblComputador, "lblComputador"}});
    Liga<ui::Panel>(feitos, {{&pnlEmpresa, "pnlEmpresa"}});
    // What one program's window has and the other's has not.
    Liga<ui::Label>(feitos, {{&lblDicaServidor, "lblDicaServidor"}}, true);
    Liga<ui::GroupBox>(feitos, {{&grpParametrizacoes, "grpParametrizacoes"}, {&grpConfigPdv, "grpConfigPdv"}}, true);
    Liga<ui::CheckBox>(feitos, {{&chkTruncar, "chkTruncar"}}, true);

    edtSenha->SetPasswordChar(U'*');
    if (opcoes_.VersaoDosProgramas) {
        // The programs' version (versao.txt) first: one source for all of them.
        for (const std::string& v : VersoesPAF(pastaPrograma)) edtVersao->Items().Add(v);
    } else {
        edtVersao->Items().Add("7.11.0.0");
        edtVersao->Items().Add("7.10.0.0");
    }
    for (ui::RadioGroup* r : {rgCasasPreco, rgCasasQuatidade}) {
        r->Items().Add("2 Casas");
        r->Items().Add("3 Casas");
    }
    rgtef->Items().Add("Sem TEF");
    rgtef->Items().Add("VeS Pague");
    rgtef->Items().Add("NTK");
}

TfrmConfigurador::~TfrmConfigurador() {
    try {
        if (cfg_->ECF.Ativo()) cfg_->ECF.Desativar();
        cfg_->ECF.SetECFVirtual(nullptr);
    } catch (...) {
    }
}

void TfrmConfigurador::VaiPara(ui::TabSheet* pagina) {
    pagina->SetTabVisible(true);
    Paginas->SetActivePage(pagina);
    for (ui::TabSheet* p : {Default, ConfigServidor, SelImpressora, Adicionais})
        if (p != pagina) p->SetTabVisible(false);
}

void TfrmConfigurador::LimpaTudo() {
    edtVersao->SetItemIndex(0);
    edtIp->SetText("");
    rgCasasPreco->SetItemIndex(0);
    rgCasasQuatidade->SetItemIndex(0);
    if (chkTruncar) chkTruncar->SetChecked(false);
    rgtef->SetItemIndex(0);
    edtMarcas->Items().Clear();
    edtModelo->Items().Clear();
    codigosMarcas_.clear();
    cfg_->Catalogo.Fecha();
    edtSenha->SetText("");
    edtEmpresa->Items().Clear();
    codigosEmpresas_.clear();
    edtNumCaixa->SetText("");
    edtNomeServidor->SetText("");
    VaiPara(Default);
    pnlEmpresa->Hide();
    btnLimpa->Hide();
    edtNomeServidor->SetEnabled(true);
    btnConectar->SetEnabled(true);
    auto& c = *cfg_;
    c.ECFModelo = 0;
    c.ECFGT = 0;
    c.ECFPorta = c.ECFVelocidade = c.ECFNumSerie = c.ECFCro = c.ECFNumeroOrdem = c.ECFMemoriaAdicional =
        c.ECFTipoECF = c.ECFMarcaECF = c.ECFModeloStr = c.ECFVesaoSB = c.ECFInscEstadual = c.ECFCNPJ = c.ECFDataSB =
            c.ECFHoraSB = "";
    c.CodigoCaixa = c.CodigoEmpresa = 0;
    c.OpcoesDoCaixa.reset();
    c.Desconecta();
}

bool TfrmConfigurador::VerificaSenha() {
    if (ConfereSenhaAdmin(cfg_->Pasta(), edtSenha->Text())) return true;
    common::MensagemDialogo("Senha de Admin incorreta", kTituloConfigurador, "ERRO");
    return false;
}

void TfrmConfigurador::sSpeedButton1Click() {
    if (!VerificaSenha()) return;
    try {
        cfg_->AbreCatalogo();
        std::vector<TItemCatalogo> marcas = cfg_->Catalogo.Marcas();
        edtMarcas->Items().Clear();
        codigosMarcas_.clear();
        for (const auto& m : marcas) {
            edtMarcas->Items().Add(m.Texto);
            codigosMarcas_.push_back(m.Valor);
        }
        if (opcoes_.ProcuraImpressora) {
            // A station on the virtual printer (no printer hardware) can choose it again.
            const int modeloAtual =
                sys::TIniFile(sys::FindFileNoCase(cfg_->Pasta(), "PafEcf.ini")).ReadInteger("ECF", "MODELO", -1);
            if (modeloAtual == ModeloDaMarca(kMarcaVirtual) && edtMarcas->Items().IndexOf(kMarcaVirtual) < 0) {
                edtMarcas->Items().Add(kMarcaVirtual);
                codigosMarcas_.push_back("");
            }
            edtMarcas->SetItemIndex(-1);  // chosen by the user, and its models with it
        }
        edtModelo->Items().Clear();
    } catch (const std::exception&) {
        common::MensagemDialogo("Erro ao abrir SQLite", kTituloConfigurador, "ERRO");
        return;
    }
    try {
        cfg_->PCNomeRede = RetNmComp();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        cfg_->PCNomeRede.clear();
    }
    lblComputador->SetCaption("Configurando PC :  " + cfg_->PCNomeRede);
    VaiPara(ConfigServidor);
}

void TfrmConfigurador::edtMarcasChange() {
    edtModelo->Items().Clear();
    const int i = edtMarcas->ItemIndex();
    if (i < 0 || i >= static_cast<int>(codigosMarcas_.size()) || !cfg_->Catalogo.Aberto()) return;
    if (opcoes_.ProcuraImpressora && codigosMarcas_[static_cast<std::size_t>(i)].empty()) {
        edtModelo->Items().Add(kModeloVirtual);  // the virtual printer, not in the catalogue
        return;
    }
    try {
        for (const auto& m : cfg_->Catalogo.Modelos(codigosMarcas_[static_cast<std::size_t>(i)]))
            edtModelo->Items().Add(m.Texto);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
    }
}

void TfrmConfigurador::btnConectarClick() {
    const std::string servidor = util::Trim(edtNomeServidor->Text());
    if (servidor.empty()) return;
    edtEmpresa->Items().Clear();
    codigosEmpresas_.clear();
    edtNumCaixa->SetText("");
    std::vector<TEmpresaConfig> empresas;
    try {
        empresas = cfg_->Conecta(servidor);
    } catch (const std::exception&) {
        common::MensagemDialogo(kConexao, kTituloConfiguradorPdv, "ERRO");
        edtNomeServidor->SetFocus();
        return;
    }
    pnlEmpresa->Show();
    btnLimpa->Show();
    edtNomeServidor->SetEnabled(false);
    btnConectar->SetEnabled(false);
    for (const auto& e : empresas) {
        edtEmpresa->Items().Add(e.Razao);
        codigosEmpresas_.push_back(e.Codigo);
    }
}

void TfrmConfigurador::btnLimpaClick() {
    if (opcoes_.LimpaGruposEScripts) LimpaGruposEScripts();
    else LimpaIndicesDaEmpresa();
}

void TfrmConfigurador::LimpaGruposEScripts() {
    // The whole station's tax groups and script marks go: asked, and the
    // administrator's password again.
    if (!common::MensagemDialogo("Os grupos de ICMS e os scripts dos caixas serão apagados. Deseja continuar?",
                                 kTituloConfigurador, "PERGUNTA"))
        return;
    TfrmSenhaAdmin senha(this);
    if (senha.ShowModal() != ui::mrOk) return;
    if (!ConfereSenhaAdmin(cfg_->Pasta(), senha.edtSenhaAdmin->Text())) {
        common::MensagemDialogo("Senha de Admin incorreta", kTituloConfigurador, "ERRO");
        return;
    }
    try {
        cfg_->LimpaGruposEScripts();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        return;
    }
    common::MensagemDialogo("Base de dados limpa.", kTituloConfigurador, "INFO");
}

void TfrmConfigurador::LimpaIndicesDaEmpresa() {
    const int i = edtEmpresa->ItemIndex();
    if (i < 0 || i >= static_cast<int>(codigosEmpresas_.size())) {
        common::MensagemDialogo("Selecione a Empresa", kTituloConfigurador, "INFO");
        return;
    }
    // Asked twice: the indices and tax groups of the company go.
    if (!common::MensagemDialogo("Os índices da impressora e os grupos de ICMS da empresa " + edtEmpresa->Text() +
                                     " serão apagados. Deseja continuar?",
                                 kTituloConfigurador, "PERGUNTA"))
        return;
    if (!common::MensagemDialogo("Confirma a limpeza da base de dados? Uma cópia de segurança será feita antes.",
                                 kTituloConfigurador, "PERGUNTA"))
        return;
    try {
        const std::string copia = NomeBackup(cfg_->Banco().Settings().database);
        cfg_->LimpaBase(codigosEmpresas_[static_cast<std::size_t>(i)], copia);
        common::MensagemDialogo("Base de dados limpa. Cópia de segurança em:\r" + copia, kTituloConfigurador, "INFO");
    } catch (const std::exception& e) {
        common::MensagemDialogo(std::string("A base de dados não foi limpa: ") + e.what(), kTituloConfigurador, "ERRO");
    }
}

void TfrmConfigurador::btnGravaCaixaClick() {
    const int i = edtEmpresa->ItemIndex();
    const std::string numero = util::Trim(edtNumCaixa->Text());
    if (i < 0 || i >= static_cast<int>(codigosEmpresas_.size()) || numero.empty()) return;
    const int empresa = codigosEmpresas_[static_cast<std::size_t>(i)];
    if (opcoes_.ErroGravaCaixa.empty()) {
        try {
            const int caixa = std::stoi(numero);
            if (caixa <= 0) return;
            if (!cfg_->GravaCaixa(empresa, caixa)) {
                edtNumCaixa->SetFocus();
                return;
            }
        } catch (const std::exception& e) {
            common::MensagemDialogo(e.what(), "MVPDV Configurador - ERRO GRAVAR CAIXA", "ERRO");
            return;
        }
    } else {
        try {
            if (!cfg_->GravaCaixa(empresa, std::stoi(numero))) {
                edtNumCaixa->SetFocus();
                return;
            }
        } catch (const TSerieEmUso& e) {
            common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
            edtNumCaixa->SetFocus();
            return;
        } catch (const std::exception&) {
            common::MensagemDialogo(opcoes_.ErroGravaCaixa, kTituloConfigurador, "ERRO");
            return;
        }
    }
    // An existing register's options show as they are: "Concluir" keeps what is not changed.
    if (cfg_->OpcoesDoCaixa) {
        const TOpcoesAdicionais& o = *cfg_->OpcoesDoCaixa;
        rgCasasPreco->SetItemIndex(o.CasasPreco);
        rgCasasQuatidade->SetItemIndex(o.CasasQuantidade);
        if (chkTruncar) chkTruncar->SetChecked(o.Truncar);
        rgtef->SetItemIndex(o.Tef);
        edtIp->SetText(o.IpTef);
    }
    if (opcoes_.ProcuraImpressora) VaiPara(SelImpressora);
    else btnConfigClick();
}

void TfrmConfigurador::btnConfigClick() {
    if (opcoes_.ProcuraImpressora) ProcuraNaPorta();
    else ConfiguraNaoFiscal();
}

void TfrmConfigurador::ConfiguraNaoFiscal() {
    try {
        const bool ativa = cfg_->ConfiguraImpressora(edtMarcas->Text(), edtModelo->Text());
        processa_->Close();
        if (ativa) VaiPara(Adicionais);
    } catch (const std::exception& e) {
        processa_->Close();
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
    }
}

void TfrmConfigurador::PreparaECF(int modelo) {
    auto& e = cfg_->ECF;
    if (e.Ativo()) e.Desativar();
    const auto m = static_cast<ecf::TOrviECFModelo>(modelo);
    if (m == ecf::TOrviECFModelo::ecfECFVirtual) {
        if (!virtual_) {
            virtual_ = std::make_unique<ecf::TOrviECFVirtual>();
            virtual_->SetNomeArqINI(sys::FindFileNoCase(cfg_->Pasta(), "orviecf001.ini"));
        }
        e.SetECFVirtual(virtual_.get());
    }
    e.SetModelo(m);
    e.ECF().Mensagens = cfg_->Mensagens;
    e.ECF().Retentar = false;
    e.ECF().ExibeMensagem = false;
    e.ECF().ArqLOG = cfg_->Pasta() + "orvilog.txt";
    // A software printer answers on its file, never on a serial port.
    e.Device().SetPorta(m == ecf::TOrviECFModelo::ecfECFVirtual ? cfg_->Pasta() + "ArquivoECF.txt" : "procurar");
}

void TfrmConfigurador::LeImpressora(const std::string& numeroOrdem) {
    auto& c = *cfg_;
    c.ECFModelo = ModeloDaMarca(edtMarcas->Text());
    const std::string porta = c.ECF.Device().Porta();
    // A file of the program folder is written without it, as the point of sale resolves it.
    c.ECFPorta = porta.rfind(c.Pasta(), 0) == 0 ? porta.substr(c.Pasta().size()) : porta;
    c.LeImpressora(edtMarcas->Text(), edtModelo->Text(), numeroOrdem);
    processa_->Close();
    VaiPara(Adicionais);
}

bool TfrmConfigurador::ConfiguraManual(bool naoFiscal) {
    TfrmSel sel(this);
    if (sel.ShowModal() != ui::mrOk) return false;
    auto& e = cfg_->ECF;
    std::string porta = util::Trim(sel.edtporta->Text());
    // A port named as a file of the program folder (the non-fiscal printer's).
    if (!porta.empty() && porta.find('/') == std::string::npos && sys::FileExists(cfg_->Pasta() + porta))
        porta = cfg_->Pasta() + porta;
    e.Device().SetPorta(porta);
    e.Device().SetBaud(sys::StrToIntDef(util::Trim(sel.edtVelocidade->Text()), 9600));
    e.Ativar();
    if (!e.Ativo()) {
        common::MensagemDialogo("Impressora não Encontrada !", kTituloConfiguradorPdv, "INFO");
        return false;
    }
    LeImpressora(naoFiscal ? util::Trim(sel.edtNaofiscal->Text()) : std::string());
    return true;
}

void TfrmConfigurador::ProcuraNaPorta() {
    const std::string pergunta = "Impressora não Encontrada deseja configurar manual?!";
    try {
        processa_->Passo("Buscando porta da Impresora");
        PreparaECF(ModeloDaMarca(edtMarcas->Text()));
        if (cfg_->ECF.AcharPorta(3)) {
            cfg_->ECF.Ativar();
            LeImpressora("");
            return;
        }
        processa_->Close();
        if (common::MensagemDialogo(pergunta, kTituloConfiguradorPdv, "PERGUNTA")) ConfiguraManual(false);
    } catch (const std::exception&) {
        processa_->Close();
        if (!common::MensagemDialogo(pergunta, kTituloConfiguradorPdv, "PERGUNTA")) return;
        try {
            ConfiguraManual(true);
        } catch (const std::exception& e) {
            processa_->Close();
            common::MensagemDialogo(e.what(), kTituloConfiguradorPdv, "ERRO");
        }
    }
}

void TfrmConfigurador::sSpeedButton4Click() {
    TOpcoesAdicionais o;
    o.DavA4 = chkDavA4->Checked();
    o.CupomMania = chkCumpoMania->Checked();
    o.MinasLegal = chkMinasLegal->Checked();
    o.Restaurante = opRestaurante->Checked();
    o.TrocoCartao = chkTroco->Checked();
    o.ParaibaLegal = chkParaiba->Checked();
    o.NotaConcomitante = chkNotaComcomitante->Checked();
    if (chkTruncar) o.Truncar = chkTruncar->Checked();
    else o.GravaTruncar = false;  // no such choice here: the register's row keeps it
    o.CasasPreco = rgCasasPreco->ItemIndex() < 0 ? 0 : rgCasasPreco->ItemIndex();
    o.CasasQuantidade = rgCasasQuatidade->ItemIndex() < 0 ? 0 : rgCasasQuatidade->ItemIndex();
    o.Tef = rgtef->ItemIndex() < 0 ? 0 : rgtef->ItemIndex();
    o.IpTef = edtIp->Text();
    o.Versao = edtVersao->Text();
    try {
        cfg_->Conclui(o);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        return;
    }
    common::MensagemDialogo("Arquivo Gravado com Sucesso em:\rMVPDvGen.txt", kTituloConfigurador, "INFO");
    LimpaTudo();
    if (opcoes_.ConcluiFecha) SetModalResult(ui::mrOk);
}

void TfrmConfigurador::btnCorrigeGTClick() {
    if (!VerificaSenha()) return;
    auto& c = *cfg_;
    // The model of PafEcf.ini picks the printer, the virtual one linked first.
    const int modelo = opcoes_.ProcuraImpressora
                           ? sys::TIniFile(sys::FindFileNoCase(c.Pasta(), "PafEcf.ini")).ReadInteger("ECF", "MODELO", -1)
                           : -1;
    try {
        if (modelo == static_cast<int>(ecf::TOrviECFModelo::ecfECFVirtual)) PreparaECF(modelo);
        c.CorrigeGT(edtVersao->Text());
        processa_->Close();
    } catch (const std::exception& e) {
        processa_->Close();
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        return;
    }
    common::MensagemDialogo("Processo Concluido com Sucesso", kTituloConfigurador, "INFO");
}

}  // namespace estacao
