#include "pos/forms/os_ordem_servico.h"

#include "pos/consultas/consultas_dav.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/dav_campos.h"
#include "pos/paf/prevenda.h"

#include <common/dialog.h>

#include <platform/sys/datetime.h>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

using namespace dav_campos;

TFrmDAVOrdemServico::TFrmDAVOrdemServico(ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf)
    : TFrmEntradaDAV(owner, dm, ecf,
                     {"FrmDAVOrdemServico", "Ordem de Serviço", 780, 580, "OS Aberta",
                      "Primeiro gravar o cabeçalho da OS", 0},
                     {{"", "ORD", 40}, {"", "COD.", 60}, {"", "PRODUTO", 230}, {"", "QUANT", 70}, {"", "VALOR", 80},
                      {"", "TOTAL", 80}, {"", "DESCONTO", 80}, {"", "VENDEDOR", 120}}),
      os_(dm) {
    Barra({{&BotaoGravar, "BtnGravar", "&Gravar", [this] { BtnGravarClick(); }},
           {&BtnFechar, "BtnFechar", "F5 - &Fechar", [this] { BtnFecharClick(); }},
           {&BotaoSair, "BtnSair", "&Sair", [this] { Close(); }}});
    Panel3 = Novo<ui::Panel>(this, this, "Panel3", 0, 42, 780, 150);
    Campos(Panel3, {{&EdtData, "Data Abertura", "EdtData", 8, 2, 100, true},
                    ComMascara(&EdtPlaca, "LLL-9999;1;_", "Placa", "EdtPlaca", 116, 2, 90),
                    {&EdtCodMarca, "Marca", "EdtCodMarca", 214, 2, 60},
                    {&EdtNomeMarca, "Descrição da Marca", "EdtNomeMarca", 278, 2, 150, true},
                    {&EdtCodModelo, "Modelo", "EdtCodModelo", 436, 2, 60},
                    {&EdtNomeModelo, "Descrição do Modelo", "EdtNomeModelo", 500, 2, 150, true},
                    {&EdtRenavam, "Renavam", "EdtRenavam", 8, 48, 150},
                    {&EdtAnoFabricacao, "Ano Fabricação", "EdtAnoFabricacao", 166, 48, 90},
                    {&EdtNumeroFab, "Número Fabricação", "EdtNumeroFab", 264, 48, 200},
                    {&EdtSequencia, "Número", "EdtSequencia", 472, 48, 110, true},
                    {&EdtCodcli, "Cliente", "EdtCodcli", 8, 94, 70},
                    {&EdtNomecli, "", "EdtNomecli", 82, 94, 250, true},
                    {&EdtCodTPV, "Tipo de Venda", "EdtCodTPV", 340, 94, 70},
                    {&EdtNomeTPV, "", "EdtNomeTPV", 414, 94, 160, true}});
    EdtRenavam->SetMaxLength(20);
    EdtAnoFabricacao->SetMaxLength(4);
    EdtNumeroFab->SetMaxLength(30);
    auto* gb = Novo<ui::GroupBox>(this, Panel3, "GBTotal", 600, 44, 176, 104);
    EdtTotalProdutos = Total(gb, "Total Produtos:", "EdtTotalProdutos", 14, 6, 90, 100, 70);
    EdtTotalServicos = Total(gb, "Total Serviços:", "EdtTotalServicos", 36, 6, 90, 100, 70);
    EdtDesconto = Total(gb, "Desconto:", "EdtDesconto", 58, 6, 90, 100, 70);
    EdtTotal = Total(gb, "Total Geral:", "EdtTotal", 80, 6, 90, 100, 70);

    Panel4 = Novo<ui::Panel>(this, this, "Panel4", 0, 194, 780, 360);
    Campos(Panel4, {{&EdtCodPro, "Produto", "EdtCodPro", 8, 2, 100},
                    {&EdtNomePro, "", "EdtNomePro", 112, 2, 220, true},
                    {&EdtCodVend, "Cod.Vendedor", "EdtCodVend", 340, 2, 70},
                    {&EdtNomeVend, "Descrição do Vendedor", "EdtNomeVend", 414, 2, 160, true},
                    {&EdtQuant, "Quantidade", "EdtQuant", 8, 48, 80},
                    {&EdtValorUnit, "Valor Unit.", "EdtValorUnit", 96, 48, 90, true},
                    {&EdtDescVr, "Desconto R$", "EdtDescVr", 194, 48, 90}});
    BtnGrava = Botao(Panel4, "BtnGrava", "&Grava", 300, 64, 110, [this] { GravaItem(); });
    BotaoCancelaItem = Botao(Panel4, "BtnCancelar", "&Cancelar", 416, 64, 110, [this] { CancelaItem(); });
    UsaPaineis(Panel3, Panel4);
    CriaGradeDeTexto(Panel4, {8, 100, 764, 254});
    PanelJuntarOS = CriaJuntar({"PanelJuntarOS", "Número Ordem de Serviço", "EdtNumeroOS", "OK", 220, 260, 340, 110});
    EdtNumeroOS = editJuntar_;
    EdtNumeroOS->SetMaxLength(20);
    CriaStatus(556, "[CTRL + P]  Consultar Preço   [F5] Fechar Ordem Serviço   [F9] Buscar Itens OS   [F10] "
                    "Menu Fiscal");
    // The codes bound below take only digits through their fields.
    for (common::TEdit* e : {EdtCodcli, EdtAnoFabricacao, EdtCodPro, EdtNumeroOS}) SoDigitos(e);

    auto& db = dm_.IBDatabaseServer();
    auto menu = [this] { AbreMenuFiscal(); };
    // The line's seller is checked when the line is saved.
    LigaCodigo(EdtCodVend, EdtNomeVend,
               ConsultaDAV("FrmConsVend", 5, [this, &db] { return consultas::CriaTFrmConsVend(this, db); }, EdtQuant));
    campoTpv_ = CampoDescricao(
        EdtCodTPV, EdtNomeTPV, "TIPO_VENDA", "NOME_TPV", "Tipo de Venda não Cadastrado",
        ConsultaDAV(
            "FrmConsTipoVenda", 4, [this, &db, menu] { return consultas::CriaTFrmConsTipoVenda(this, db, menu); },
            EdtCodMarca));
    campoMarca_ = CampoDescricao(
        EdtCodMarca, EdtNomeMarca, "MARCAS", "DESCRICAO", "Marca não Cadastrada",
        ConsultaDAV("FrmConsMarcas", 0, [this, &db, menu] { return consultas::CriaTFrmConsMarcas(this, db, menu); },
                    EdtCodModelo));
    campoModelo_ = CampoDescricao(
        EdtCodModelo, EdtNomeModelo, "MODELOS", "DESCRICAO", "Modelo não Cadastrado",
        ConsultaDAV("FrmConsModelos", 0, [this, &db, menu] { return consultas::CriaTFrmConsModelos(this, db, menu); },
                    EdtAnoFabricacao));
    // The order's codes keep the caret where the focus puts it.
    for (common::TEdit* e : {EdtCodVend, EdtCodTPV, EdtCodMarca, EdtCodModelo}) e->OnEnter = {};
    // A message box taking the focus is no exit: empty codes are told by the saves.
    EdtCodcli->OnExit = [this](ui::Component&) {
        if (!BotaoSair->Focused() && !util::Trim(EdtCodcli->Text()).empty()) ConfereCliente();
    };
    for (common::CampoCodigo* c : {campoTpv_, campoMarca_, campoModelo_})
        c->Codigo().OnExit = [this, c](ui::Component&) {
            if (!BotaoSair->Focused() && !c->Texto().empty()) c->Verifica();
        };
    // Leaving the product shows its name and price; a barcode becomes its product's code.
    EdtCodPro->OnExit = [this](ui::Component&) {
        const std::string t = util::Trim(EdtCodPro->Text());
        if (t.empty() || editando_ != 0 || EdtCodPro->Focused() || GradeLinhas->Focused() || BotaoSair->Focused() ||
            EdtNumeroOS->Focused())
            return;
        if (const int porBarra = dm_.BuscaCodigoProduto(t); porBarra > 0) EdtCodPro->SetText(std::to_string(porBarra));
        std::string nome;
        Currency valor;
        const std::string erro =
            os_.PrecoProduto(dav_campos::Codigo(EdtCodPro), dav_campos::Codigo(EdtCodTPV), nome, valor, promocao_);
        if (!erro.empty()) {
            Aviso(erro);
            EdtNomePro->SetText("");
            EdtCodPro->SetFocus();
            return;
        }
        EdtNomePro->SetText(nome);
        EdtValorUnit->SetText(Dinheiro(valor));
    };
    Criado();
    try {
        const paf::TParametrosPreVenda p = paf::ParametrosDAV(dm_.IBDatabaseServer(), dm_.sessao.CodEmp);
        clientePadrao_ = p.ClientePadrao;
        atrasoMaximo_ = p.AtrasoMaximo;
    } catch (const std::exception&) {
        Aviso("Erro ao buscar o código do cliente a vista");
    }
    LimpaNovaOS();
}

