#include "pos/forms/os_ordem_servico.h"

#include "pos/consultas/consultas_dav.h"
#include "pos/forms/dav_campos.h"

#include "pos/forms/checkout_forms.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/shells.h"
#include "pos/forms/vendas_caixa.h"

#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

using namespace dav_campos;

TFrmDAVOrdemServico::TFrmDAVOrdemServico(ui::Component* owner, TDM& dm, TFiscalECF* ecf)
    : TForm(owner), dm_(dm), ecf_(ecf), os_(dm) {
    SetName("FrmDAVOrdemServico");
    SetCaption("Ordem de Serviço");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(780, 580);
    auto* barra = Novo<ui::Panel>(this, this, "ToolBar1", 0, 0, 780, 40);
    auto botao = [&](ui::Control* pai, const char* nome, const char* t, int x, int y) {
        auto* b = Novo<ui::Button>(this, pai, nome, x, y, 110, 28);
        b->SetCaption(t);
        return b;
    };
    BtnGravar = botao(barra, "BtnGravar", "&Gravar", 6, 6);
    BtnFechar = botao(barra, "BtnFechar", "F5 - &Fechar", 122, 6);
    BtnSair = botao(barra, "BtnSair", "&Sair", 238, 6);
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    BtnFechar->OnClick = [this](ui::Component&) { BtnFecharClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    auto edit = [this](ui::Control* pai, const char* rotulo, const char* nome, int x, int y, int w, bool so = false) {
        if (*rotulo) Rotulo(this, pai, rotulo, x, y, w < 90 ? 90 : w);
        auto* e = Novo<common::TEdit>(this, pai, nome, x, y + 18, w);
        if (so) e->SetReadOnly(true);
        return e;
    };
    Panel3 = Novo<ui::Panel>(this, this, "Panel3", 0, 42, 780, 150);
    EdtData = edit(Panel3, "Data Abertura", "EdtData", 8, 2, 100, true);
    EdtPlaca = edit(Panel3, "Placa", "EdtPlaca", 116, 2, 90);
    EdtCodMarca = edit(Panel3, "Marca", "EdtCodMarca", 214, 2, 60);
    EdtNomeMarca = edit(Panel3, "Descrição da Marca", "EdtNomeMarca", 278, 2, 150, true);
    EdtCodModelo = edit(Panel3, "Modelo", "EdtCodModelo", 436, 2, 60);
    EdtNomeModelo = edit(Panel3, "Descrição do Modelo", "EdtNomeModelo", 500, 2, 150, true);
    EdtRenavam = edit(Panel3, "Renavam", "EdtRenavam", 8, 48, 150);
    EdtRenavam->SetMaxLength(20);
    EdtAnoFabricacao = edit(Panel3, "Ano Fabricação", "EdtAnoFabricacao", 166, 48, 90);
    EdtAnoFabricacao->SetMaxLength(4);
    EdtNumeroFab = edit(Panel3, "Número Fabricação", "EdtNumeroFab", 264, 48, 200);
    EdtNumeroFab->SetMaxLength(30);
    EdtSequencia = edit(Panel3, "Número", "EdtSequencia", 472, 48, 110, true);
    EdtCodcli = edit(Panel3, "Cliente", "EdtCodcli", 8, 94, 70);
    EdtNomecli = edit(Panel3, "", "EdtNomecli", 82, 94, 250, true);
    EdtCodTPV = edit(Panel3, "Tipo de Venda", "EdtCodTPV", 340, 94, 70);
    EdtNomeTPV = edit(Panel3, "", "EdtNomeTPV", 414, 94, 160, true);
    auto* gb = Novo<ui::GroupBox>(this, Panel3, "GBTotal", 600, 44, 176, 104);
    auto total = [&](const char* r, const char* nome, int y) {
        Rotulo(this, gb, r, 6, y, 90);
        auto* l = Rotulo(this, gb, "0,00", 100, y, 70);
        l->SetName(nome);
        return l;
    };
    EdtTotalProdutos = total("Total Produtos:", "EdtTotalProdutos", 14);
    EdtTotalServicos = total("Total Serviços:", "EdtTotalServicos", 36);
    EdtDesconto = total("Desconto:", "EdtDesconto", 58);
    EdtTotal = total("Total Geral:", "EdtTotal", 80);

    Panel4 = Novo<ui::Panel>(this, this, "Panel4", 0, 194, 780, 360);
    EdtCodPro = edit(Panel4, "Produto", "EdtCodPro", 8, 2, 100);
    EdtNomePro = edit(Panel4, "", "EdtNomePro", 112, 2, 220, true);
    EdtCodVend = edit(Panel4, "Cod.Vendedor", "EdtCodVend", 340, 2, 70);
    EdtNomeVend = edit(Panel4, "Descrição do Vendedor", "EdtNomeVend", 414, 2, 160, true);
    EdtQuant = edit(Panel4, "Quantidade", "EdtQuant", 8, 48, 80);
    EdtValorUnit = edit(Panel4, "Valor Unit.", "EdtValorUnit", 96, 48, 90, true);
    EdtDescVr = edit(Panel4, "Desconto R$", "EdtDescVr", 194, 48, 90);
    BtnGrava = botao(Panel4, "BtnGrava", "&Grava", 300, 64);
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnCancelar = botao(Panel4, "BtnCancelar", "&Cancelar", 416, 64);
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    DBGrid1 = Novo<ui::StringGrid>(this, Panel4, "DBGrid1", 8, 100, 764, 254);
    const char* cab[] = {"ORD", "COD.", "PRODUTO", "QUANT", "VALOR", "TOTAL", "DESCONTO", "VENDEDOR"};
    const int larg[] = {40, 60, 230, 70, 80, 80, 80, 120};
    DBGrid1->SetColCount(8);
    DBGrid1->SetRowCount(1);
    DBGrid1->SetFixedRows(1);
    for (int i = 0; i < 8; ++i) {
        DBGrid1->SetCells(i, 0, cab[i]);
        DBGrid1->SetColWidths(i, larg[i]);
    }
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1DblClick(); };
    PanelJuntarOS = Novo<ui::Panel>(this, this, "PanelJuntarOS", 220, 260, 340, 110);
    Rotulo(this, PanelJuntarOS, "Número Ordem de Serviço", 12, 10, 200);
    EdtNumeroOS = Novo<common::TEdit>(this, PanelJuntarOS, "EdtNumeroOS", 12, 32, 200);
    EdtNumeroOS->SetMaxLength(20);
    BtnOK = botao(PanelJuntarOS, "BtnOK", "OK", 220, 30);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    Rotulo(this, PanelJuntarOS, "ESC p/Cancelar", 12, 70, 200);
    PanelJuntarOS->SetVisible(false);
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1", 0, 556, 780, 24);
    StatusBar1->SetSimpleText("[CTRL + P]  Consultar Preço   [F5] Fechar Ordem Serviço   [F9] Buscar Itens OS   [F10] "
                              "Menu Fiscal");
    for (common::TEdit* e : {EdtCodcli, EdtCodTPV, EdtCodMarca, EdtCodModelo, EdtAnoFabricacao, EdtCodVend, EdtCodPro,
                             EdtNumeroOS})
        SoDigitos(e);
    // A message box taking the focus is no exit: empty codes are told by the saves.
    EdtCodcli->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !util::Trim(EdtCodcli->Text()).empty()) ConfereCliente();
    };
    EdtCodTPV->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !util::Trim(EdtCodTPV->Text()).empty())
            ConfereDescricao(EdtCodTPV, EdtNomeTPV, "TIPO_VENDA", "NOME_TPV", "Tipo de Venda não Cadastrado");
    };
    EdtCodMarca->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !util::Trim(EdtCodMarca->Text()).empty())
            ConfereDescricao(EdtCodMarca, EdtNomeMarca, "MARCAS", "DESCRICAO", "Marca não Cadastrada");
    };
    EdtCodModelo->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !util::Trim(EdtCodModelo->Text()).empty())
            ConfereDescricao(EdtCodModelo, EdtNomeModelo, "MODELOS", "DESCRICAO", "Modelo não Cadastrado");
    };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState shift) {
        if (key == ui::VK_F5) {
            key = 0;
            BtnFecharClick();
        } else if (key == ui::VK_F9) {
            key = 0;
            MostraJuntar();
        } else if (key == ui::VK_F10) {
            key = 0;
            if (!aberta_) AbreShell<TFrmMenuFiscal>();
        } else if (key == ui::VK_ESCAPE && PanelJuntarOS->Visible()) {
            key = 0;
            PanelJuntarOS->SetVisible(false);
            EdtCodPro->SetFocus();
        } else if (key == ui::VK_F2) {
            key = 0;
            auto& db = dm_.IBDatabaseServer();
            auto menu = [this] {
                if (!aberta_) AbreShell<TFrmMenuFiscal>();
            };
            if (EdtCodcli->Focused()) {
                fechamento::TFrmConsCli::Abre(this, dm_, 8, EdtCodcli, EdtNomecli);
            } else if (EdtCodVend->Focused()) {
                consultas::EscolheCodigo(consultas::CriaTFrmConsVend(this, db), 5, EdtCodVend, EdtNomeVend, EdtQuant);
            } else if (EdtCodTPV->Focused()) {
                consultas::EscolheCodigo(consultas::CriaTFrmConsTipoVenda(this, db, menu), 4, EdtCodTPV, EdtNomeTPV,
                                         EdtCodMarca);
            } else if (EdtCodMarca->Focused()) {
                consultas::EscolheCodigo(consultas::CriaTFrmConsMarcas(this, db, menu), 0, EdtCodMarca, EdtNomeMarca,
                                         EdtCodModelo);
            } else if (EdtCodModelo->Focused()) {
                consultas::EscolheCodigo(consultas::CriaTFrmConsModelos(this, db, menu), 0, EdtCodModelo, EdtNomeModelo,
                                         EdtAnoFabricacao);
            } else if (EdtCodPro->Focused()) {
                TFrmConsProd f(this, dm_);
                f.SetTag(4);
                f.AoEscolherCodigo = [this](int c, const std::string& n) {
                    EdtCodPro->SetText(std::to_string(c));
                    EdtNomePro->SetText(n);
                };
                f.ShowModal();
            }
        } else if (key == 'P' && shift.Has(ui::ssCtrl)) {
            key = 0;
            TFrmConsProd f(this, dm_);
            f.SetTag(999);
            f.ShowModal();
        }
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (aberta_) {
            Aviso("OS Aberta");
            pode = false;
        }
    };
    Criado();
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT CLIENTE_PADRAO_VENDA, ATRASO_MAXIMO FROM PARAMETROS WHERE COD_EMP = :E");
        q.ParamByName("E").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) {
            clientePadrao_ = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
            atrasoMaximo_ = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        Aviso("Erro ao buscar o código do cliente a vista");
    }
    LimpaNovaOS();
}

