#include "pos/forms/configurador.h"
#include "pos/forms/controles.h"

#include "pos/config/configurador.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/paf/configuracao.h"

#include <common/dialog.h>

#include <platform/db/database.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace pos {

using namespace controles;

using config::kTituloConfigurador;
using config::kTituloConfiguradorPdv;

namespace {

ui::Label* Rotulo(ui::Component* owner, ui::Control* parent, const std::string& texto, int x, int y) {
    auto* l = new ui::Label(owner);
    l->SetParent(parent);
    l->SetCaption(texto);
    l->SetBounds(x, y, 260, 20);
    return l;
}

ui::Button* Botao(ui::Component* owner, ui::Control* parent, const std::string& nome, const std::string& texto, int x,
                  int y, int w = 180) {
    auto* b = Novo<ui::Button>(owner, parent, nome);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 30);
    return b;
}

ui::CheckBox* Marca(ui::Component* owner, ui::Control* parent, const std::string& nome, const std::string& texto, int x,
                    int y) {
    auto* c = Novo<ui::CheckBox>(owner, parent, nome);
    c->SetCaption(texto);
    c->SetBounds(x, y, 220, 22);
    return c;
}

// The printer driver's questions as the configurator's message boxes.
class MensagensConfigurador : public devices::ecf::TOrviECFMensagens {
public:
    bool Pergunta(const std::string& texto) override {
        return common::MensagemDialogo(texto, kTituloConfigurador, "PERGUNTA");
    }
    void Erro(const std::string& texto) override { common::MensagemDialogo(texto, kTituloConfigurador, "ERRO"); }
    void Informa(const std::string& texto) override { common::MensagemDialogo(texto, kTituloConfigurador, "INFO"); }
};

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

}  // namespace

TfrmProcessa::TfrmProcessa(ui::Component* owner) : TForm(owner) {
    SetName("frmProcessa");
    SetCaption("Processando...");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 70);
    pnlProcessa = Novo<ui::Panel>(this, this, "pnlProcessa");
    pnlProcessa->SetBounds(0, 0, 360, 70);
    Criado();
}

void TfrmProcessa::Passo(const std::string& texto) {
    pnlProcessa->SetCaption(texto);
    if (!Visible()) Show();
    BringToFront();
    ui::Application::ProcessMessages();
}

