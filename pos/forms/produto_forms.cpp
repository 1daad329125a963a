/*
 * Builds three windows of the sale screen and fills them from searches or from the caller's
 * figures. In the product lookup, Pesquisa keeps each hit twice in the same order, as grid text
 * and as a linhas_ entry, and Escolhe goes from the chosen row to that entry. The caller sets Tag
 * and the matching callback beforehand, since Tag decides what a choice hands over. F2 there opens
 * the price check, which looks up one barcode at a time. The totals window shows what Preenche
 * last gave it.
 */
#include "pos/forms/produto_forms.h"

#include "pos/forms/consulta_produtos.h"
#include "pos/forms/venda_comum.h"
#include "pos/sale/regras.h"

namespace pos {

using namespace venda_comum;

// ---- product lookup ----

TFrmConsProd::TFrmConsProd(ui::Component* owner, ContextoJanelas& dm)
    : TFrmConsNovo(owner, LayoutDescrito{}), dm_(dm) {
    // Comes before the wiring below, which uses RDG, EdtConsulta and Grade. The position of an RDG
    // entry is the search kind handed to ConsultaProdutos (0 code, 1 name, 2 reference), so moving
    // one also means changing the tests for 0 and the default of 1.
    MontaLayout(
        {.nome = "FrmConsProd", .titulo = dm.TabelaPrecoPrazo == 1 ? "Tabela de Produtos [Tabela 02 - Preço A Prazo]"
                                            : "Tabela de Produtos [Tabela 01 - Preço Normal - A Vista]",
         .largura = 760, .altura = 460, .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {PecaLista(RDG, "RDG", {8, 4, 330, 46}, {"Código", "Nome", "Referência"}, 3, {},
                             [](ui::RadioGroup& r) { r.SetItemIndex(1); }),
                   Peca(EdtConsulta, "EdtConsulta", {350, 18, 400, 26}, {},
                        [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                   PecaGradeTexto(Grade, "Grade", {8, 56, 744, 370},
                                  {"Código de Barras", "Nome", "Referência", "Estoque", "Unidade", "Preço A Vista",
                                   "Preço A Prazo", "CST", "IPPT", "IAT", "Localização"},
                                  [](int c) {
                                      // One width per heading, eleven in all: a new column needs
                                      // its width here too, or larg is read past its end. They add
                                      // up to 940, more than the grid's 744 even with one price
                                      // column hidden (860).
                                      constexpr int larg[] = {120, 260, 80, 70, 50, 80, 80, 40, 40, 30, 90};
                                      return larg[c];
                                  }),
                   {[](common::TForm& f, ui::Control*) -> ui::Control* {
                       return Rotulo(&f, "StatusBar",
                                     "[F3] Nova Consulta       [ESC]  Sair              [ALT + M] Menu Fiscal       "
                                     "[F2] Consulta código de barras",
                                     8, 432, 744, 20, 8);
                   }}}});
    LigaLinhas(Grade, 1, 1);
    // Only the price of the current table is shown.
    Grade->SetColWidths(dm.TabelaPrecoPrazo == 1 ? 5 : 6, 0);
    // Column 3 is the stock, and an empty setting hides it just as N does. If the first read
    // fails, the column stays visible and the search also takes products without stock, as
    // somenteComEstoque_ is still false.
    try {
        const std::string mostra = util::Trim(
            dm_.RetornaStringTabela("MOSTRAR_ESTOQUE_VENDA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp));
        if (mostra.empty() || mostra == "N") Grade->SetColWidths(3, 0);
        somenteComEstoque_ = util::Trim(dm_.RetornaStringTabela("MOSTRAR_SOMENTE_PROD_COM_EST", "PARAMETROS",
                                                                "COD_EMP", dm_.sessao.CodEmp)) == "S";
    } catch (const std::exception&) {
        Mostra("Erro ao Verificar se mostra estoque");
    }
    // A new search kind starts from an empty field.
    RDG->OnClick = [this](ui::Component&) {
        EdtConsulta->Clear();
        if (Showing()) EdtConsulta->SetFocus();
    };
    OnShow = [this](ui::Component&) {
        RDG->SetItemIndex(1);
        EdtConsulta->Clear();
        EdtConsulta->SetFocus();
    };
    // By code only a number is typed.
    EdtConsulta->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (RDG->ItemIndex() == 0 && !(k >= '0' && k <= '9') && k != ui::VK_BACK && k != ui::VK_RETURN) k = 0;
    };
    Grade->OnDblClick = [this](ui::Component&) { Escolhe(false); };
    // Enter works by focus: it searches from the text field and chooses from the grid. Choosing
    // with Enter passes true and so checks the stock, which the double click does not.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) Close();
        else if (k == 'M' && s.Has(ui::ssAlt)) MenuFiscalAltM(k, s);
        else if (k == ui::VK_RETURN && EdtConsulta->Focused()) Pesquisa();
        else if (k == ui::VK_RETURN && Grade->Focused()) Escolhe(true);
        else if (k == ui::VK_F3) EdtConsulta->SetFocus();
        else if (k == ui::VK_F2) {
            TFrmConsProdCodBarra c(this, dm_);
            c.ShowModal();
            EdtConsulta->SetFocus();
        }
    };
    // The letter jump reads the typed character: a key code such as F2's
    // (0x71, the code of 'q') is not a letter.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (Grade->Focused() && VaiParaLetra(k)) k = 0;  // the first product whose name starts with it
    };
}

void TFrmConsProd::Pesquisa() {
    const std::string texto = util::Trim(EdtConsulta->Text());
    int codigo = 0;
    // The code search insists on a number; the name and reference searches pass even an empty text
    // on, with codigo left at 0.
    if (RDG->ItemIndex() == 0) {
        if (texto.empty() || !sys::TryStrToInt(texto, codigo)) {
            Mostra("Digite o código do produto");
            return;
        }
    }
    linhas_.clear();
    const std::vector<TProdutoConsultado> achados = ConsultaProdutos(dm_.IBDatabaseServer(), dm_.sessao.CodEmp,
                                                                     RDG->ItemIndex(), codigo, texto, somenteComEstoque_);
    std::vector<common::LinhaConsulta> grade;
    for (const TProdutoConsultado& p : achados) {
        // Pushed in step with grade, so that row i of the grid is linhas_[i]; skipping or sorting
        // in just one of them would choose the wrong product. The barcode is trimmed because
        // Escolhe tests it for empty.
        linhas_.push_back({p.CodPro, p.Nome, util::Trim(p.CodigoBarra), p.Estoque});
        grade.push_back({{p.CodigoBarra, p.Nome, p.Referencia, sys::FormatCurr(",0.000", p.Estoque), p.Unidade,
                          Dinheiro(p.Valor), Dinheiro(p.PrecoPrazo), p.Cst, p.TipoProducao, p.Iat, p.Localizacao}});
    }
    if (!MostraLinhas(grade)) {
        EdtConsulta->SetFocus();
        EdtConsulta->SelectAll();
    }
}

// recusa runs the checks and shows its own message, so true means that the row is refused and the
// user has been told why. EscolheLinha gets it together with the action for an accepted row.
void TFrmConsProd::Escolhe(bool verificaEstoque) {
    auto recusa = [this, verificaEstoque](std::size_t i) {
        const Linha& l = linhas_[i];
        if (verificaEstoque && (Tag() == 0 || Tag() == 1)) {
            const std::string negativo =
                dm_.RetornaStringTabela("SAIDAS_ESTOQUE_NEGATIVO", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp);
            // Currency() is zero, so a stock of 0 is refused and 0.500 passes. With the setting at
            // S, even a stock of -2 goes through.
            if (util::Trim(negativo) != "S" && l.estoque <= Currency()) {
                Mostra("Produto sem Estoque");
                return true;
            }
        }
        // Tag 0 hands over nothing but the barcode, so a product without one is refused on a
        // double click too.
        if (Tag() == 0 && l.barra.empty()) {
            Mostra("Produto sem Código de Barras");
            return true;
        }
        return false;
    };
    EscolheLinha(
        [this](std::size_t i) {
            // l refers into linhas_, so the list must stay as it is until the callback has
            // returned. Tag 0 closes the form before its callback runs, Tags 1 to 5 after it.
            const Linha& l = linhas_[i];
            if (Tag() == 0) {
                Close();
                if (AoEscolherVenda) AoEscolherVenda(l.barra);
            } else if (Tag() >= 1 && Tag() <= 5) {
                if (AoEscolherCodigo) AoEscolherCodigo(l.codigo, l.nome);
                Close();
            }
            // Any other Tag: a price look-up, nothing is chosen.
        },
        recusa);
}

// A price display with no grid, buttons nor search kinds: no lookup's shape to describe.
TFrmConsProdCodBarra::TFrmConsProdCodBarra(ui::Component* owner, ContextoJanelas& dm)
    : TFrmConsNovo(owner, LayoutProprio{}), dm_(dm) {
    controles::Janela(*this, "FrmConsProdCodBarra", "Consulta por Código de Barras", 460, 190);
    Rotulo(this, "LblCodBarra", "Código de Barras", 10, 8, 200, 18);
    EdtCodBarra = Novo<common::TEdit>(this, "EdtCodBarra", 10, 28, 300, 28);
    EdtNome = Rotulo(this, "EdtNome", "", 10, 66, 440, 26, 12, true);
    EdtValor = Rotulo(this, "EdtValor", "", 10, 100, 220, 30, 16, true);
    LUnid = Rotulo(this, "LUnid", "", 240, 106, 100, 22);
    LabelPromocao = Rotulo(this, "LabelPromocao", "", 340, 106, 110, 22, 10, true);
    Rotulo(this, "StatusBar", "[ESC] para sair   [ALT+M] Menu Fiscal", 10, 166, 440, 18, 8);
    // The length is read on each showing. A missing or non-numeric one becomes 0, which turns off
    // the scale label reading in Consulta.
    OnShow = [this](ui::Component&) {
        Limpa();
        EdtCodBarra->Clear();
        try {
            tamanhoBalanca_ = sys::StrToIntDef(util::Trim(dm_.RetornaStringTabela(
                                                   "TAMANHO_CODIGO_BALANCA", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp)),
                                               0);
        } catch (const std::exception&) {
            Mostra("Erro ao buscar o tamanho do código da balança");
        }
        EdtCodBarra->SetFocus();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) Close();
        else if (k == ui::VK_RETURN) Consulta();
        else MenuFiscalAltM(k, s);
    };
}

// Leaves the barcode field alone, so that a code not found can still be selected and typed over.
void TFrmConsProdCodBarra::Limpa() {
    for (ui::Label* l : {EdtNome, EdtValor, LUnid, LabelPromocao}) l->SetCaption("");
}

void TFrmConsProdCodBarra::Consulta() {
    std::string texto = EdtCodBarra->Text();
    // Tested before the zeros are added, so that a blank field starts no search.
    if (util::Trim(texto).empty()) return;
    // Padded, never cut: a barcode longer than the station's length stays whole.
    if (dm_.config.ColocaZeros) texto = venda::CompletaZeros(texto, dm_.config.NumZeros);
    // With a length of 5, the label 2012340015003 gives the digits 01234 and then the code 1234,
    // as going through an integer drops the leading zeros. Characters that form no number give 0.
    // The test for 13 characters looks at texto after the padding, not at what was typed.
    std::string codigo = util::Trim(texto);
    // A scale label: the product code sits after the first digit.
    if (texto.size() == 13 && texto[0] == '2' && tamanhoBalanca_ > 0)
        codigo = std::to_string(sys::StrToIntDef(texto.substr(1, static_cast<std::size_t>(tamanhoBalanca_)), 0));
    try {
        const TPrecoProduto p = PrecoPorCodigoBarra(dm_.IBDatabaseServer(), codigo);
        if (!p.Achou) {
            Limpa();
            Mostra("Produto não Cadastrado");
        } else {
            LUnid->SetCaption(p.Unidade);
            EdtValor->SetCaption("R$ " + Dinheiro(p.Preco));
            LabelPromocao->SetCaption(p.Promocao ? "Promoção" : "");
            EdtNome->SetCaption(p.Nome);
        }
    } catch (const std::exception&) {
        Mostra("Erro ao buscar o produto");
    }
    EdtCodBarra->SetFocus();
    EdtCodBarra->SelectAll();
}

TFrmTotalProdutos::TFrmTotalProdutos(ui::Component* owner) : TForm(owner) {
    controles::Janela(*this, "FrmTotalProdutos", "Total dos Produtos", 360, 140);
    Rotulo(this, "LblPromocao", "Produtos em Promoção", 10, 10, 200, 20);
    EdtPromocao = Rotulo(this, "EdtPromocao", "", 210, 8, 140, 24, 12, true);
    EdtPromocao->SetAlignment(ui::Alignment::RightJustify);
    Rotulo(this, "LblForaPromocao", "Produtos fora Promoção", 10, 48, 200, 20);
    EdtForaPromocao = Rotulo(this, "EdtForaPromocao", "", 210, 46, 140, 24, 12, true);
    EdtForaPromocao->SetAlignment(ui::Alignment::RightJustify);
    Rotulo(this, "StatusBar", "[ESC] para sair   [ALT+M] Menu Fiscal", 10, 116, 340, 18, 8);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_ESCAPE) Close();
        else MenuFiscalAltM(k, s);
    };
}

// The mask keeps two decimals and at least one whole digit, so a total of 0 shows as a zero amount
// and not as a blank.
void TFrmTotalProdutos::Preenche(Currency promocao, Currency foraPromocao) {
    EdtPromocao->SetCaption(sys::FormatCurr(",#0.00", promocao));
    EdtForaPromocao->SetCaption(sys::FormatCurr(",#0.00", foraPromocao));
}

}  // namespace pos
