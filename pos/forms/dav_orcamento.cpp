#include "pos/forms/dav_orcamento.h"
#include "pos/forms/controles.h"
#include "pos/forms/dav_campos.h"
#include "pos/forms/dav_janela.h"

#include "pos/consultas/consultas_dav.h"

#include "pos/forms/caixa_forms.h"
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
    controles::Janela(*this, "FrmDavOrcamento", "DAV [Orçamento]", 640, 460);
    auto edit = [this](const char* nome, const char* valor, int x, int y, int w = 80) {
        auto* e = dav_campos::Novo<common::TEdit>(this, this, nome, x, y, w);
        e->SetText(valor);
        return e;
    };
    dav_campos::Rotulo(this, this, "Cliente", 12, 10);
    EdtCodCli = edit("EdtCodCli", "1", 12, 30);
    dav_campos::Rotulo(this, this, "Vendedor", 104, 10);
    EdtCodVend = edit("EdtCodVend", "1", 104, 30);
    dav_campos::Rotulo(this, this, "Tipo Venda", 196, 10);
    EdtCodTpv = edit("EdtCodTpv", "1", 196, 30);
    BtnGravar = BotaoEm(this, this, "BtnGravar", "&Gravar", 288, 28, 100, 28, [this] { GravaCabecalho(); });
    dav_campos::Rotulo(this, this, "Número", 400, 10);
    EdtSequencia = dav_campos::Rotulo(this, this, "", 400, 32, 200);
    EdtSequencia->SetName("EdtSequencia");
    dav_campos::Rotulo(this, this, "Produto", 12, 66);
    EdtCodPro = edit("EdtCodPro", "", 12, 86, 120);
    dav_campos::Rotulo(this, this, "Quantidade", 144, 66);
    EdtQuant = edit("EdtQuant", "1", 144, 86);
    BtnInserir = BotaoEm(this, this, "BtnInserir", "&Inserir", 236, 84, 100, 28, [this] { InsereItem(); });
    BtnGrava = BtnInserir;
    BtnCancelar = BotaoEm(this, this, "BtnCancelar", "&Cancelar", 344, 84, 100, 28, [this] { CancelaItem(); });
    Grade = CriaGradeDeTexto(this, {12, 122, 616, 250}, "Grade");
    dav_campos::Rotulo(this, this, "Total", 400, 384, 60);
    LblTotal = dav_campos::Rotulo(this, this, "0,00", 470, 384, 150);
    LblTotal->SetName("LblTotal");
    BtnFechar =
        BotaoEm(this, this, "BtnFechar", "F5 - &Fechar Orçamento", 12, 380, 200, 28, [this] { FechaOrcamento(); });
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->SetSimpleText("[CTRL + P]  Consultar Preço   [F5] Fechar Orçamento   [F9] Juntar Orçamento   "
                              "[F10] Menu Fiscal");
    PanelJuntarOrcamento = Novo<ui::Panel>(this, this, "PanelJuntarOrcamento");
    PanelJuntarOrcamento->SetBounds(200, 180, 240, 110);
    dav_campos::Rotulo(this, PanelJuntarOrcamento, "Numero do Orçamento", 12, 10, 200);
    EdtSeqOrcamento = dav_campos::Novo<common::TEdit>(this, PanelJuntarOrcamento, "EdtSeqOrcamento", 12, 32, 140);
    common::SoDigitos(*EdtSeqOrcamento);
    BtnOK = BotaoEm(this, PanelJuntarOrcamento, "BtnOK", "OK", 160, 30, 68, 28, [this] { JuntaOrcamento(); });
    dav_campos::Rotulo(this, PanelJuntarOrcamento, "ESC p/Cancelar", 12, 70, 200);
    PanelJuntarOrcamento->SetVisible(false);
    auto& db = dm_.IBDatabaseServer();
    campoCli_ = CampoDoCabecalho(EdtCodCli, paf::CadastroDAV::Cliente, "Cliente não cadastrado");
    campoVend_ = CampoDoCabecalho(
        EdtCodVend, paf::CadastroDAV::Vendedor, "Vendedor não cadastrado",
        ConsultaDAV("FrmConsVend", 3, [this, &db] { return consultas::CriaTFrmConsVend(this, db); }, EdtCodTpv));
    campoTpv_ = CampoDoCabecalho(EdtCodTpv, paf::CadastroDAV::TipoVenda, "Tipo de venda não cadastrado",
                                 ConsultaDAV("FrmConsTipoVenda", 2, [this, &db] {
                                     return consultas::CriaTFrmConsTipoVenda(this, db, [this] {
                                         if (!Aberto()) MostraModal<TFrmMenuFiscal>();
                                     });
                                 }));
    Criado();
}

std::unique_ptr<common::CampoCodigo> TFrmDavOrcamento::CampoDoCabecalho(common::TEdit* e, paf::CadastroDAV cadastro,
                                                                        const char* mensagem,
                                                                        common::DefinicaoCampoCodigo d) {
    d.busca = [this, cadastro](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        try {
            if (!paf::ExisteCadastro(dm_, cadastro, dav_campos::Codigo(codigo))) return std::nullopt;
        } catch (const std::exception& ex) {
            erroLeitura_ = ex.what();
            throw;
        }
        return common::CodigoAchado{};  // the code stays as typed, with no name to show
    };
    d.mensagem = mensagem;
    d.mostra = [this](const std::string& m) {
        if (erroLeitura_.empty()) Aviso(m);
        else common::MensagemDialogo("Erro ao Gravar o Orçamento\r" + erroLeitura_, "DAV [Orçamento]", "ERRO");
    };
    d.soDigitos = false;
    d.voltaFoco = false;
    d.semVerificar = [] { return true; };  // checked when the header is saved, not on leaving
    auto campo = std::make_unique<common::CampoCodigo>(*e, std::move(d));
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
    } else if (campoVend_->UsaTecla(key) || campoTpv_->UsaTecla(key)) {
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
    if (!campoCli_->Verifica() || !campoVend_->Verifica() || !campoTpv_->Verifica()) return false;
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
    Currency quant;
    if (!Currency::TryFromString(util::Trim(EdtQuant->Text()), quant) || quant <= Currency()) {
        Aviso("Quantidade inválida");
        return false;
    }
    try {
        Currency valor;
        bool promocao = false;
        // The code or the bar code, as the pre-sale takes them: the bar code first.
        if (!paf::ProdutoOrcamento(dm_, digitado, pro, tipoVenda_, pro, valor, promocao)) {
            Aviso("Produto não Cadastrado");
            return false;
        }
        orcamento_->InsereItem(pro, quant, valor, Currency(), promocao);
    } catch (const std::exception& e) {
        common::MensagemDialogo("Erro ao Gravar o Item\r" + std::string(e.what()), "DAV [Orçamento]", "ERRO");
        return false;
    }
    EdtCodPro->SetText("");
    EdtQuant->SetText("1");
    BuscaItens();
    return true;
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
    for (const auto& it : itens_)
        if (!it.Cancelado) total += it.Total();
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
    EdtCons->SetText("");
    const int i = ComboCons->ItemIndex();
    GB2->SetEnabled(i != 2);
    GB2->SetCaption(i == 0 ? "Código do Orçamento" : i == 1 ? "Data" : "");
    EdtCons->SetVisible(i != 1);
    EdtDataIni->SetVisible(i == 1);
    EdtDataFin->SetVisible(i == 1);
    LblA->SetVisible(i == 1);
    if (i == 0) EdtCons->SetFocus();
    else if (i == 1) EdtDataIni->SetFocus();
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