void TFrmDAVOrdemServico::LimpaNovaOS() {
    os_.Limpa();
    aberta_ = false;
    cTotalOS = Currency();
    for (common::TEdit* e : {EdtPlaca, EdtCodMarca, EdtNomeMarca, EdtCodModelo, EdtNomeModelo, EdtRenavam,
                             EdtAnoFabricacao, EdtNumeroFab, EdtCodcli, EdtNomecli, EdtCodTPV, EdtNomeTPV, EdtSequencia})
        e->SetText("");
    LimpaItens();
    BuscaItens();
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    BtnGravar->SetEnabled(true);
    Panel3->SetEnabled(true);
    Panel4->SetEnabled(false);
    EdtPlaca->SetFocus();
}

void TFrmDAVOrdemServico::LimpaItens() {
    for (common::TEdit* e : {EdtCodPro, EdtNomePro, EdtCodVend, EdtNomeVend, EdtValorUnit, EdtDescVr}) e->SetText("");
    EdtQuant->SetText("1");
    editando_ = 0;
    promocao_ = false;
}

bool TFrmDAVOrdemServico::ConfereCliente() {
    // The situation and release windows take the focus from the code: that exit is not checked again.
    if (conferindoCliente_) return true;
    conferindoCliente_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{conferindoCliente_};
    const int cod = Codigo(EdtCodcli);
    std::string erro;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT NOME_CLI, BLOQUEADO_CLI, ATIVO_CLI FROM CLIENTE WHERE COD_CLI = :C");
        q.ParamByName("C").SetAsInteger(cod);
        q.Open();
        if (q.Eof()) erro = "Cliente não Cadastrado";
        else if (Texto(q, "ATIVO_CLI") == "N") erro = "Cliente Desativado!";
        else if (Texto(q, "BLOQUEADO_CLI") == "S") erro = "Cliente Bloqueado";
        else EdtNomecli->SetText(Texto(q, "NOME_CLI"));
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        erro = "Erro ao Buscar o Cliente";
    }
    if (!erro.empty()) {
        Aviso(erro);
        EdtNomecli->SetText("");
        EdtCodcli->SetFocus();
        return false;
    }
    if (cod != clientePadrao_) {
        fechamento::TFrmSitCli sit(this, dm_, cod);
        sit.SetTag(3);
        sit.ShowModal();
        if (atrasoMaximo_ > 0 && atrasoMaximo_ < sit.DiasAtraso) {
            Aviso("O Cliente ultrapassou o atrazo máximo");
            std::string usuario, senha;
            if (!fechamento::TFrmSenhaLiberaVenda::Pede(this, checkout::TLiberacao::Venda, "", usuario, senha) ||
                !checkout::TDadosCliente(dm_).Libera(checkout::TLiberacao::Venda, usuario, senha)) {
                EdtCodcli->SetFocus();
                return false;
            }
        }
    }
    return true;
}

