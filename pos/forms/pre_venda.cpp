#include "pos/forms/pre_venda.h"
#include "pos/forms/dav_campos.h"

#include "pos/consultas/consultas_dav.h"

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

TFrmPreVenda::TFrmPreVenda(ui::Component* owner, TDM& dm, TFiscalECF* ecf)
    : TForm(owner), dm_(dm), ecf_(ecf), pre_(dm) {
    SetName("FrmPreVenda");
    SetCaption("Pré_Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(760, 560);
    auto barra = Novo<ui::Panel>(this, this, "ToolBar1", 0, 0, 760, 40);
    auto botao = [&](const char* nome, const char* t, int x) {
        auto* b = Novo<ui::Button>(this, barra, nome, x, 6, 110, 28);
        b->SetCaption(t);
        return b;
    };
    BtnGravar = botao("BtnGravar", "&Gravar", 6);
    BtnAlterar = botao("BtnAlterar", "&Alterar", 122);
    BtnFechar = botao("BtnFechar", "F5 - &Fechar", 238);
    BtnSair = botao("BtnSair", "&Sair", 354);
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    BtnAlterar->OnClick = [this](ui::Component&) { BtnAlterarClick(); };
    BtnFechar->OnClick = [this](ui::Component&) { BtnFecharClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };

    Panel3 = Novo<ui::Panel>(this, this, "Panel3", 0, 42, 760, 130);
    auto edit = [this](ui::Control* pai, const char* nome, int x, int y, int w, bool so = false) {
        auto* e = Novo<common::TEdit>(this, pai, nome, x, y, w);
        if (so) e->SetReadOnly(true);
        return e;
    };
    Rotulo(this, Panel3, "Data", 8, 4);
    EdtData = edit(Panel3, "EdtData", 8, 22, 100);
    Rotulo(this, Panel3, "Cliente", 120, 4);
    EdtCodcli = edit(Panel3, "EdtCodcli", 120, 22, 70);
    EdtNomecli = edit(Panel3, "EdtNomecli", 194, 22, 260, true);
    Rotulo(this, Panel3, "Vendedor", 8, 52);
    EdtCodVend = edit(Panel3, "EdtCodVend", 8, 70, 70);
    EdtNomeVend = edit(Panel3, "EdtNomeVend", 82, 70, 180, true);
    Rotulo(this, Panel3, "Tipo de Venda", 270, 52);
    EdtCodTPV = edit(Panel3, "EdtCodTPV", 270, 70, 70);
    EdtNomeTPV = edit(Panel3, "EdtNomeTPV", 344, 70, 110, true);
    Rotulo(this, Panel3, "Código", 464, 4);
    EdtCod = edit(Panel3, "EdtCod", 464, 22, 90, true);
    Rotulo(this, Panel3, "Sequência", 464, 52);
    EdtSequencia = edit(Panel3, "EdtSequencia", 464, 70, 110, true);
    auto* gb = Novo<ui::GroupBox>(this, Panel3, "GBTotal", 584, 0, 170, 124);
    Rotulo(this, gb, "Total Bruto:", 8, 18, 80);
    EdtTotalBruto = Rotulo(this, gb, "0,00", 90, 18, 74);
    Rotulo(this, gb, "Desconto Item:", 8, 48, 80);
    EdtTotalDesc = Rotulo(this, gb, "0,00", 90, 48, 74);
    Rotulo(this, gb, "Total Líquido:", 8, 78, 80);
    EdtTotalLiq = Rotulo(this, gb, "0,00", 90, 78, 74);
    EdtTotalBruto->SetName("EdtTotalBruto");
    EdtTotalDesc->SetName("EdtTotalDesc");
    EdtTotalLiq->SetName("EdtTotalLiq");

    Panel4 = Novo<ui::Panel>(this, this, "Panel4", 0, 174, 760, 360);
    Rotulo(this, Panel4, "Produto", 8, 4);
    EdtCodPro = edit(Panel4, "EdtCodPro", 8, 22, 110);
    EdtNomePro = edit(Panel4, "EdtNomePro", 122, 22, 250, true);
    Rotulo(this, Panel4, "Quantidade", 380, 4);
    EdtQuant = edit(Panel4, "EdtQuant", 380, 22, 80);
    Rotulo(this, Panel4, "Valor Unit.", 466, 4);
    EdtValorUnit = edit(Panel4, "EdtValorUnit", 466, 22, 90);
    Rotulo(this, Panel4, "Total", 562, 4);
    EdtTotalBR = edit(Panel4, "EdtTotalBR", 562, 22, 90, true);
    Rotulo(this, Panel4, "Desconto R$", 8, 52);
    EdtDescVr = edit(Panel4, "EdtDescVr", 8, 70, 90);
    Rotulo(this, Panel4, "Total Produto", 104, 52);
    EdtTotalProd = edit(Panel4, "EdtTotalProd", 104, 70, 100, true);
    BtnGrava = Novo<ui::Button>(this, Panel4, "BtnGrava", 220, 68, 100, 28);
    BtnGrava->SetCaption("&Grava");
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnCancelar = Novo<ui::Button>(this, Panel4, "BtnCancelar", 326, 68, 100, 28);
    BtnCancelar->SetCaption("&Cancelar");
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    DBGrid1 = Novo<ui::StringGrid>(this, Panel4, "DBGrid1", 8, 104, 560, 250);
    DBGrid1->SetColCount(7);
    DBGrid1->SetRowCount(1);
    DBGrid1->SetFixedRows(1);
    const char* cab[] = {"Item", "Produto", "Unidade", "Qtd", "Valor", "Desconto", "Total"};
    const int larg[] = {40, 200, 60, 60, 70, 60, 70};
    for (int i = 0; i < 7; ++i) {
        DBGrid1->SetCells(i, 0, cab[i]);
        DBGrid1->SetColWidths(i, larg[i]);
    }
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1DblClick(); };
    MemoCupom = Novo<ui::Memo>(this, Panel4, "MemoCupom", 574, 104, 180, 250);
    MemoCupom->SetReadOnly(true);
    PanelJuntarPreVenda = Novo<ui::Panel>(this, this, "PanelJuntarPreVenda", 200, 240, 360, 110);
    Rotulo(this, PanelJuntarPreVenda, "Senha da Pré-Venda", 12, 10, 200);
    EdtSenhaPreVenda = edit(PanelJuntarPreVenda, "EdtSenhaPreVenda", 12, 32, 200);
    BtnOK = Novo<ui::Button>(this, PanelJuntarPreVenda, "BtnOK", 220, 30, 100, 28);
    BtnOK->SetCaption("&OK");
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    Rotulo(this, PanelJuntarPreVenda, "ESC p/Cancelar", 12, 70, 200);
    PanelJuntarPreVenda->SetVisible(false);
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1", 0, 536, 760, 24);
    StatusBar1->SetSimpleText("F2 Consulta   F5 Fecha   F9 Juntar Pré-Venda   F10 Menu Fiscal   Ctrl+P Preço");

    for (common::TEdit* e : {EdtCodcli, EdtCodVend, EdtCodTPV, EdtCodPro}) {
        SoDigitos(e);
        e->OnEnter = [e](ui::Component&) { e->SelectAll(); };
    }
    EdtCodcli->OnExit = [this](ui::Component&) {
        // An empty code is told by the header save; a message box taking the focus is no exit.
        if (!BtnSair->Focused() && !BtnGravar->Focused() && !util::Trim(EdtCodcli->Text()).empty()) ConfereCliente();
    };
    EdtCodVend->OnExit = [this](ui::Component&) {
        if (!util::Trim(EdtCodVend->Text()).empty() && !BtnSair->Focused()) ConfereVendedor();
    };
    EdtCodTPV->OnExit = [this](ui::Component&) {
        if (BtnSair->Focused() || util::Trim(EdtCodTPV->Text()).empty() || !ConfereTipoVenda()) return;
        if (util::Trim(EdtCodcli->Text()).empty()) EdtCodcli->SetFocus();
        else if (util::Trim(EdtCodVend->Text()).empty()) EdtCodVend->SetFocus();
        else BtnGravarClick();  // all three filled: saved without a further key
    };
    EdtCodPro->OnExit = [this](ui::Component&) {
        if (!DBGrid1->Focused() && !BtnSair->Focused() && !EdtSenhaPreVenda->Focused() &&
            !util::Trim(EdtCodPro->Text()).empty() && util::Trim(EdtCodPro->Text()) != std::to_string(produto_.CodPro))
            EdtCodProExit();
    };
    auto linha = [this](ui::Component&) {
        const Currency q = Valor(EdtQuant), v = Valor(EdtValorUnit);
        EdtTotalBR->SetText(Dinheiro((q * v).RoundHalfEven(4)));
        EdtTotalProd->SetText(Dinheiro((q * v).RoundHalfEven(4) - Valor(EdtDescVr)));
    };
    EdtValorUnit->OnExit = linha;
    EdtQuant->OnExit = linha;
    EdtDescVr->OnExit = linha;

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
        } else if (key == ui::VK_ESCAPE && PanelJuntarPreVenda->Visible()) {
            key = 0;
            PanelJuntarPreVenda->SetVisible(false);
            EdtCodPro->SetFocus();
        } else if (key == ui::VK_F2) {
            key = 0;
            if (EdtCodcli->Focused()) {
                fechamento::TFrmConsCli::Abre(this, dm_, 1, EdtCodcli, EdtNomecli);
            } else if (EdtCodVend->Focused()) {
                consultas::EscolheCodigo(consultas::CriaTFrmConsVend(this, dm_.IBDatabaseServer()), 1, EdtCodVend,
                                         EdtNomeVend, EdtCodTPV);
            } else if (EdtCodTPV->Focused()) {
                consultas::EscolheCodigo(consultas::CriaTFrmConsTipoVenda(this, dm_.IBDatabaseServer(),
                                                                           [this] {
                                                                               if (!aberta_) AbreShell<TFrmMenuFiscal>();
                                                                           }),
                                         1, EdtCodTPV,
                                         EdtNomeTPV);
            } else if (EdtCodPro->Focused()) {
                TFrmConsProd f(this, dm_);
                f.SetTag(1);
                f.AoEscolherCodigo = [this](int c, const std::string& n) {
                    EdtCodPro->SetText(std::to_string(c));
                    EdtNomePro->SetText(n);
                };
                f.ShowModal();
            }
        } else if (key == 'P' && shift.Has(ui::ssCtrl)) {
            key = 0;
            TFrmConsProd f(this, dm_);
            f.SetTag(999);  // price look-up only
            f.ShowModal();
        }
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (aberta_) {
            Aviso("Pré-Venda Aberta");
            pode = false;
        }
    };
    Criado();
    parametros_ = paf::ParametrosPreVenda(dm_);
    LimpaNovaPreVenda();
}