void TFrmDAVOrdemServico::Consulta() {
    if (EdtCodcli->Focused()) {
        fechamento::TFrmConsCli::Abre(this, dm_, 8, EdtCodcli, EdtNomecli);
    } else if (EdtCodPro->Focused()) {
        ConsultaProduto(4);
    }
}

void TFrmDAVOrdemServico::LimpaNovaOS() {
    os_.Limpa();
    aberta_ = false;
    cTotalOS = Currency();
    Limpa({EdtPlaca, EdtCodMarca, EdtNomeMarca, EdtCodModelo, EdtNomeModelo, EdtRenavam, EdtAnoFabricacao, EdtNumeroFab,
           EdtCodcli, EdtNomecli, EdtCodTPV, EdtNomeTPV, EdtSequencia});
    LimpaItens();
    BuscaItens();
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    BotaoGravar->SetEnabled(true);
    AbrePaineis(true, false);
    EdtPlaca->SetFocus();
}

void TFrmDAVOrdemServico::LimpaItens() {
    Limpa({EdtCodPro, EdtNomePro, EdtCodVend, EdtNomeVend, EdtValorUnit, EdtDescVr});
    EdtQuant->SetText("1");
    editando_ = 0;
    promocao_ = false;
}

bool TFrmDAVOrdemServico::ConfereCliente() {
    return TFrmEntradaDAV::ConfereCliente({3, false, false}, clientePadrao_, atrasoMaximo_);
}