bool TFrmDAVOrdemServico::ConfereDescricao(common::TEdit* codigo, common::TEdit* nome, const char* tabela,
                                           const char* campo, const char* erro) {
    const int cod = Codigo(codigo);
    std::string d;
    try {
        if (cod) d = util::Trim(dm_.RetornaStringTabela(campo, tabela, tabela == std::string("TIPO_VENDA") ? "COD_TPV" : "CODIGO", cod, true));
    } catch (const std::exception&) {
        d.clear();
    }
    nome->SetText(d);
    if (d.empty()) {
        Aviso(erro);
        codigo->SetFocus();
        return false;
    }
    return true;
}

bool TFrmDAVOrdemServico::BtnGravarClick() {
    if (aberta_) return true;
    // Required in this order, each empty one taking the focus.
    for (common::TEdit* e : {EdtCodcli, EdtCodMarca, EdtCodModelo, EdtCodTPV})
        if (util::Trim(e->Text()).empty()) {
            e->SetFocus();
            return false;
        }
    if (!ConfereCliente() ||
        !ConfereDescricao(EdtCodMarca, EdtNomeMarca, "MARCAS", "DESCRICAO", "Marca não Cadastrada") ||
        !ConfereDescricao(EdtCodModelo, EdtNomeModelo, "MODELOS", "DESCRICAO", "Modelo não Cadastrado") ||
        !ConfereDescricao(EdtCodTPV, EdtNomeTPV, "TIPO_VENDA", "NOME_TPV", "Tipo de Venda não Cadastrado"))
        return false;
    paf::TCabecalhoOS c;
    c.CodCli = Codigo(EdtCodcli);
    c.CodTpv = Codigo(EdtCodTPV);
    c.CodMarca = Codigo(EdtCodMarca);
    c.CodModelo = Codigo(EdtCodModelo);
    if (const int ano = Codigo(EdtAnoFabricacao)) c.AnoFabricacao = ano;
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
    Panel3->SetEnabled(!ok);
    Panel4->SetEnabled(ok);
    if (ok) {
        EdtSequencia->SetText(paf::NumeroDAVOrcamento(os_.Sequencia()));
        BtnGravar->SetEnabled(false);
        LimpaItens();
        EdtCodPro->SetFocus();
    }
    BuscaItens();
    return ok;
}