void TFrmPreVenda::LimpaNovaPreVenda() {
    pre_.Carrega(0, 0);
    cTotalPreVenda = Currency();
    aberta_ = false;
    editando_ = 0;
    itens_.clear();
    for (common::TEdit* e : {EdtCodcli, EdtNomecli, EdtCodVend, EdtNomeVend, EdtCodTPV, EdtNomeTPV, EdtCod, EdtSequencia})
        e->SetText("");
    LimpaItens();
    BuscaItens();
    MemoCupom->Clear();
    BtnGravar->SetEnabled(true);
    BtnAlterar->SetEnabled(false);
    Panel3->SetEnabled(true);
    Panel4->SetEnabled(false);
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    EdtCodcli->SetFocus();
}

void TFrmPreVenda::LimpaItens() {
    for (common::TEdit* e : {EdtCodPro, EdtNomePro, EdtValorUnit, EdtTotalBR, EdtDescVr, EdtTotalProd}) e->SetText("");
    EdtQuant->SetText("1");
    produto_ = {};
    editando_ = 0;
}

bool TFrmPreVenda::ConfereCliente() {
    // The situation and release windows take the focus from the code: that exit is not checked again.
    if (conferindoCliente_) return true;
    conferindoCliente_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{conferindoCliente_};
    const int cod = Codigo(EdtCodcli);
    std::string nome, ativo, bloqueado;
    bool achou = false;
    try {
        if (cod == 0) throw std::runtime_error("código");
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT NOME_CLI, BLOQUEADO_CLI, ATIVO_CLI FROM CLIENTE WHERE COD_CLI = :C");
        q.ParamByName("C").SetAsInteger(cod);
        q.Open();
        if (!q.Eof()) {
            achou = true;
            nome = q.FieldByName("NOME_CLI").IsNull() ? "" : util::Trim(q.FieldByName("NOME_CLI").AsString());
            ativo = q.FieldByName("ATIVO_CLI").IsNull() ? "" : util::Trim(q.FieldByName("ATIVO_CLI").AsString());
            bloqueado = q.FieldByName("BLOQUEADO_CLI").IsNull() ? "" : util::Trim(q.FieldByName("BLOQUEADO_CLI").AsString());
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        Aviso("Erro ao Buscar o Cliente");
        EdtNomecli->SetText("");
        EdtCodcli->SetFocus();
        return false;
    }
    if (!achou) {
        Aviso("Cliente não Cadastrado");
        EdtNomecli->SetText("");
        EdtCodcli->SetFocus();
        return false;
    }
    EdtNomecli->SetText(nome);
    bool aceito = true;
    if (ativo == "N") {
        Aviso("Cliente Desativado!");
        aceito = false;
    }
    if (bloqueado == "S") {
        Aviso("Cliente Bloqueado");
        aceito = false;
    }
    if (!aceito) {
        EdtNomecli->SetText("");
        EdtCodcli->SetFocus();
        return false;
    }
    if (cod != parametros_.ClientePadrao) {
        fechamento::TFrmSitCli sit(this, dm_, cod);
        sit.SetTag(1);
        sit.ShowModal();
        if (parametros_.AtrasoMaximo > 0 && parametros_.AtrasoMaximo < sit.DiasAtraso) {
            Aviso("O Cliente ultrapassou o atrazo máximo");
            std::string usuario, senha;
            const bool liberado =
                fechamento::TFrmSenhaLiberaVenda::Pede(this, checkout::TLiberacao::Venda, "", usuario, senha) &&
                checkout::TDadosCliente(dm_).Libera(checkout::TLiberacao::Venda, usuario, senha);
            if (!liberado) {
                EdtCodcli->SetFocus();
                return false;
            }
        }
    }
    return true;
}

bool TFrmPreVenda::ConfereVendedor() {
    const int cod = Codigo(EdtCodVend);
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT NOME_VEND, ATIVO_VEND FROM VENDEDOR WHERE COD_VEND = :C");
        q.ParamByName("C").SetAsInteger(cod);
        q.Open();
        std::string erro;
        if (q.Eof()) erro = "Vendedor não Cadastrado";
        else if (!q.FieldByName("ATIVO_VEND").IsNull() && util::Trim(q.FieldByName("ATIVO_VEND").AsString()) == "N")
            erro = "Vendedor não Ativo";
        else EdtNomeVend->SetText(util::Trim(q.FieldByName("NOME_VEND").AsString()));
        q.Close();
        scope.Commit();
        if (!erro.empty()) {
            Aviso(erro);
            EdtNomeVend->SetText("");
            EdtCodVend->SetFocus();
            return false;
        }
    } catch (const std::exception&) {
        Aviso("Erro ao Buscar o Vendedor");
        EdtNomeVend->SetText("");
        EdtCodVend->SetFocus();
        return false;
    }
    return true;
}

