#include "pos/forms/dav_orcamento.h"
#include "pos/forms/controles.h"
#include "pos/forms/dav_campos.h"
#include "pos/forms/dav_janela.h"

#include "pos/consultas/consultas_dav.h"

#include "pos/forms/caixa_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/dav_relatorio.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"
#include "pos/forms/produto_forms.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <tuple>

namespace pos {

using namespace controles;


namespace {

void Aviso(const std::string& t) { common::MensagemDialogo(t, "DAV [Orçamento]", "INFO"); }

}  // namespace

TFrmDavOrcamento::TFrmDavOrcamento(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmMestreDetalhe(owner, dm.IBDatabaseServer(), common::BarraPropria(ui::VK_F5),
                        {{{"", "Item", 50}, {"", "Descrição", 300}, {"", "Qtd", 80}, {"", "Valor", 80},
                          {"", "Total", 90}},
                         {},
                         {}}),
      dm_(dm), ecf_(ecf) {
    controles::Janela(*this, "FrmDavOrcamento", "DAV [Orçamento]", 760, 460);
    auto edit = [this](const char* nome, const char* valor, int x, int y, int w = 80) {
        auto* e = dav_campos::Novo<common::TEdit>(this, this, nome, x, y, w);
        e->SetText(valor);
        return e;
    };
    auto nome = [&edit](const char* n, int x, int w) {
        auto* e = edit(n, "", x, 30, w);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        return e;
    };
    dav_campos::Rotulo(this, this, "Cliente", 12, 10);
    EdtCodCli = edit("EdtCodCli", "1", 12, 30, 60);
    EdtNomecli = nome("EdtNomecli", 76, 150);
    dav_campos::Rotulo(this, this, "Vendedor", 234, 10);
    EdtCodVend = edit("EdtCodVend", "1", 234, 30, 60);
    EdtNomeVend = nome("EdtNomeVend", 298, 110);
    dav_campos::Rotulo(this, this, "Tipo Venda", 416, 10);
    EdtCodTpv = edit("EdtCodTpv", "1", 416, 30, 60);
    EdtNomeTPV = nome("EdtNomeTPV", 480, 110);
    BtnGravar = BotaoEm(this, this, "BtnGravar", "&Gravar", 598, 28, 80, 28, [this] { GravaCabecalho(); });
    dav_campos::Rotulo(this, this, "Número", 686, 10, 70);
    EdtSequencia = dav_campos::Rotulo(this, this, "", 686, 32, 70);
    EdtSequencia->SetName("EdtSequencia");
    dav_campos::Rotulo(this, this, "Produto", 12, 66);
    EdtCodPro = edit("EdtCodPro", "", 12, 86, 90);
    EdtNomePro = edit("EdtNomePro", "", 106, 86, 180);
    EdtNomePro->SetReadOnly(true);
    EdtNomePro->SetTabStop(false);
    dav_campos::Rotulo(this, this, "Quantidade", 290, 66);
    EdtQuant = edit("EdtQuant", "1", 290, 86, 60);
    dav_campos::Rotulo(this, this, "Desc.(%)", 354, 66);
    EdtDescPerc = edit("EdtDescPerc", "", 354, 86, 60);
    dav_campos::Rotulo(this, this, "Desc.(R$)", 418, 66);
    EdtDescVr = edit("EdtDescVr", "", 418, 86, 70);
    BtnInserir = BotaoEm(this, this, "BtnInserir", "&Inserir", 494, 84, 90, 28, [this] { InsereItem(); });
    BtnGrava = BtnInserir;
    BtnCancelar = BotaoEm(this, this, "BtnCancelar", "&Cancelar", 590, 84, 90, 28, [this] { CancelaItem(); });
    Grade = CriaGradeDeTexto(this, {12, 122, 736, 250}, "Grade");
    // A double click takes a valid line back into the edits.
    Grade->OnDblClick = [this](ui::Component&) { EditaItem(); };
    dav_campos::Rotulo(this, this, "Total", 520, 384, 60);
    LblTotal = dav_campos::Rotulo(this, this, "0,00", 590, 384, 150);
    LblTotal->SetName("LblTotal");
    BtnFechar =
        BotaoEm(this, this, "BtnFechar", "F5 - &Fechar Orçamento", 12, 380, 200, 28, [this] { FechaOrcamento(); });
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->SetSimpleText("[CTRL + P]  Consultar Preço   [F5] Fechar Orçamento   [F9] Juntar Orçamento   "
                              "[F10] Menu Fiscal");
    PanelJuntarOrcamento = Novo<ui::Panel>(this, this, "PanelJuntarOrcamento");
    PanelJuntarOrcamento->SetBounds(260, 180, 240, 110);
    dav_campos::Rotulo(this, PanelJuntarOrcamento, "Numero do Orçamento", 12, 10, 200);
    EdtSeqOrcamento = dav_campos::Novo<common::TEdit>(this, PanelJuntarOrcamento, "EdtSeqOrcamento", 12, 32, 140);
    common::SoDigitos(*EdtSeqOrcamento);
    BtnOK = BotaoEm(this, PanelJuntarOrcamento, "BtnOK", "OK", 160, 30, 68, 28, [this] { JuntaOrcamento(); });
    dav_campos::Rotulo(this, PanelJuntarOrcamento, "ESC p/Cancelar", 12, 70, 200);
    PanelJuntarOrcamento->SetVisible(false);
    auto& db = dm_.IBDatabaseServer();
    // The customer: its name, refused when unknown, inactive or blocked; F2 its lookup (Tag 6).
    common::DefinicaoCampoCodigo cli = fechamento::CampoDoCliente(dm_, 6);
    cli.focoAposConsulta = EdtCodVend;
    cli.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        const paf::TClienteDAV c = paf::LeClienteDAV(dm_.IBDatabaseServer(), dav_campos::Codigo(codigo));
        if (!c.Achou) return std::nullopt;
        return common::CodigoAchado{"", c.Nome, {{"ATIVO_CLI", c.Ativo}, {"BLOQUEADO_CLI", c.Bloqueado}}};
    };
    cli.confere = [](const common::CodigoAchado& a) {
        if (a.linha.at("ATIVO_CLI") == "N") return std::string("Cliente Desativado!");
        if (a.linha.at("BLOQUEADO_CLI") == "S") return std::string("Cliente Bloqueado");
        return std::string();
    };
    cli.mensagem = "Cliente não Cadastrado";
    cli.mensagemErro = "Erro ao Buscar o Cliente";
    cli.mensagemVazio = "Erro ao Buscar o Cliente";
    campoCli_ = CampoDoCabecalho(EdtCodCli, EdtNomecli, std::move(cli));
    common::DefinicaoCampoCodigo vend =
        ConsultaDAV("FrmConsVend", 3, [this, &db] { return consultas::CriaTFrmConsVend(this, db); }, EdtCodTpv);
    RegrasVendedorDAV(dm_, vend);
    campoVend_ = CampoDoCabecalho(EdtCodVend, EdtNomeVend, std::move(vend));
    common::DefinicaoCampoCodigo tpv = ConsultaDAV("FrmConsTipoVenda", 2, [this, &db] {
        return consultas::CriaTFrmConsTipoVenda(this, db, [this] {
            if (!Aberto()) MostraModal<TFrmMenuFiscal>();
        });
    });
    tpv.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        const auto n = paf::NomeCadastro(dm_, paf::CadastroDAV::TipoVenda, dav_campos::Codigo(codigo));
        if (!n) return std::nullopt;
        return common::CodigoAchado{"", *n};
    };
    tpv.mensagem = "Tipo de Venda não Cadastrado";
    campoTpv_ = CampoDoCabecalho(EdtCodTpv, EdtNomeTPV, std::move(tpv));
    // The names of the codes the window starts with.
    for (auto [c, n, cad] : {std::tuple{EdtCodCli, EdtNomecli, paf::CadastroDAV::Cliente},
                             std::tuple{EdtCodVend, EdtNomeVend, paf::CadastroDAV::Vendedor},
                             std::tuple{EdtCodTpv, EdtNomeTPV, paf::CadastroDAV::TipoVenda}}) {
        try {
            n->SetText(paf::NomeCadastro(dm_, cad, dav_campos::Codigo(c)).value_or(""));
        } catch (const std::exception&) {
        }
    }
    Criado();
}