bool TFrmDAVOrdemServico::BtnGravaClick() {
    if (!aberta_) return false;
    const int pro = Codigo(EdtCodPro);
    Currency valor;
    if (editando_ == 0) {
        // The product's price: the term price on a term sale type, the regular one otherwise.
        std::string erro;
        try {
            dm_.TabelaPreco(Codigo(EdtCodTPV));
            TransactionScope scope(dm_.IBTransaction());
            Query q(dm_.IBDatabaseServer());
            q.SetSQL("SELECT COD_PRO, NOME_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO FROM PRODUTO WHERE "
                     "COD_PRO = :CODPRO");
            q.ParamByName("CODPRO").SetAsInteger(pro);
            q.Open();
            auto moeda = [&](const char* c) { return q.FieldByName(c).IsNull() ? Currency() : q.FieldByName(c).AsCurrency(); };
            if (pro == 0 || q.Eof() || Texto(q, "ATIVO_PRO") != "S") erro = "Produto nao Cadastrado ou Desativado";
            else if (moeda("VALOR_PRO") == Currency()) erro = "Produto sem valor";
            else {
                EdtNomePro->SetText(Texto(q, "NOME_PRO"));
                const Currency prazo = moeda("PRECO_PRAZO_PRO");
                promocao_ = dm_.TabelaPrecoPrazo != 1 && moeda("PROMOCAO_PRO") > Currency();
                // A term price of 0 would leave the line without a price the form lets one type.
                valor = dm_.TabelaPrecoPrazo == 1 && prazo > Currency() ? prazo : moeda("VALOR_PRO");
            }
            q.Close();
            scope.Commit();
        } catch (const std::exception&) {
            erro = "Produto não Cadastrado";
        }
        if (!erro.empty()) {
            Aviso(erro);
            EdtNomePro->SetText("");
            EdtCodPro->SetFocus();
            return false;
        }
        EdtValorUnit->SetText(Dinheiro(valor));
    } else {
        valor = Valor(EdtValorUnit);
    }
    const int vend = Codigo(EdtCodVend);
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
    if (!erro.empty()) {
        Aviso(erro);
        if (erro == "Digite o Código do Vendedor") EdtCodVend->SetFocus();
        else if (erro == "Digite a Quantidade") EdtQuant->SetFocus();
        else EdtCodPro->SetFocus();
        if (erro != "Erro ao Gravar o Item") return false;
    }
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

bool TFrmDAVOrdemServico::BtnCancelarClick() {
    const int r = DBGrid1->Row() - 1;
    if (!aberta_ || r < 0 || r >= static_cast<int>(itens_.size())) return false;
    if (!common::MensagemDialogo("Confirma o Cancelamento do Item?", "Atenção", "PERGUNTA")) return false;
    const std::string erro = os_.CancelaItem(itens_[static_cast<std::size_t>(r)].Ordem);
    if (!erro.empty()) Aviso(erro);
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

void TFrmDAVOrdemServico::DBGrid1DblClick() {
    const int r = DBGrid1->Row() - 1;
    if (r < 0 || r >= static_cast<int>(itens_.size())) return;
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

void TFrmDAVOrdemServico::BuscaItens() {
    itens_ = os_.Itens();
    DBGrid1->SetRowCount(static_cast<int>(itens_.size()) + 1);
    for (std::size_t k = 0; k < itens_.size(); ++k) {
        const auto& i = itens_[k];
        const int r = static_cast<int>(k) + 1;
        DBGrid1->SetCells(0, r, std::to_string(i.Ordem));
        DBGrid1->SetCells(1, r, std::to_string(i.CodPro));
        DBGrid1->SetCells(2, r, i.Nome + (i.Cancelado ? " (CANCELADO)" : ""));
        DBGrid1->SetCells(3, r, sys::FormatCurr(",0.000", i.Quantidade));
        DBGrid1->SetCells(4, r, Dinheiro(i.Valor));
        DBGrid1->SetCells(5, r, Dinheiro(i.Total()));
        DBGrid1->SetCells(6, r, Dinheiro(i.Desconto));
        DBGrid1->SetCells(7, r, i.Vendedor);
    }
    if (!itens_.empty()) DBGrid1->SetRow(1);
    const paf::TTotaisOS t = paf::TOrdemServicoDAV::Totais(itens_);
    cTotalOS = t.Total();
    EdtTotalProdutos->SetCaption(Dinheiro(t.Produtos));
    EdtTotalServicos->SetCaption(Dinheiro(t.Servicos));
    EdtDesconto->SetCaption(Dinheiro(t.Desconto));
    EdtTotal->SetCaption(Dinheiro(cTotalOS));
}

void TFrmDAVOrdemServico::MostraJuntar() {
    if (!aberta_) {
        Aviso("Primeiro gravar o cabeçalho da OS");
        return;
    }
    EdtNumeroOS->SetText("");
    PanelJuntarOS->SetVisible(true);
    EdtNumeroOS->SetFocus();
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

TFrmConsOrdemServico::TFrmConsOrdemServico(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
    SetName("FrmConsOrdemServico");
    SetCaption("Consulta de Ordem de Serviço");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(760, 480);
    Rotulo(this, this, "Consultar por", 12, 8, 120);
    ComboCons = Novo<common::TComboBox>(this, this, "ComboCons", 12, 28, 200);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : {"CÓDIGO", "DATA ABERTURA", "DATA FECHAMENTO"}) ComboCons->Items().Add(t);
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    GB2 = Novo<ui::GroupBox>(this, this, "GB2", 224, 4, 330, 60);
    EdtCons = Novo<common::TEdit>(this, GB2, "EdtCons", 10, 24, 150);
    SoDigitos(EdtCons);
    EdtDataIni = Novo<ui::DateTimePicker>(this, GB2, "EdtDataIni", 10, 24, 130);
    LblA = Rotulo(this, GB2, "A", 148, 28, 14);
    EdtDataFin = Novo<ui::DateTimePicker>(this, GB2, "EdtDataFin", 168, 24, 130);
    BtnOk = Novo<ui::Button>(this, this, "BtnOk", 566, 24, 90, 30);
    BtnOk->SetCaption("&OK");
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair = Novo<ui::Button>(this, this, "BtnSair", 662, 24, 90, 30);
    BtnSair->SetCaption("&Sair");
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    DBGrid1 = Novo<ui::StringGrid>(this, this, "DBGrid1", 12, 72, 736, 370);
    const char* cab[] = {"SEQUÊNCIA", "STATUS", "DATA ABERTURA", "TOTAL", "CLIENTE", "TIPO VENDA", "COO VENDA"};
    const int larg[] = {100, 100, 100, 80, 180, 90, 70};
    DBGrid1->SetColCount(7);
    DBGrid1->SetRowCount(1);
    DBGrid1->SetFixedRows(1);
    for (int i = 0; i < 7; ++i) {
        DBGrid1->SetCells(i, 0, cab[i]);
        DBGrid1->SetColWidths(i, larg[i]);
    }
    auto* sb = Novo<ui::StatusBar>(this, this, "StatusBar1", 0, 456, 760, 24);
    sb->SetSimpleText("ESC p/Sair   [F10] Menu Fiscal");
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        } else if (key == ui::VK_F10) {
            key = 0;
            AbreShell<TFrmMenuFiscal>();
        }
    };
    const std::string ini = sys::FindFileNoCase(dm_.Pasta, "dovuzazodav.ini");
    OnClose = [this, ini](ui::Component&, ui::CloseAction&) {
        sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsOrdemServico.ComboCons",
                                       std::to_string(ComboCons->ItemIndex()));
    };
    Criado();
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    int indice =
        sys::StrToIntDef(sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmConsOrdemServico.ComboCons"), 0);
    if (indice < 0 || indice > 2) indice = 0;
    ComboCons->SetItemIndex(indice);
    ComboConsChange();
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
    const int tipo = ComboCons->ItemIndex();
    std::int64_t seq = 0;
    if (tipo == 0) {
        const std::string t = util::Trim(EdtCons->Text());
        if (t.empty() || t.size() > 18) {
            EdtCons->SetFocus();
            return;
        }
        seq = std::stoll(t);
    }
    std::vector<paf::TLinhaConsOS> linhas;
    try {
        linhas = paf::ConsultaOrdensServico(dm_, tipo, seq, EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Consulta de Ordem de Serviço", "ERRO");
    }
    DBGrid1->SetRowCount(static_cast<int>(linhas.size()) + 1);
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const auto& l = linhas[k];
        const int r = static_cast<int>(k) + 1;
        DBGrid1->SetCells(0, r, paf::NumeroDAVOrcamento(l.Sequencia));
        DBGrid1->SetCells(1, r, l.Transferida ? "TRANSFERIDO" : "");
        DBGrid1->SetCells(2, r, sys::FormatDateTime("dd/mm/yyyy", l.Abertura));
        DBGrid1->SetCells(3, r, Dinheiro(l.Total));
        DBGrid1->SetCells(4, r, l.Cliente);
        DBGrid1->SetCells(5, r, l.TipoVenda);
        DBGrid1->SetCells(6, r, l.COOVenda ? std::to_string(l.COOVenda) : "");
    }
    if (!linhas.empty()) DBGrid1->SetRow(1);
    DBGrid1->SetFocus();
}

}  // namespace pos