bool TFrmPreVenda::ConfereTipoVenda() {
    const int cod = Codigo(EdtCodTPV);
    const std::string nome = cod ? util::Trim(dm_.RetornaStringTabela("NOME_TPV", "TIPO_VENDA", "COD_TPV", cod)) : "";
    EdtNomeTPV->SetText(nome);
    if (nome.empty()) {
        Aviso("Tipo de Venda não Cadastrado");
        EdtCodTPV->SetFocus();
        return false;
    }
    return true;
}

bool TFrmPreVenda::BtnGravarClick() {
    if (!ConfereCliente() || !ConfereVendedor() || !ConfereTipoVenda()) return false;
    sys::TDateTime data = sys::Date();
    if (!sys::TryStrToDate(util::Trim(EdtData->Text()), data)) {
        Aviso("Data inválida");
        EdtData->SetFocus();
        return false;
    }
    bool ok = true;
    try {
        pre_.GravaCabecalho(Codigo(EdtCodcli), Codigo(EdtCodVend), Codigo(EdtCodTPV), data);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "ERRO");
        ok = false;
    }
    if (ok) {
        EdtCod->SetText(std::to_string(pre_.Codigo()));
        EdtSequencia->SetText(paf::NumeroPreVenda(pre_.Sequencia()));
        aberta_ = true;
        Panel3->SetEnabled(false);
        Panel4->SetEnabled(true);
        BtnGravar->SetEnabled(false);
        BtnAlterar->SetEnabled(true);
        LimpaItens();
        EdtCodPro->SetFocus();
    } else {
        aberta_ = pre_.Codigo() != 0;
        Panel3->SetEnabled(true);
        Panel4->SetEnabled(false);
    }
    BuscaItens();
    return ok;
}

