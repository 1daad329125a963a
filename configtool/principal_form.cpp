#include "configtool/principal_form.h"

#include <common/dialog.h>

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace configtool {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;
namespace ecf = devices::ecf;
using estacao::kTituloConfigurador;     // "MVPDV Configurador"
using estacao::kTituloConfiguradorPdv;  // "MVPdv Configurador"

namespace {

template <class T> T* Novo(ui::Component* owner, ui::Control* parent, const std::string& nome) {
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetName(nome);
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
                  int y, int w = 170) {
    auto* b = Novo<ui::Button>(owner, parent, nome);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 30);
    return b;
}

ui::CheckBox* Opcao(ui::Component* owner, ui::Control* parent, const std::string& nome, const std::string& texto, int x,
                    int y) {
    auto* c = Novo<ui::CheckBox>(owner, parent, nome);
    c->SetCaption(texto);
    c->SetBounds(x, y, 240, 22);
    return c;
}

void SoDigitos(ui::Component&, char32_t& k) {
    if (k < U'0' || k > U'9') k = 0;  // backspace too: the number is typed once
}

// The printer driver's questions as the tool's message boxes.
class MensagensConfigurador : public ecf::TOrviECFMensagens {
public:
    bool Pergunta(const std::string& texto) override {
        return common::MensagemDialogo(texto, kTituloConfiguradorPdv, "PERGUNTA");
    }
    void Erro(const std::string& texto) override { common::MensagemDialogo(texto, kTituloConfiguradorPdv, "ERRO"); }
    void Informa(const std::string& texto) override { common::MensagemDialogo(texto, kTituloConfiguradorPdv, "INFO"); }
};

constexpr const char* kDicaServidor = "Use . (ponto) para o banco deste computador, como na estação de "
                                     "demonstração.";

constexpr const char* kConexao =
    "Não foi possível conectar no servidor\r1: Verifique se o nome ou IP está correto\r2: Verifique se você tem "
    "acesso a rede\r3: Verifique no servidor se a porta 3050 está liberada no Firewall";

}  // namespace

int ModeloDaMarca(const std::string& marca) {
    if (marca == kMarcaVirtual) return static_cast<int>(ecf::TOrviECFModelo::ecfECFVirtual);
    return estacao::RetornaMarca(marca);
}

// ---- TfrmProcessa

TfrmProcessa::TfrmProcessa(ui::Component* owner) : TForm(owner) {
    SetName("frmProcessa");
    SetCaption("Processando...");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(485, 68);
    pnlProcessa = Novo<ui::Label>(this, this, "pnlProcessa");
    pnlProcessa->SetBounds(0, 20, 485, 28);
    pnlProcessa->SetAlignment(ui::Alignment::Center);
    ui::Font f = pnlProcessa->Font();
    f.bold = true;
    pnlProcessa->SetFont(f);
    Criado();
}

void TfrmProcessa::Passo(const std::string& texto) {
    pnlProcessa->SetCaption(texto);
    if (!Visible()) Show();
    BringToFront();
    ui::Application::ProcessMessages();
}

// ---- TfrmSel

TfrmSel::TfrmSel(ui::Component* owner) : TForm(owner) {
    SetName("frmSel");
    SetCaption("Selecione a Porta");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(337, 268);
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
    OnShow = [this](ui::Component&) {
        edtporta->SetText("COM1");
        edtVelocidade->SetText("9600");
        edtNaofiscal->SetText("501");
    };
    Criado();
}

// ---- TfrmSenhaAdmin