TfrmPrincipal::TfrmPrincipal(ui::Component* owner)
    : TForm(owner),
      cfg_(std::make_unique<config::TConfiguradorEstacao>(sys::ProgramFolder())),
      mensagens_(std::make_unique<MensagensConfigurador>()),
      processa_(std::make_unique<TfrmProcessa>()) {
    SetName("frmPrincipal");
    SetCaption("Configurador MVPDV");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 440);
    SetKeyPreview(true);
    Paginas = Novo<ui::PageControl>(this, this, "Paginas");
    Paginas->SetBounds(0, 0, 640, 440);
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

    VaiPara(Default);

    // Default
    Rotulo(this, Default, "Senha de Admin :", 40, 60);
    edtSenha = Novo<ui::Edit>(this, Default, "edtSenha");
    edtSenha->SetBounds(200, 56, 200, 26);
    edtSenha->SetPasswordChar(U'*');
    Rotulo(this, Default, "Versão :", 40, 100);
    edtVersao = Novo<ui::ComboBox>(this, Default, "edtVersao");
    edtVersao->SetStyle(ui::ComboStyle::DropDownList);
    edtVersao->SetBounds(200, 96, 200, 26);
    edtVersao->Items().Add("7.11.0.0");
    edtVersao->Items().Add("7.10.0.0");
    sSpeedButton1 = Botao(this, Default, "sSpeedButton1", "Configuração Inicial", 40, 160);
    btnCorrigeGT = Botao(this, Default, "btnCorrigeGT", "Corrigir GT", 240, 160);

    // ConfigServidor
    lblComputador = Novo<ui::Label>(this, ConfigServidor, "lblComputador");
    lblComputador->SetBounds(20, 16, 580, 20);
    Rotulo(this, ConfigServidor, "Informe IP/Nome do Servidor :", 20, 52);
    edtNomeServidor = Novo<ui::Edit>(this, ConfigServidor, "edtNomeServidor");
    edtNomeServidor->SetBounds(260, 48, 200, 26);
    btnConectar = Botao(this, ConfigServidor, "btnConectar", "Conectar", 470, 46, 140);
    btnLimpa = Botao(this, ConfigServidor, "btnLimpa", "Limpar a Base de Dados", 20, 360, 220);
    pnlEmpresa = Novo<ui::Panel>(this, ConfigServidor, "pnlEmpresa");
    pnlEmpresa->SetBounds(20, 90, 600, 180);
    Rotulo(this, pnlEmpresa, "Selecione a Empresa :", 10, 14);
    edtEmpresa = Novo<ui::ComboBox>(this, pnlEmpresa, "edtEmpresa");
    edtEmpresa->SetStyle(ui::ComboStyle::DropDownList);
    edtEmpresa->SetBounds(200, 10, 380, 26);
    Rotulo(this, pnlEmpresa, "Número do Caixa :", 10, 54);
    edtNumCaixa = Novo<ui::Edit>(this, pnlEmpresa, "edtNumCaixa");
    edtNumCaixa->SetBounds(200, 50, 80, 26);
    btnGravaCaixa = Botao(this, pnlEmpresa, "btnGravaCaixa", "Configurar Caixa", 200, 100);

    // SelImpressora
    edtMarcas = Novo<ui::ComboBox>(this, SelImpressora, "edtMarcas");
    edtMarcas->SetStyle(ui::ComboStyle::DropDownList);
    edtMarcas->SetBounds(40, 40, 300, 26);
    edtModelo = Novo<ui::ComboBox>(this, SelImpressora, "edtModelo");
    edtModelo->SetStyle(ui::ComboStyle::DropDownList);
    edtModelo->SetBounds(40, 80, 300, 26);
    sSpeedButton2 = Botao(this, SelImpressora, "sSpeedButton2", "Voltar", 40, 140, 120);
    btnConfig = Botao(this, SelImpressora, "btnConfig", "Iniciar a Configuração", 180, 140, 200);

    // Adicionais
    chkDavA4 = Marca(this, Adicionais, "chkDavA4", "DAV tamanho A4", 20, 16);
    chkCumpoMania = Marca(this, Adicionais, "chkCumpoMania", "Cupom Mania ( RJ )", 20, 42);
    chkMinasLegal = Marca(this, Adicionais, "chkMinasLegal", "Minas Legal  ( MG )", 20, 68);
    opRestaurante = Marca(this, Adicionais, "opRestaurante", "Restaurante ECF", 20, 94);
    chkTroco = Marca(this, Adicionais, "chkTroco", "Troco no Cartão", 20, 120);
    chkParaiba = Marca(this, Adicionais, "chkParaiba", "Paraiba Legal ( PB )", 260, 16);
    chkNotaComcomitante = Marca(this, Adicionais, "chkNotaComcomitante", "Nota Concomitante", 260, 42);
    CheckBox1 = Marca(this, Adicionais, "CheckBox1", "Revendedor de Combustivel ", 260, 68);
    chkTruncar = Marca(this, Adicionais, "chkTruncar", "Truncar Valores", 260, 94);
    Rotulo(this, Adicionais, "IP do Servidor TEF :", 20, 156);
    edtIp = Novo<ui::Edit>(this, Adicionais, "edtIp");
    edtIp->SetBounds(180, 152, 160, 26);
    rgCasasPreco = Novo<ui::RadioGroup>(this, Adicionais, "rgCasasPreco");
    rgCasasPreco->SetCaption("Casas Decimais Preço");
    rgCasasPreco->SetBounds(20, 190, 180, 80);
    rgCasasQuatidade = Novo<ui::RadioGroup>(this, Adicionais, "rgCasasQuatidade");
    rgCasasQuatidade->SetCaption("Casas Decimais Quantidade");
    rgCasasQuatidade->SetBounds(210, 190, 180, 80);
    for (ui::RadioGroup* r : {rgCasasPreco, rgCasasQuatidade}) {
        r->Items().Add("2 Casas");
        r->Items().Add("3 Casas");
    }
    rgtef = Novo<ui::RadioGroup>(this, Adicionais, "rgtef");
    rgtef->SetCaption("TEF");
    rgtef->SetBounds(400, 190, 200, 100);
    rgtef->Items().Add("Sem TEF");
    rgtef->Items().Add("VeS Pague");
    rgtef->Items().Add("NTK");
    sSpeedButton4 = Botao(this, Adicionais, "sSpeedButton4", "Concluir", 20, 320, 160);

    cfg_->Mensagens = mensagens_.get();
    cfg_->Pergunta = [](const std::string& texto) {
        return common::MensagemDialogo(texto, kTituloConfiguradorPdv, "PERGUNTA");
    };
    cfg_->Progresso = [this](const std::string& texto) { processa_->Passo(texto); };
    cfg_->ConfiguraNFCe = [this](platform::db::Database& db, int codEmp, int codCai) {
        gerenciador::TfrmConfigNFCe::ConfigurarNFCe(db, cfg_->Pasta(), codEmp, codCai);
    };

    sSpeedButton1->OnClick = [this](ui::Component&) { sSpeedButton1Click(); };
    btnCorrigeGT->OnClick = [this](ui::Component&) { btnCorrigeGTClick(); };
    btnConectar->OnClick = [this](ui::Component&) { btnConectarClick(); };
    btnLimpa->OnClick = [this](ui::Component&) { btnLimpaClick(); };
    btnGravaCaixa->OnClick = [this](ui::Component&) { btnGravaCaixaClick(); };
    edtMarcas->OnChange = [this](ui::Component&) { edtMarcasChange(); };
    edtEmpresa->OnChange = [this](ui::Component&) { edtMarcasChange(); };
    sSpeedButton2->OnClick = [this](ui::Component&) { LimpaTudo(); };
    btnConfig->OnClick = [this](ui::Component&) { btnConfigClick(); };
    sSpeedButton4->OnClick = [this](ui::Component&) { sSpeedButton4Click(); };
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
    OnShow = [this](ui::Component&) { LimpaTudo(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        cfg_->Catalogo.Fecha();
        cfg_->Desconecta();
    };
    Criado();
}