void TFrmPreVenda::BtnAlterarClick() {
    BtnGravar->SetEnabled(true);
    BtnAlterar->SetEnabled(false);
    Panel3->SetEnabled(true);
    EdtCodcli->SetFocus();
}

bool TFrmPreVenda::EdtCodProExit() {
    const std::string erro = pre_.BuscaProduto(EdtCodPro->Text(), Codigo(EdtCodTPV), produto_);
    if (!erro.empty()) {
        Aviso(erro);
        EdtNomePro->SetText("");
        EdtCodPro->SetFocus();
        return false;
    }
    EdtCodPro->SetText(std::to_string(produto_.CodPro));
    EdtNomePro->SetText(produto_.Nome);
    EdtValorUnit->SetText(Dinheiro(produto_.Valor));
    const Currency q = Valor(EdtQuant);
    EdtTotalBR->SetText(Dinheiro((q * produto_.Valor).RoundHalfEven(4)));
    EdtTotalProd->SetText(EdtTotalBR->Text());
    return true;
}

bool TFrmPreVenda::BtnGravaClick() {
    if (!aberta_) return false;
    if (produto_.CodPro == 0 || std::to_string(produto_.CodPro) != util::Trim(EdtCodPro->Text()))
        if (!EdtCodProExit()) return false;
    const Currency quant = Valor(EdtQuant), valor = Valor(EdtValorUnit);
    // A line being edited keeps its stored discount, which already holds the promotion.
    const Currency desconto =
        editando_ ? Valor(EdtDescVr) : Valor(EdtDescVr) + (produto_.DescontoPromocao * quant).RoundHalfEven(2);
    const std::string erro = pre_.GravaItem(editando_, produto_, quant, valor, desconto, parametros_.EstoqueNegativo);
    if (!erro.empty()) {
        Aviso(erro);
        if (erro == "Digite o Valor Unitário") EdtValorUnit->SetFocus();
        else if (erro == "Erro ao Gravar o Item") EdtCodPro->SetFocus();
        else EdtQuant->SetFocus();
        if (erro != "Erro ao Gravar o Item") return false;
    }
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

bool TFrmPreVenda::BtnCancelarClick() {
    const int r = DBGrid1->Row() - 1;
    if (!aberta_ || r < 0 || r >= static_cast<int>(itens_.size())) return false;
    const paf::TItemPreVenda item = itens_[static_cast<std::size_t>(r)];
    std::string erro;
    int validos = 0;
    for (const auto& i : itens_) validos += i.Cancelado ? 0 : 1;
    if (validos < 2) {
        erro = "Não pode cancelar todos os itens, cancele a pré-venda.";
    } else {
        if (!common::MensagemDialogo("Confirma o Cancelamento do Item?", "Atenção", "PERGUNTA")) return false;
        erro = pre_.CancelaItem(item.Ordem);
    }
    if (!erro.empty()) Aviso(erro);
    LimpaItens();
    BuscaItens();
    EdtCodPro->SetFocus();
    return erro.empty();
}

void TFrmPreVenda::DBGrid1DblClick() {
    const int r = DBGrid1->Row() - 1;
    if (r < 0 || r >= static_cast<int>(itens_.size())) return;
    const paf::TItemPreVenda& i = itens_[static_cast<std::size_t>(r)];
    if (i.Cancelado) return;
    editando_ = i.Ordem;
    produto_.CodPro = i.CodPro;
    produto_.Nome = i.Nome;
    produto_.Valor = i.Valor;
    produto_.Promocao = i.Promocao;
    produto_.DescontoPromocao = Currency();
    EdtCodPro->SetText(std::to_string(i.CodPro));
    EdtNomePro->SetText(i.Nome);
    EdtQuant->SetText(sys::FormatCurr("0.000", i.Quant));
    EdtValorUnit->SetText(Dinheiro(i.Valor));
    EdtDescVr->SetText(Dinheiro(i.Desconto));
    EdtTotalBR->SetText(Dinheiro((i.Quant * i.Valor).RoundHalfEven(4)));
    EdtTotalProd->SetText(Dinheiro(i.Total()));
    EdtQuant->SetFocus();
}

void TFrmPreVenda::BuscaItens() {
    itens_ = pre_.Itens();
    Currency bruto, desconto;
    DBGrid1->SetRowCount(static_cast<int>(itens_.size()) + 1);
    for (std::size_t k = 0; k < itens_.size(); ++k) {
        const auto& i = itens_[k];
        const int r = static_cast<int>(k) + 1;
        DBGrid1->SetCells(0, r, std::to_string(i.Ordem));
        DBGrid1->SetCells(1, r, i.Nome + (i.Cancelado ? " (CANCELADO)" : ""));
        DBGrid1->SetCells(2, r, i.Unidade);
        DBGrid1->SetCells(3, r, sys::FormatCurr(",0.000", i.Quant));
        DBGrid1->SetCells(4, r, Dinheiro(i.Valor));
        DBGrid1->SetCells(5, r, Dinheiro(i.Desconto));
        DBGrid1->SetCells(6, r, Dinheiro(i.Total()));
        if (!i.Cancelado) {
            bruto += (i.Quant * i.Valor).RoundHalfEven(4);
            desconto += i.Desconto;
        }
    }
    if (!itens_.empty()) DBGrid1->SetRow(1);
    cTotalPreVenda = bruto - desconto;
    EdtTotalBruto->SetCaption(Dinheiro(bruto));
    EdtTotalDesc->SetCaption(Dinheiro(desconto));
    EdtTotalLiq->SetCaption(Dinheiro(cTotalPreVenda));
}

void TFrmPreVenda::MostraJuntar() {
    if (!aberta_) {
        Aviso("Primeiro gravar o cabeçalho da nova pre-venda");
        return;
    }
    EdtSenhaPreVenda->SetText("");
    PanelJuntarPreVenda->SetVisible(true);
    EdtSenhaPreVenda->SetFocus();
}

bool TFrmPreVenda::BtnOKClick() {
    std::vector<std::string> cupom;
    const std::string erro = pre_.Junta(EdtSenhaPreVenda->Text(), ecf_, &cupom);
    for (const std::string& l : cupom) MemoCupom->AppendText(l);
    if (erro == "Digite a senha" || erro == "Verifique o Número da Pré Venda") {
        Aviso(erro);
        EdtSenhaPreVenda->SetFocus();
        return false;
    }
    if (!erro.empty()) Aviso(erro);
    BuscaItens();
    EdtCodPro->SetFocus();
    PanelJuntarPreVenda->SetVisible(false);
    return erro.empty();
}

void TFrmPreVenda::BtnFecharClick() {
    if (itens_.empty() || !aberta_) {
        Aviso("Pré-venda sem itens");
        return;
    }
    TFrmFechaPreVenda f(this, dm_, pre_.Codigo(), cTotalPreVenda);
    if (f.ShowModal() == ui::mrOk) LimpaNovaPreVenda();
}

void TFrmPreVenda::BtnSairClick() {
    if (pre_.Codigo() != 0 && cTotalPreVenda == Currency()) {
        if (pre_.ExcluiSeVazia()) aberta_ = false;
    }
    Close();
}

TFrmFechaPreVenda::TFrmFechaPreVenda(ui::Component* owner, TDM& dm, int codPre, Currency total)
    : TForm(owner), dm_(dm), codPre_(codPre), total_(total) {
    SetName("FrmFechaPreVenda");
    SetCaption("Fechamento de Pre_Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(420, 320);
    auto campo = [this](const char* rotulo, const char* nome, int y, bool so = false) {
        Rotulo(this, this, rotulo, 12, y + 4, 130);
        auto* e = Novo<common::TEdit>(this, this, nome, 150, y, 140);
        if (so) e->SetReadOnly(true);
        return e;
    };
    EdtSubTotal = campo("Sub Total", "EdtSubTotal", 12, true);
    EdtDescPerc = campo("Desconto (%)", "EdtDescPerc", 42);
    EdtDescValor = campo("Desconto (R$)", "EdtDescValor", 72);
    EdtTotalLiquido = campo("Total Líquido", "EdtTotalLiquido", 102, true);
    Rotulo(this, this, "Observação", 12, 134, 130);
    MemoOBS = Novo<ui::Memo>(this, this, "MemoOBS", 150, 132, 258, 70);
    EdtSenha = campo("Senha", "EdtSenha", 212);
    BtnOK = Novo<ui::Button>(this, this, "BtnOK", 150, 260, 100, 30);
    BtnOK->SetCaption("&OK");
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair = Novo<ui::Button>(this, this, "BtnSair", 260, 260, 100, 30);
    BtnSair->SetCaption("&Voltar");
    BtnSair->SetModalResult(ui::mrCancel);
    EdtSubTotal->SetText(Dinheiro(total));
    EdtTotalLiquido->SetText(Dinheiro(total));
    EdtDescPerc->OnExit = [this](ui::Component&) { EdtDescPercExit(); };
    EdtDescValor->OnExit = [this](ui::Component&) { EdtDescValorExit(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            SetModalResult(ui::mrCancel);
        }
    };
    Criado();
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        q.SetSQL("SELECT OBS_PRE FROM PRE_VENDA WHERE COD_PRE = :C AND COD_EMP = :E");
        q.ParamByName("C").SetAsInteger(codPre_);
        q.ParamByName("E").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof() && !q.Fields(0).IsNull()) MemoOBS->SetText(q.Fields(0).AsString());
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        Aviso("Erro ao buscar a observação da pre-venda");
    }
}