std::unique_ptr<common::CampoCodigo> TFrmDavOrcamento::CampoDoCabecalho(common::TEdit* e, common::TEdit* nome,
                                                                        common::DefinicaoCampoCodigo d) {
    // A look-up the database refused is told as the save's error when saving.
    d.busca = [this, busca = std::move(d.busca)](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        try {
            return busca(codigo);
        } catch (const std::exception& ex) {
            erroLeitura_ = ex.what();
            throw;
        }
    };
    d.mostra = [this](const std::string& m) {
        if (erroLeitura_.empty() || !gravando_) Aviso(m);
        else common::MensagemDialogo("Erro ao Gravar o Orçamento\r" + erroLeitura_, "DAV [Orçamento]", "ERRO");
    };
    d.soDigitos = false;
    // Checked on leaving, not while the header's buttons or a lookup take the focus, nor once saved.
    d.semVerificar = [this] { return Aberto() || BtnGravar->Focused() || BtnFechar->Focused() || !Showing(); };
    auto campo = std::make_unique<common::CampoCodigo>(*e, *nome, std::move(d));
    campo->Obrigatorio(true);
    return campo;
}

void TFrmDavOrcamento::TeclaDaJanela(ui::Word& key, ui::ShiftState shift) {
    const auto produto = [this](int tag) {
        TFrmConsProd f(this, dm_);
        f.SetTag(tag);
        if (tag != 999)  // 999: the price only
            f.AoEscolherCodigo = [this](int c, const std::string&) {
                EdtCodPro->SetText(std::to_string(c));
                EdtCodPro->SetFocus();
            };
        f.ShowModal();
    };
    if (key == ui::VK_F10) {
        key = 0;
        if (!Aberto()) MostraModal<TFrmMenuFiscal>();
    } else if (campoCli_->UsaTecla(key) || campoVend_->UsaTecla(key) || campoTpv_->UsaTecla(key)) {
        return;  // the field's own lookup
    } else if (key == ui::VK_F2 && ActiveControl() == EdtCodPro) {
        key = 0;
        produto(3);
    } else if (key == 'P' && shift.Has(ui::ssCtrl)) {
        key = 0;
        produto(999);
    } else if (key == ui::VK_F9) {
        key = 0;
        MostraJuntar();
    } else if (key == ui::VK_ESCAPE && PanelJuntarOrcamento->Visible()) {
        key = 0;
        PanelJuntarOrcamento->SetVisible(false);
        EdtCodPro->SetFocus();
    } else if (key == ui::VK_ESCAPE) {
        key = 0;
        if (Aberto()) Aviso("Orçamento Aberto");
        else Close();
    }
}