TfrmSenhaAdmin::TfrmSenhaAdmin(ui::Component* owner) : TForm(owner) {
    SetName("frmSenhaAdmin");
    SetCaption("Senha de Admin");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(320, 130);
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

// ---- TfrmPrincipal

TfrmPrincipal::TfrmPrincipal(ui::Component* owner, const std::string& pastaPrograma)
    : TForm(owner),
      cfg_(std::make_unique<estacao::TConfiguradorEstacao>(pastaPrograma)),
      mensagens_(std::make_unique<MensagensConfigurador>()),
      processa_(std::make_unique<TfrmProcessa>()) {
    // The tool's own PAF identity where PafEcf.ini names none.
    cfg_->VersaoERPadrao = "2.01";
    cfg_->PrincipalExePadrao = "MVVelkasto.exe";
    SetName("frmPrincipal");
    SetCaption("Configurador MVPDV");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(577, 332);
    Paginas = Novo<ui::PageControl>(this, this, "Paginas");
    Paginas->SetBounds(0, 0, 577, 332);
    const auto pagina = [this](const std::string& nome) {
        auto* t = new ui::TabSheet(*Paginas);
        t->SetName(nome);
        t->SetCaption(nome);
        return t;
    };
    Default = pagina("Default");
    ConfigServidor = pagina("ConfigServidor");
    SelImpressora = pagina("SelImpressora");
    Adicionais = pagina("Adicionais");

    // Default
    Texto(this, Default, "Senha de Admin :", 60, 70, 140);
    edtSenha = Novo<ui::Edit>(this, Default, "edtSenha");
    edtSenha->SetBounds(200, 66, 220, 26);
    edtSenha->SetPasswordChar(U'*');
    Texto(this, Default, "Versão :", 60, 110, 140);
    edtVersao = Novo<ui::ComboBox>(this, Default, "edtVersao");
    edtVersao->SetStyle(ui::ComboStyle::DropDownList);
    edtVersao->SetBounds(200, 106, 220, 26);
    // The programs' version (versao.txt) first: one source for all of them.
    for (const std::string& v : estacao::VersoesPAF(pastaPrograma)) edtVersao->Items().Add(v);
    sSpeedButton1 = Botao(this, Default, "sSpeedButton1", "Configuração Inicial", 100, 180);
    btnCorrigeGT = Botao(this, Default, "btnCorrigeGT", "Corrigir GT", 290, 180);

    // ConfigServidor
    lblComputador = Novo<ui::Label>(this, ConfigServidor, "lblComputador");
    lblComputador->SetBounds(16, 10, 540, 20);
    Texto(this, ConfigServidor, "Informe IP/Nome do Servidor :", 16, 44, 210);
    edtNomeServidor = Novo<ui::Edit>(this, ConfigServidor, "edtNomeServidor");
    edtNomeServidor->SetBounds(230, 40, 190, 26);
    btnConectar = Botao(this, ConfigServidor, "btnConectar", "Conectar", 430, 38, 120);
    lblDicaServidor = Texto(this, ConfigServidor, kDicaServidor, 16, 70, 540);
    pnlEmpresa = Novo<ui::Panel>(this, ConfigServidor, "pnlEmpresa");
    pnlEmpresa->SetBounds(16, 92, 540, 150);
    Texto(this, pnlEmpresa, "Selecione a Empresa :", 10, 14, 170);
    edtEmpresa = Novo<ui::ComboBox>(this, pnlEmpresa, "edtEmpresa");
    edtEmpresa->SetStyle(ui::ComboStyle::DropDownList);
    edtEmpresa->SetBounds(180, 10, 340, 26);
    Texto(this, pnlEmpresa, "Número do Caixa :", 10, 54, 170);
    edtNumCaixa = Novo<ui::Edit>(this, pnlEmpresa, "edtNumCaixa");
    edtNumCaixa->SetBounds(180, 50, 80, 26);
    btnGravaCaixa = Botao(this, pnlEmpresa, "btnGravaCaixa", "Configurar Caixa", 180, 96);
    btnLimpa = Botao(this, ConfigServidor, "btnLimpa", "Limpar a Base de Dados", 16, 250, 200);

    // SelImpressora
    Texto(this, SelImpressora, "Selecione a Marca da Impressora :", 60, 40, 300);
    edtMarcas = Novo<ui::ComboBox>(this, SelImpressora, "edtMarcas");
    edtMarcas->SetStyle(ui::ComboStyle::DropDownList);
    edtMarcas->SetBounds(60, 62, 440, 26);
    Texto(this, SelImpressora, "Selecione o Modelo :", 60, 100, 300);
    edtModelo = Novo<ui::ComboBox>(this, SelImpressora, "edtModelo");
    edtModelo->SetStyle(ui::ComboStyle::DropDownList);
    edtModelo->SetBounds(60, 122, 440, 26);
    btnConfig = Botao(this, SelImpressora, "btnConfig", "Iniciar a Configuração", 60, 190, 200);
    sSpeedButton2 = Botao(this, SelImpressora, "sSpeedButton2", "Voltar", 300, 190, 200);

    // Adicionais
    grpParametrizacoes = Novo<ui::GroupBox>(this, Adicionais, "grpParametrizacoes");
    grpParametrizacoes->SetCaption("  Parametrizações :");
    grpParametrizacoes->SetBounds(8, 4, 270, 184);
    chkDavA4 = Opcao(this, grpParametrizacoes, "chkDavA4", "DAV tamnaho A4", 12, 22);
    chkCumpoMania = Opcao(this, grpParametrizacoes, "chkCumpoMania", "Cupom Mania ( RJ )", 12, 44);
    chkMinasLegal = Opcao(this, grpParametrizacoes, "chkMinasLegal", "Minas Legal  ( MG )", 12, 66);
    opRestaurante = Opcao(this, grpParametrizacoes, "opRestaurante", "Restaurante ECF", 12, 88);
    chkTroco = Opcao(this, grpParametrizacoes, "chkTroco", "Troco no Cartão", 12, 110);
    chkParaiba = Opcao(this, grpParametrizacoes, "chkParaiba", "Paraiba Legal ( PB )", 12, 132);
    chkNotaComcomitante = Opcao(this, grpParametrizacoes, "chkNotaComcomitante", "Nota Concomitante", 12, 154);
    grpConfigPdv = Novo<ui::GroupBox>(this, Adicionais, "grpConfigPdv");
    grpConfigPdv->SetCaption("Configuraçãos do PDV");
    grpConfigPdv->SetBounds(286, 4, 280, 250);
    CheckBox1 = Opcao(this, grpConfigPdv, "CheckBox1", "Revendedor de Combustivel ", 12, 20);
    rgCasasPreco = Novo<ui::RadioGroup>(this, grpConfigPdv, "rgCasasPreco");
    rgCasasPreco->SetCaption(" Casas Decimais Preço : ");
    rgCasasPreco->SetBounds(12, 42, 256, 50);
    rgCasasPreco->SetColumns(2);
    rgCasasQuatidade = Novo<ui::RadioGroup>(this, grpConfigPdv, "rgCasasQuatidade");
    rgCasasQuatidade->SetCaption(" Casas Decimais Quantidade ");
    rgCasasQuatidade->SetBounds(12, 96, 256, 50);
    rgCasasQuatidade->SetColumns(2);
    for (ui::RadioGroup* r : {rgCasasPreco, rgCasasQuatidade}) {
        r->Items().Add("2 Casas");
        r->Items().Add("3 Casas");
    }
    rgtef = Novo<ui::RadioGroup>(this, grpConfigPdv, "rgtef");
    rgtef->SetCaption(" Caixa com TEF ");
    rgtef->SetBounds(12, 150, 256, 50);
    rgtef->SetColumns(3);
    rgtef->Items().Add("Sem TEF");
    rgtef->Items().Add("VeS Pague");
    rgtef->Items().Add("NTK");
    Texto(this, grpConfigPdv, "IP do Servidor TEF :", 12, 212, 130);
    edtIp = Novo<ui::Edit>(this, grpConfigPdv, "edtIp");
    edtIp->SetBounds(144, 208, 124, 26);
    sSpeedButton4 = Botao(this, Adicionais, "sSpeedButton4", "Concluir", 60, 210, 160);

    // This tool's station: its own local PAF database, online, its question.
    auto& perfil = cfg_->Perfil;
    perfil.CaminhoBancoCaixa = "C:\\MVVelkasto\\DATABASE\\PAFECF.GDB";
    perfil.CaminhoBancoPAF = "C:\\MVVelkasto\\database\\pafecf.gdb";
    perfil.Offline = "0";
    perfil.CaixaExiste = "Caixa já Existe deseja proceguir?";
    perfil.LimpaCertificado = false;
    cfg_->Pergunta = [](const std::string& texto) {
        return common::MensagemDialogo(texto, kTituloConfiguradorPdv, "PERGUNTA");
    };
    cfg_->Mensagens = mensagens_.get();
    cfg_->Progresso = [this](const std::string& texto) { processa_->Passo(texto); };
    // Port "procurar" at start, no retries, no waiting messages, its log.
    cfg_->ECF.Device().SetPorta("procurar");
    cfg_->ECF.ECF().Retentar = false;
    cfg_->ECF.ECF().ExibeMensagem = false;
    cfg_->ECF.ECF().ArqLOG = cfg_->Pasta() + "orvilog.txt";

    sSpeedButton1->OnClick = [this](ui::Component&) { sSpeedButton1Click(); };
    btnCorrigeGT->OnClick = [this](ui::Component&) { btnCorrigeGTClick(); };
    btnConectar->OnClick = [this](ui::Component&) { btnConectarClick(); };
    btnLimpa->OnClick = [this](ui::Component&) { btnLimpaClick(); };
    btnGravaCaixa->OnClick = [this](ui::Component&) { btnGravaCaixaClick(); };
    edtMarcas->OnChange = [this](ui::Component&) { edtMarcasChange(); };
    edtEmpresa->OnChange = [this](ui::Component&) { edtMarcasChange(); };
    edtNumCaixa->OnKeyPress = SoDigitos;
    btnConfig->OnClick = [this](ui::Component&) { btnConfigClick(); };
    sSpeedButton2->OnClick = [this](ui::Component&) { LimpaTudo(); };
    sSpeedButton4->OnClick = [this](ui::Component&) { sSpeedButton4Click(); };
    OnShow = [this](ui::Component&) { LimpaTudo(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        cfg_->Catalogo.Fecha();
        cfg_->Desconecta();
    };
    VaiPara(Default);
    Criado();
}

TfrmPrincipal::~TfrmPrincipal() {
    try {
        if (cfg_->ECF.Ativo()) cfg_->ECF.Desativar();
        cfg_->ECF.SetECFVirtual(nullptr);
    } catch (...) {
    }
}

void TfrmPrincipal::VaiPara(ui::TabSheet* pagina) {
    pagina->SetTabVisible(true);
    Paginas->SetActivePage(pagina);
    for (ui::TabSheet* p : {Default, ConfigServidor, SelImpressora, Adicionais})
        if (p != pagina) p->SetTabVisible(false);
}

void TfrmPrincipal::LimpaTudo() {
    edtVersao->SetItemIndex(0);
    edtIp->SetText("");
    rgCasasPreco->SetItemIndex(0);
    rgCasasQuatidade->SetItemIndex(0);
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
    c.Desconecta();
}

bool TfrmPrincipal::VerificaSenha() {
    if (estacao::ConfereSenhaAdmin(cfg_->Pasta(), edtSenha->Text())) return true;
    common::MensagemDialogo("Senha de Admin incorreta", kTituloConfigurador, "ERRO");
    return false;
}

void TfrmPrincipal::sSpeedButton1Click() {
    if (!VerificaSenha()) return;
    try {
        cfg_->AbreCatalogo();
        std::vector<estacao::TItemCatalogo> marcas = cfg_->Catalogo.Marcas();
        edtMarcas->Items().Clear();
        codigosMarcas_.clear();
        for (const auto& m : marcas) {
            edtMarcas->Items().Add(m.Texto);
            codigosMarcas_.push_back(m.Valor);
        }
        // A station on the virtual printer (no printer hardware) can choose it again.
        const int modeloAtual =
            sys::TIniFile(sys::FindFileNoCase(cfg_->Pasta(), "PafEcf.ini")).ReadInteger("ECF", "MODELO", -1);
        if (modeloAtual == ModeloDaMarca(kMarcaVirtual) && edtMarcas->Items().IndexOf(kMarcaVirtual) < 0) {
            edtMarcas->Items().Add(kMarcaVirtual);
            codigosMarcas_.push_back("");
        }
        edtMarcas->SetItemIndex(-1);  // chosen by the user, and its models with it
        edtModelo->Items().Clear();
    } catch (const std::exception&) {
        common::MensagemDialogo("Erro ao abrir SQLite", kTituloConfigurador, "ERRO");
        return;
    }
    try {
        cfg_->PCNomeRede = estacao::RetNmComp();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        cfg_->PCNomeRede.clear();
    }
    lblComputador->SetCaption("Configurando PC :  " + cfg_->PCNomeRede);
    VaiPara(ConfigServidor);
}

void TfrmPrincipal::edtMarcasChange() {
    edtModelo->Items().Clear();
    const int i = edtMarcas->ItemIndex();
    if (i < 0 || i >= static_cast<int>(codigosMarcas_.size()) || !cfg_->Catalogo.Aberto()) return;
    if (codigosMarcas_[static_cast<std::size_t>(i)].empty()) {  // the virtual printer, not in the catalogue
        edtModelo->Items().Add(kModeloVirtual);
        return;
    }
    try {
        for (const auto& m : cfg_->Catalogo.Modelos(codigosMarcas_[static_cast<std::size_t>(i)]))
            edtModelo->Items().Add(m.Texto);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
    }
}

void TfrmPrincipal::btnConectarClick() {
    const std::string servidor = util::Trim(edtNomeServidor->Text());
    if (servidor.empty()) return;
    edtEmpresa->Items().Clear();
    codigosEmpresas_.clear();
    edtNumCaixa->SetText("");
    std::vector<estacao::TEmpresaConfig> empresas;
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

void TfrmPrincipal::btnLimpaClick() {
    // The whole station's tax groups and script marks go: asked, and the
    // administrator's password again.
    if (!common::MensagemDialogo("Os grupos de ICMS e os scripts dos caixas serão apagados. Deseja continuar?",
                                 kTituloConfigurador, "PERGUNTA"))
        return;
    TfrmSenhaAdmin senha(this);
    if (senha.ShowModal() != ui::mrOk) return;
    if (!estacao::ConfereSenhaAdmin(cfg_->Pasta(), senha.edtSenhaAdmin->Text())) {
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

void TfrmPrincipal::btnGravaCaixaClick() {
    const int i = edtEmpresa->ItemIndex();
    const std::string numero = util::Trim(edtNumCaixa->Text());
    if (i < 0 || i >= static_cast<int>(codigosEmpresas_.size()) || numero.empty()) return;
    try {
        if (!cfg_->GravaCaixa(codigosEmpresas_[static_cast<std::size_t>(i)], std::stoi(numero))) {
            edtNumCaixa->SetFocus();
            return;
        }
    } catch (const estacao::TSerieEmUso& e) {
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        edtNumCaixa->SetFocus();
        return;
    } catch (const std::exception&) {
        common::MensagemDialogo("Erro ao gravar Caixa", kTituloConfigurador, "ERRO");
        return;
    }
    VaiPara(SelImpressora);
}

void TfrmPrincipal::PreparaECF(int modelo) {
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

void TfrmPrincipal::LeImpressora(const std::string& numeroOrdem) {
    auto& c = *cfg_;
    c.ECFModelo = ModeloDaMarca(edtMarcas->Text());
    const std::string porta = c.ECF.Device().Porta();
    // A file of the program folder is written without it, as the point of sale resolves it.
    c.ECFPorta = porta.rfind(c.Pasta(), 0) == 0 ? porta.substr(c.Pasta().size()) : porta;
    c.LeImpressora(edtMarcas->Text(), edtModelo->Text(), numeroOrdem);
    processa_->Close();
    VaiPara(Adicionais);
}

bool TfrmPrincipal::ConfiguraManual(bool naoFiscal) {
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

void TfrmPrincipal::btnConfigClick() {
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

void TfrmPrincipal::sSpeedButton4Click() {
    estacao::TOpcoesAdicionais o;
    o.DavA4 = chkDavA4->Checked();
    o.CupomMania = chkCumpoMania->Checked();
    o.MinasLegal = chkMinasLegal->Checked();
    o.Restaurante = opRestaurante->Checked();
    o.TrocoCartao = chkTroco->Checked();
    o.ParaibaLegal = chkParaiba->Checked();
    o.NotaConcomitante = chkNotaComcomitante->Checked();
    o.GravaTruncar = false;  // no such choice here: the register's row keeps it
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
}

void TfrmPrincipal::btnCorrigeGTClick() {
    if (!VerificaSenha()) return;
    auto& c = *cfg_;
    // The model of PafEcf.ini picks the printer, the virtual one linked first.
    const int modelo = sys::TIniFile(sys::FindFileNoCase(c.Pasta(), "PafEcf.ini")).ReadInteger("ECF", "MODELO", -1);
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

}  // namespace configtool