bool TFrmFechaPreVenda::EdtDescPercExit() {
    cDescontoFechamento = Currency();
    const Currency p = Valor(EdtDescPerc);
    if (p < Currency()) {
        Aviso("Valor do Desconto não pode ser negativo");
        EdtDescPerc->SetFocus();
        return false;
    }
    if (p > Currency()) {
        cDescontoFechamento = (total_ * p / Currency(100)).RoundHalfEven(2);
        EdtDescValor->SetText(Dinheiro(cDescontoFechamento));
        EdtTotalLiquido->SetText(Dinheiro(total_ - cDescontoFechamento));
    }
    return true;
}

bool TFrmFechaPreVenda::EdtDescValorExit() {
    const Currency v = Valor(EdtDescValor);
    cDescontoFechamento = Currency();
    if (v < Currency()) {
        Aviso("Valor do Desconto não pode ser negativo");
        EdtDescValor->SetFocus();
        return false;
    }
    if (v >= total_) {
        Aviso("Desconto não pode ser maior ou igual ao total da pre venda");
        EdtDescValor->SetFocus();
        return false;
    }
    cDescontoFechamento = v;
    EdtTotalLiquido->SetText(Dinheiro(total_ - v));
    return true;
}

bool TFrmFechaPreVenda::BtnOKClick() {
    // The discount as it stands in its field, checked again.
    if (!EdtDescValorExit()) return false;
    const std::string erro =
        paf::FechaPreVenda(dm_, codPre_, total_, cDescontoFechamento, EdtSenha->Text(), MemoOBS->Text());
    if (!erro.empty()) {
        Aviso(erro);
        EdtSenha->SetFocus();
        return false;
    }
    SetModalResult(ui::mrOk);
    return true;
}