common::CampoCodigo* TFrmDAVOrdemServico::CampoDescricao(common::TEdit* codigo, common::TEdit* nome,
                                                         const char* tabela, const char* campo, const char* erro,
                                                         common::DefinicaoCampoCodigo d) {
    const std::string chave = tabela == std::string("TIPO_VENDA") ? "COD_TPV" : "CODIGO";
    d.busca = BuscaPeloNome([this, campo, tabela, chave](int cod) {
        return dm_.RetornaStringTabela(campo, tabela, chave, cod, true);
    });
    d.mensagem = erro;
    return &LigaCodigo(codigo, nome, std::move(d));
}

bool TFrmDAVOrdemServico::BtnGravarClick() {
    if (aberta_) return true;
    // Required in this order, each empty one taking the focus.
    for (common::TEdit* e : {EdtCodcli, EdtCodMarca, EdtCodModelo, EdtCodTPV})
        if (util::Trim(e->Text()).empty()) {
            e->SetFocus();
            return false;
        }
    if (!ConfereCliente() || !campoMarca_->Verifica() || !campoModelo_->Verifica() || !campoTpv_->Verifica())
        return false;
    paf::TCabecalhoOS c;
    c.CodCli = dav_campos::Codigo(EdtCodcli);
    c.CodTpv = dav_campos::Codigo(EdtCodTPV);
    c.CodMarca = dav_campos::Codigo(EdtCodMarca);
    c.CodModelo = dav_campos::Codigo(EdtCodModelo);
    if (const int ano = dav_campos::Codigo(EdtAnoFabricacao)) c.AnoFabricacao = ano;
    c.Placa = EdtPlaca->Text();
    c.Renavam = EdtRenavam->Text();
    c.NumeroSerie = EdtNumeroFab->Text();
    c.Data = sys::Date();
    bool ok = true;
    try {
        os_.Abre(c);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "ERRO");
        ok = false;
    }
    aberta_ = ok;
    AbrePaineis(!ok, ok);
    if (ok) {
        EdtSequencia->SetText(paf::NumeroDAVOrcamento(os_.Sequencia()));
        BotaoGravar->SetEnabled(false);
        LimpaItens();
        EdtCodPro->SetFocus();
    }
    BuscaItens();
    return ok;
}