TfrmPrincipal::~TfrmPrincipal() {
    try {
        if (cfg_->ECF.Ativo()) cfg_->ECF.Desativar();
    } catch (...) {
    }
}

void TfrmPrincipal::VaiPara(ui::TabSheet* pagina) {
    pagina->SetTabVisible(true);
    Paginas->SetActivePage(pagina);
    for (ui::TabSheet* p : {Default, ConfigServidor, SelImpressora, Adicionais})
        if (p != pagina) p->SetTabVisible(false);
}

bool TfrmPrincipal::VerificaConfiguracaoInicial() {
    if (sys::FileExists(sys::FindFileNoCase(sys::ProgramFolder(), paf::kArquivoAuxiliar))) return true;
    TfrmPrincipal f;
    f.ShowModal();
    return false;
}

void TfrmPrincipal::LimpaTudo() {
    edtVersao->SetItemIndex(0);
    edtIp->SetText("");
    rgCasasPreco->SetItemIndex(0);
    rgCasasQuatidade->SetItemIndex(0);
    chkTruncar->SetChecked(false);
    rgtef->SetItemIndex(0);
    edtMarcas->Items().Clear();
    edtModelo->Items().Clear();
    codigosMarcas_.clear();
    cfg_->Catalogo.Fecha();
    edtSenha->SetText("");
    VaiPara(Default);
    edtEmpresa->Items().Clear();
    codigosEmpresas_.clear();
    edtNumCaixa->SetText("");
    edtNomeServidor->SetText("");
    edtNomeServidor->SetEnabled(true);
    btnConectar->SetEnabled(true);
    pnlEmpresa->Hide();
    btnLimpa->Hide();
    auto& c = *cfg_;
    c.ECFModelo = 0;
    c.ECFGT = 0;
    c.ECFPorta = c.ECFVelocidade = c.ECFNumSerie = c.ECFCro = c.ECFNumeroOrdem = c.ECFMemoriaAdicional =
        c.ECFTipoECF = c.ECFMarcaECF = c.ECFModeloStr = c.ECFVesaoSB = c.ECFInscEstadual = c.ECFCNPJ = c.ECFDataSB =
            c.ECFHoraSB = "";
    c.Desconecta();
    c.CodigoCaixa = c.CodigoEmpresa = 0;
}