bool TFrmDavOrcamento::CancelaItem() {
    const int r = Grade->Row() - 1;  // below the titles
    if (!Aberto() || r < 0 || r >= static_cast<int>(itens_.size())) return false;
    const paf::TItemDAV item = itens_[static_cast<std::size_t>(r)];
    int validos = 0;
    for (const auto& i : itens_) validos += i.Cancelado ? 0 : 1;
    std::string erro;
    if (validos < 2) {
        erro = paf::kUltimaLinhaOrcamento;
    } else {
        if (!common::MensagemDialogo("Confirma o Cancelamento do Item?", "Atenção", "PERGUNTA")) return false;
        erro = orcamento_->CancelaItem(item.Ordem);
    }
    if (!erro.empty()) Aviso(erro);
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

void TFrmDavOrcamento::MostraJuntar() {
    EdtSeqOrcamento->SetText("");
    PanelJuntarOrcamento->SetVisible(true);
    EdtSeqOrcamento->SetFocus();
}

bool TFrmDavOrcamento::JuntaOrcamento() {
    const std::string numero = util::Trim(EdtSeqOrcamento->Text());
    std::int64_t sequencia = 0;
    std::string erro;
    if (numero.empty()) erro = "Digite o Número do Orçamento";
    else if (!sys::TryStrToInt64(numero, sequencia)) erro = "Verifique o Número do Orçamento";
    else if (!Aberto()) erro = "Primeiro gravar o cabeçalho do novo orçamento";
    else erro = orcamento_->Junta(sequencia);
    if (!erro.empty()) {
        Aviso(erro);
        EdtSeqOrcamento->SetFocus();
        return false;
    }
    BuscaItens();
    EdtCodPro->SetFocus();
    PanelJuntarOrcamento->SetVisible(false);
    return true;
}

bool TFrmDavOrcamento::GravaCabecalho() {
    if (Aberto()) return true;
    erroLeitura_.clear();
    gravando_ = true;
    const bool conferido = campoCli_->Verifica() && campoVend_->Verifica() && campoTpv_->Verifica();
    gravando_ = false;
    if (!conferido) return false;
    const int cli = dav_campos::Codigo(EdtCodCli), vend = dav_campos::Codigo(EdtCodVend),
              tpv = dav_campos::Codigo(EdtCodTpv);
    try {
        auto o = std::make_unique<paf::TOrcamentoDAV>(dm_);
        o->Abre(cli, vend, tpv, sys::Date());
        orcamento_ = std::move(o);
        tipoVenda_ = tpv;
    } catch (const std::exception& e) {
        common::MensagemDialogo("Erro ao Gravar o Orçamento\r" + std::string(e.what()), "DAV [Orçamento]", "ERRO");
        return false;
    }
    EdtSequencia->SetCaption(paf::NumeroDAVOrcamento(orcamento_->Sequencia()));
    BuscaItens();
    return true;
}

bool TFrmDavOrcamento::InsereItem() {
    if (!Aberto()) return false;
    const std::string digitado = util::Trim(EdtCodPro->Text());
    int pro = dav_campos::Codigo(EdtCodPro);
    Currency quant, desconto, perc;
    if (!Currency::TryFromString(util::Trim(EdtQuant->Text()), quant) || quant <= Currency()) {
        Aviso("Quantidade inválida");
        return false;
    }
    // The discount in money; the percentage only helps to reach it.
    const std::string vr = util::Trim(EdtDescVr->Text()), pc = util::Trim(EdtDescPerc->Text());
    if ((!vr.empty() && !Currency::TryFromString(vr, desconto)) || (!pc.empty() && !Currency::TryFromString(pc, perc))) {
        Aviso("Desconto inválido");
        return false;
    }
    std::string erro;
    try {
        Currency valor;
        bool promocao = false;
        // The code or the bar code, as the pre-sale takes them: the bar code first.
        if (!paf::ProdutoOrcamento(dm_, digitado, pro, tipoVenda_, pro, valor, promocao)) {
            Aviso("Produto não Cadastrado");
            return false;
        }
        if (vr.empty() && perc > Currency()) desconto = (quant * valor * perc / Currency(100)).RoundHalfEven(4);
        if (desconto < Currency() || desconto > (quant * valor).RoundHalfEven(2)) {
            Aviso("Desconto inválido");
            return false;
        }
        if (ordemEditada_) erro = orcamento_->AlteraItem(ordemEditada_, pro, quant, valor, desconto, promocao);
        else orcamento_->InsereItem(pro, quant, valor, desconto, promocao);
    } catch (const std::exception& e) {
        erro = "Erro ao Gravar o Item\r" + std::string(e.what());
    }
    if (!erro.empty()) common::MensagemDialogo(erro, "DAV [Orçamento]", "ERRO");
    // Saved or not, the edits are cleared for the next line.
    ordemEditada_ = 0;
    for (common::TEdit* e : {EdtCodPro, EdtNomePro, EdtDescPerc, EdtDescVr}) e->SetText("");
    EdtQuant->SetText("1");
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

void TFrmDavOrcamento::EditaItem() {
    const int r = Grade->Row() - 1;
    if (!Aberto() || r < 0 || r >= static_cast<int>(itens_.size())) return;
    const paf::TItemDAV& i = itens_[static_cast<std::size_t>(r)];
    if (i.Cancelado) return;
    ordemEditada_ = i.Ordem;
    EdtCodPro->SetText(std::to_string(i.CodPro));
    EdtNomePro->SetText(i.Descricao);
    EdtQuant->SetText(sys::FormatCurr(",0.000", i.Quantidade));
    EdtDescPerc->SetText("");
    EdtDescVr->SetText(dav_campos::Dinheiro(i.Desconto));
    EdtQuant->SetFocus();
}

bool TFrmDavOrcamento::FechaOrcamento() {
    if (!Aberto()) return false;
    try {
        orcamento_->Fecha(ecf_);
    } catch (const std::exception& e) {
        Aviso(e.what());
        return false;
    }
    orcamento_.reset();
    tipoVenda_ = 0;
    EdtSequencia->SetCaption("");
    BuscaItens();
    // The virtual printer prints no paper: the budget is shown as it printed, as the readings are.
    if (ecf_ && !ecf_->SemImpressora() && ecf_->ImpressoraVirtual() && !ecf_->RelatorioGerencial.empty()) {
        std::string texto;
        for (const std::string& l : ecf_->RelatorioGerencial) texto += l + "\r\n";
        TFrmDocumentoLeitura f(nullptr, "DAV Orçamento", texto);
        f.ShowModal();
    }
    return true;
}

std::vector<std::vector<std::string>> TFrmDavOrcamento::LinhasDeTexto() {
    itens_ = orcamento_ ? orcamento_->Itens() : std::vector<paf::TItemDAV>{};
    std::vector<std::vector<std::string>> linhas;
    for (const auto& it : itens_)
        linhas.push_back({std::to_string(it.Ordem), it.Descricao, sys::FormatCurr(",0.000", it.Quantidade),
                          dav_campos::Dinheiro(it.Valor), dav_campos::Dinheiro(it.Total())});
    return linhas;
}

void TFrmDavOrcamento::ItensLidos() {
    Currency total;
    for (std::size_t r = 0; r < itens_.size(); ++r) {
        const auto& it = itens_[r];
        Grade->SetRowColor(static_cast<int>(r) + 1, it.Cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
        if (!it.Cancelado) total += it.Total();
    }
    LblTotal->SetCaption(dav_campos::Dinheiro(total));
}

TFrmConsOrcamento::TFrmConsOrcamento(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmConsDAV(owner, dm, "FrmConsOrcamento", "Consulta de Orçamento", 480,
                  {"CÓDIGO", "DATA", "ORÇAMENTO EM ABERTO"},
                  {{"", "SEQUÊNCIA", 100}, {"", "STATUS", 80}, {"", "DATA", 80}, {"", "TOTAL", 80},
                   {"", "CLIENTE", 150}, {"", "TIPO VENDA", 90}, {"", "VENDEDOR", 90}, {"", "COO VENDA", 70}}),
      ecf_(ecf) {
    BotaoSair = Botao("BtnSair", "&Sair", 662, 24, 90, [this] { Close(); });
    // A double click on the list prints nothing: "Imprimir DAV" is the choice.
    Grade = CriaGradeDeTexto(this, {12, 72, 736, 330});
    Grade->OnDblClick = nullptr;
    Button1 = Botao("Button1", "Imprimir DAV", 12, 412, 150, [this] { Button1Click(); });
    auto* sb = dav_campos::Novo<ui::StatusBar>(this, this, "StatusBar1", 0, 456, 760, 24);
    sb->SetSimpleText("ESC p/Sair   [F10] Menu Fiscal");
    Conclui();
}

void TFrmConsOrcamento::ComboConsChange() {
    MudaTipoConsulta("Código do Orçamento");
}

void TFrmConsOrcamento::BtnOkClick() {
    std::int64_t seq = 0;
    if (!Sequencia(seq)) return;
    try {
        linhas_ = paf::ConsultaOrcamentos(dm_, ComboCons->ItemIndex(), seq, EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        linhas_.clear();
        common::MensagemDialogo("Erro ao buscar os orçamentos\r" + std::string(e.what()), "Consulta de Orçamento",
                                "ERRO");
    }
    std::vector<std::vector<std::string>> linhas;
    for (const auto& l : linhas_)
        linhas.push_back({paf::NumeroDAVOrcamento(l.Sequencia), paf::TextoStatusOrcamento(l.Status),
                          sys::FormatDateTime("dd/mm/yyyy", l.Data), "R$ " + sys::FormatCurr("0.00", l.Total),
                          l.Cliente, l.TipoVenda, l.Vendedor, l.COOVenda ? std::to_string(l.COOVenda) : ""});
    Mostra(linhas);
}

int TFrmConsOrcamento::CodigoAtual() const {
    const int r = LinhaAtual();
    return r >= 0 && r < static_cast<int>(linhas_.size()) ? linhas_[static_cast<std::size_t>(r)].Codigo : 0;
}

void TFrmConsOrcamento::Button1Click() {
    const int r = LinhaAtual();
    // Only an open budget prints.
    if (r < 0 || r >= static_cast<int>(linhas_.size()) || linhas_[static_cast<std::size_t>(r)].Status != 0) return;
    const int codigo = linhas_[static_cast<std::size_t>(r)].Codigo;
    // Without a fiscal printer the A5 report is the only print there is: nothing silently.
    if (dm_.config.ParametroConf1 || !ecf_ || ecf_->SemImpressora()) {
        try {
            if (ImprimeDAVNaoFiscal(dm_, codigo)) BtnOkClick();
        } catch (const std::exception& e) {
            common::MensagemDialogo(e.what(), "Consulta de Orçamento", "ERRO");
            BtnOkClick();
        }
        return;
    }
    try {
        if (paf::ImprimeDAVFiscal(dm_, *ecf_, codigo)) BtnOkClick();
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Consulta de Orçamento", "ERRO");
    }
}

}  // namespace pos