bool TFrmDAVOrdemServico::GravaItem() {
    if (!aberta_) return false;
    const int pro = dav_campos::Codigo(EdtCodPro);
    Currency valor;
    if (editando_ == 0) {
        std::string nome;
        const std::string erro = os_.PrecoProduto(pro, dav_campos::Codigo(EdtCodTPV), nome, valor, promocao_);
        if (!erro.empty()) {
            Aviso(erro);
            EdtNomePro->SetText("");
            EdtCodPro->SetFocus();
            return false;
        }
        EdtNomePro->SetText(nome);
        EdtValorUnit->SetText(Dinheiro(valor));
    } else {
        valor = Valor(EdtValorUnit);
    }
    const int vend = dav_campos::Codigo(EdtCodVend);
    if (vend) {
        const std::string nome = util::Trim(dm_.RetornaStringTabela("NOME_VEND", "VENDEDOR", "COD_VEND", vend));
        if (nome.empty()) {
            Aviso("Vendedor não Cadastrado");
            EdtCodVend->SetFocus();
            return false;
        }
        EdtNomeVend->SetText(nome);
    }
    const std::string erro = os_.GravaItem(editando_, pro, vend, Valor(EdtQuant), valor, Valor(EdtDescVr), promocao_);
    return ItemGravado(erro, {{"Digite o Código do Vendedor", EdtCodVend}, {"Digite a Quantidade", EdtQuant}},
                       EdtCodPro);
}

bool TFrmDAVOrdemServico::CancelaItem() {
    const int r = LinhaAtual();
    if (!aberta_ || r < 0 || r >= static_cast<int>(itens_.size())) return false;
    if (!common::MensagemDialogo("Confirma o Cancelamento do Item?", "Atenção", "PERGUNTA")) return false;
    const std::string erro = os_.CancelaItem(itens_[static_cast<std::size_t>(r)].Ordem);
    if (!erro.empty()) Aviso(erro);
    return ReleLinhas(erro);
}

void TFrmDAVOrdemServico::LinhaEscolhida(int r) {
    if (r >= static_cast<int>(itens_.size())) return;
    const paf::TItemOS& i = itens_[static_cast<std::size_t>(r)];
    if (i.Cancelado) return;
    editando_ = i.Ordem;
    promocao_ = i.Promocao;
    EdtCodPro->SetText(std::to_string(i.CodPro));
    EdtNomePro->SetText(i.Nome);
    EdtCodVend->SetText(std::to_string(i.CodVend));
    EdtNomeVend->SetText(i.Vendedor);
    EdtQuant->SetText(sys::FormatCurr("0.000", i.Quantidade));
    EdtValorUnit->SetText(Dinheiro(i.Valor));
    EdtDescVr->SetText(Dinheiro(i.Desconto));
    EdtQuant->SetFocus();
}

std::vector<std::vector<std::string>> TFrmDAVOrdemServico::LinhasDeTexto() {
    itens_ = os_.Itens();
    std::vector<std::vector<std::string>> linhas;
    for (const auto& i : itens_)
        linhas.push_back({std::to_string(i.Ordem), std::to_string(i.CodPro),
                          i.Nome + (i.Cancelado ? " (CANCELADO)" : ""), sys::FormatCurr(",0.000", i.Quantidade),
                          Dinheiro(i.Valor), Dinheiro(i.Total()), Dinheiro(i.Desconto), i.Vendedor});
    return linhas;
}