TFrmConsPreVenda::TFrmConsPreVenda(ui::Component* owner, TDM& dm, TFiscalECF* ecf)
    : TForm(owner), dm_(dm), ecf_(ecf) {
    SetName("FrmConsPreVenda");
    SetCaption("Consulta de Pré-Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetKeyPreview(true);
    SetClientSize(760, 500);
    Rotulo(this, this, "Consultar por", 12, 8, 120);
    ComboCons = Novo<common::TComboBox>(this, this, "ComboCons", 12, 28, 200);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : {"CÓDIGO", "DATA", "PRE-VENDA EM ABERTO"}) ComboCons->Items().Add(t);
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
    DBGrid1 = Novo<ui::StringGrid>(this, this, "DBGrid1", 12, 72, 560, 370);
    DBGrid1->SetColCount(7);
    DBGrid1->SetRowCount(1);
    DBGrid1->SetFixedRows(1);
    const char* cab[] = {"Sequência", "Data", "Cliente", "Vendedor", "Tipo Venda", "Total", "Situação"};
    const int larg[] = {90, 80, 130, 80, 70, 60, 70};
    for (int i = 0; i < 7; ++i) {
        DBGrid1->SetCells(i, 0, cab[i]);
        DBGrid1->SetColWidths(i, larg[i]);
    }
    MemoCupom = Novo<ui::Memo>(this, this, "MemoCupom", 580, 72, 170, 370);
    MemoCupom->SetReadOnly(true);
    BtnCancelar = Novo<ui::Button>(this, this, "BtnCancelar", 12, 452, 110, 30);
    BtnCancelar->SetCaption("&Cancelar");
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    BtnSair = Novo<ui::Button>(this, this, "BtnSair", 132, 452, 110, 30);
    BtnSair->SetCaption("&Sair");
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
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
        sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsPreVenda.ComboCons",
                                       std::to_string(ComboCons->ItemIndex()));
    };
    Criado();
    BtnCancelar->SetEnabled(false);
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    int indice = sys::StrToIntDef(sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmConsPreVenda.ComboCons"), 0);
    if (indice < 0 || indice > 2) indice = 0;
    ComboCons->SetItemIndex(indice);
    ComboConsChange();
}