bool TfrmPrincipal::VerificaSenha() {
    if (config::ConfereSenhaAdmin(cfg_->Pasta(), edtSenha->Text())) return true;
    common::MensagemDialogo("Senha de Admin incorreta", kTituloConfigurador, "ERRO");
    return false;
}

void TfrmPrincipal::sSpeedButton1Click() {
    if (!VerificaSenha()) return;
    try {
        cfg_->AbreCatalogo();
        edtMarcas->Items().Clear();
        codigosMarcas_.clear();
        for (const auto& m : cfg_->Catalogo.Marcas()) {
            edtMarcas->Items().Add(m.Texto);
            codigosMarcas_.push_back(m.Valor);
        }
        edtModelo->Items().Clear();
    } catch (const std::exception&) {
        common::MensagemDialogo("Erro ao abrir SQLite", kTituloConfigurador, "ERRO");
        return;
    }
    try {
        cfg_->PCNomeRede = config::RetNmComp();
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
    std::vector<config::TEmpresaConfig> empresas;
    try {
        empresas = cfg_->Conecta(servidor);
    } catch (const std::exception&) {
        common::MensagemDialogo(
            "Não foi possível conectar no servidor\r1: Verifique se o nome ou IP está correto\r2: Verifique se você "
            "tem acesso a rede\r3: Verifique no servidor se a porta 3050 está liberada no Firewall",
            kTituloConfiguradorPdv, "ERRO");
        edtNomeServidor->SetFocus();
        return;
    }
    pnlEmpresa->Show();
    edtNomeServidor->SetEnabled(false);
    btnConectar->SetEnabled(false);
    btnLimpa->Show();
    for (const auto& e : empresas) {
        edtEmpresa->Items().Add(e.Razao);
        codigosEmpresas_.push_back(e.Codigo);
    }
}

void TfrmPrincipal::btnLimpaClick() {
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

void TfrmPrincipal::btnGravaCaixaClick() {
    const int i = edtEmpresa->ItemIndex();
    const std::string numero = util::Trim(edtNumCaixa->Text());
    if (i < 0 || i >= static_cast<int>(codigosEmpresas_.size()) || numero.empty()) return;
    try {
        const int caixa = std::stoi(numero);
        if (caixa <= 0) return;
        if (!cfg_->GravaCaixa(codigosEmpresas_[static_cast<std::size_t>(i)], caixa)) {
            edtNumCaixa->SetFocus();
            return;
        }
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "MVPDV Configurador - ERRO GRAVAR CAIXA", "ERRO");
        return;
    }
    btnConfigClick();
}

void TfrmPrincipal::btnConfigClick() {
    try {
        const bool ativa = cfg_->ConfiguraImpressora(edtMarcas->Text(), edtModelo->Text());
        processa_->Close();
        if (ativa) VaiPara(Adicionais);
    } catch (const std::exception& e) {
        processa_->Close();
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
    }
}

void TfrmPrincipal::sSpeedButton4Click() {
    config::TOpcoesAdicionais o;
    o.DavA4 = chkDavA4->Checked();
    o.CupomMania = chkCumpoMania->Checked();
    o.MinasLegal = chkMinasLegal->Checked();
    o.Restaurante = opRestaurante->Checked();
    o.TrocoCartao = chkTroco->Checked();
    o.ParaibaLegal = chkParaiba->Checked();
    o.NotaConcomitante = chkNotaComcomitante->Checked();
    o.Truncar = chkTruncar->Checked();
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
    SetModalResult(ui::mrOk);
}

void TfrmPrincipal::btnCorrigeGTClick() {
    if (!VerificaSenha()) return;
    try {
        cfg_->CorrigeGT(edtVersao->Text());
        processa_->Close();
    } catch (const std::exception& e) {
        processa_->Close();
        common::MensagemDialogo(e.what(), kTituloConfigurador, "ERRO");
        return;
    }
    common::MensagemDialogo("Processo Concluido com Sucesso", kTituloConfigurador, "INFO");
}

}  // namespace pos