void TFrmDAVOrdemServico::ItensLidos() {
    const paf::TTotaisOS t = paf::TOrdemServicoDAV::Totais(itens_);
    cTotalOS = t.Total();
    EdtTotalProdutos->SetCaption(Dinheiro(t.Produtos));
    EdtTotalServicos->SetCaption(Dinheiro(t.Servicos));
    EdtDesconto->SetCaption(Dinheiro(t.Desconto));
    EdtTotal->SetCaption(Dinheiro(cTotalOS));
}

bool TFrmDAVOrdemServico::BtnOKClick() {
    const std::string erro = os_.Junta(EdtNumeroOS->Text());
    if (!erro.empty()) {
        Aviso(erro);
        EdtNumeroOS->SetFocus();
        return false;
    }
    BuscaItens();
    EdtCodPro->SetFocus();
    PanelJuntarOS->SetVisible(false);
    return true;
}

bool TFrmDAVOrdemServico::BtnFecharClick() {
    if (!aberta_) return false;
    try {
        os_.Fecha(ecf_);
    } catch (const std::exception& e) {
        Aviso(e.what());
        return false;
    }
    LimpaNovaOS();
    return true;
}

TFrmConsOrdemServico::TFrmConsOrdemServico(ui::Component* owner, ContextoJanelas& dm)
    : TFrmConsDAV(owner, dm, "FrmConsOrdemServico", "Consulta de Ordem de Serviço", 480,
                  {"CÓDIGO", "DATA ABERTURA", "DATA FECHAMENTO"},
                  {{"", "SEQUÊNCIA", 100}, {"", "STATUS", 100}, {"", "DATA ABERTURA", 100}, {"", "TOTAL", 80},
                   {"", "CLIENTE", 180}, {"", "TIPO VENDA", 90}, {"", "COO VENDA", 70}}) {
    BotaoSair = Botao("BtnSair", "&Sair", 662, 24, 90, [this] { Close(); });
    CriaGradeDeTexto(this, {12, 72, 736, 370});
    auto* sb = Novo<ui::StatusBar>(this, this, "StatusBar1", 0, 456, 760, 24);
    sb->SetSimpleText("ESC p/Sair   [F10] Menu Fiscal");
    Conclui();
}

void TFrmConsOrdemServico::ComboConsChange() {
    EdtCons->SetText("");
    const int i = ComboCons->ItemIndex();
    GB2->SetEnabled(true);
    GB2->SetCaption(i == 0 ? "Número da Ordem de Serviço" : i == 1 ? "Data Abertura" : "Data Fechamento");
    EdtCons->SetVisible(i == 0);
    EdtDataIni->SetVisible(i != 0);
    EdtDataFin->SetVisible(i != 0);
    LblA->SetVisible(i != 0);
    if (i == 0) EdtCons->SetFocus();
    else EdtDataIni->SetFocus();
}

void TFrmConsOrdemServico::BtnOkClick() {
    std::int64_t seq = 0;
    if (!Sequencia(seq)) return;
    std::vector<paf::TLinhaConsOS> lidas;
    try {
        lidas = paf::ConsultaOrdensServico(dm_, ComboCons->ItemIndex(), seq, EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Consulta de Ordem de Serviço", "ERRO");
    }
    std::vector<std::vector<std::string>> linhas;
    for (const auto& l : lidas)
        linhas.push_back({paf::NumeroDAVOrcamento(l.Sequencia), l.Transferida ? "TRANSFERIDO" : "",
                          sys::FormatDateTime("dd/mm/yyyy", l.Abertura), Dinheiro(l.Total), l.Cliente, l.TipoVenda,
                          l.COOVenda ? std::to_string(l.COOVenda) : ""});
    Mostra(linhas);
}

}  // namespace pos