void TFrmConsPreVenda::ComboConsChange() {
    EdtCons->SetText("");
    const int i = ComboCons->ItemIndex();
    GB2->SetEnabled(i != 2);
    GB2->SetCaption(i == 0 ? "Código da Pré-Venda" : i == 1 ? "Data" : "");
    EdtCons->SetVisible(i != 1);
    EdtDataIni->SetVisible(i == 1);
    EdtDataFin->SetVisible(i == 1);
    LblA->SetVisible(i == 1);
    if (i == 0) EdtCons->SetFocus();
    else if (i == 1) EdtDataIni->SetFocus();
}

void TFrmConsPreVenda::BtnOkClick() {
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
    try {
        linhas_ = paf::ConsultaPreVendas(dm_, tipo, seq, EdtDataIni->Date(), EdtDataFin->Date());
    } catch (const std::exception& e) {
        linhas_.clear();
        common::MensagemDialogo(e.what(), "Consulta de Pré-Venda", "ERRO");
    }
    DBGrid1->SetRowCount(static_cast<int>(linhas_.size()) + 1);
    for (std::size_t k = 0; k < linhas_.size(); ++k) {
        const auto& l = linhas_[k];
        const int r = static_cast<int>(k) + 1;
        DBGrid1->SetCells(0, r, paf::NumeroPreVenda(l.Sequencia));
        DBGrid1->SetCells(1, r, sys::FormatDateTime("dd/mm/yyyy", l.Data));
        DBGrid1->SetCells(2, r, l.Cliente);
        DBGrid1->SetCells(3, r, l.Vendedor);
        DBGrid1->SetCells(4, r, l.TipoVenda);
        DBGrid1->SetCells(5, r, Dinheiro(l.Total));
        DBGrid1->SetCells(6, r, paf::TextoStatusPreVenda(l.Status));
    }
    if (!linhas_.empty()) DBGrid1->SetRow(1);
    BtnCancelar->SetEnabled(ecf_ && dm_.sessao.ModeloECF < 99);
    DBGrid1->SetFocus();
}

int TFrmConsPreVenda::CodigoAtual() const {
    const int r = DBGrid1->Row() - 1;
    return r >= 0 && r < static_cast<int>(linhas_.size()) ? linhas_[static_cast<std::size_t>(r)].CodPre : 0;
}

void TFrmConsPreVenda::BtnCancelarClick() {
    const int r = DBGrid1->Row() - 1;
    if (!ecf_ || !BtnCancelar->Enabled() || r < 0 || r >= static_cast<int>(linhas_.size())) return;
    const paf::TLinhaConsPreVenda l = linhas_[static_cast<std::size_t>(r)];
    if (l.Status == 1) {
        Aviso("Pre-Venda Fechada,   não pode ser Cancelada");
        return;
    }
    if (l.Status == 2) {
        Aviso("Pre-Venda cancelada");
        return;
    }
    if (!common::MensagemDialogo("Confirma o Cancelamento da Pre_Venda " + std::to_string(l.Sequencia) + " ?", "Atenção",
                                 "PERGUNTA"))
        return;
    std::vector<std::string> cupom;
    const std::string erro = paf::CancelaPreVendaConsulta(dm_, *ecf_, l.CodPre, &cupom);
    for (const std::string& c : cupom) MemoCupom->AppendText(c);
    if (!erro.empty()) Aviso(erro);
    BtnOkClick();
}

}  // namespace pos
