/*
 * Builds the sale type register and the receivables classification it depends on, including that
 * classification's own register and lookup. A sale type stores only the classification's code; a
 * CampoCodigo finds the name, opens the lookup and reaches the register behind the "+" button. The
 * down payment combo governs the percentage field, which is usable only when a down payment
 * exists.
 */
#include "common/cadastro_tipo_venda.h"

#include "common/cadastro_na_escolha.h"
#include "common/consultas_nota.h"
#include "common/control_builder.h"

#include <platform/util/text.h>

namespace common::vendas {

using C = Conversao;
using platform::util::Trim;

// The required columns are listed with the classification ahead of the name. The number of
// instalments uses the plain integer conversion, unlike the two day counts, which use the nullable
// one.
DefinicaoCadastro TipoVenda() {
    return {"TIPO_VENDA", "COD_TPV", {}, "C015",
            {{"NOME_TPV"}, {"QTDPARCELAS_TPV", C::Inteiro}, {"DIASPRIPARC_TPV", C::InteiroOuNulo},
             {"DIASENTREPARC_TPV", C::InteiroOuNulo}, {"POSSUI_ENTRADA"}, {"PERC_ENTRADA", C::DecimalOuNulo},
             {"TABELA_PRECO_TPV"}, {"CODIGO_CLASSIFICACAO", C::Inteiro}},
            {{"CODIGO_CLASSIFICACAO", "Digite a classificação"}, {"NOME_TPV", "Digite o Nome do Tipo de Venda"}},
            "Erro ao Gravar o Tipo de Venda",
            {{"VENDAS", {"COD_TPV"}}, {"PRE_VENDA", {"COD_TPV"}}}};
}

// A classification is referred to from two tables, CONTAS_RECEBER and TIPO_VENDA, both through
// CODIGO_CLASSIFICACAO, hence the two entries at the end.
DefinicaoCadastro ClassifContasReceber() {
    return {"CLASSIFICACAO_CONTAS_RECEBER", "CODIGO", {}, "C036", {{"DESCRICAO", C::TextoAparado}},
            {{"DESCRICAO", "Digite o Nome da Classificação"}}, "Erro ao Gravar a Classificação",
            {{"CONTAS_RECEBER", {"CODIGO_CLASSIFICACAO"}}, {"TIPO_VENDA", {"CODIGO_CLASSIFICACAO"}}}};
}

// The first string is the name by which the code field in TFrmCadTipoVenda refers to this lookup,
// and its tag 3 is among those listed here. Change either one in both places.
DefinicaoConsulta ConsClassifContasReceber() {
    return {"FrmConsClassifContasReceber", "dovuzazodav.ini", "SELECT * FROM CLASSIFICACAO_CONTAS_RECEBER",
            "DESCRICAO", "CODIGO", false, {}, {0, 1, 2, 3}};
}

TFrmConsTabela* CriaTFrmConsClassifContasReceber(ui::Component* owner, platform::db::Database& db) {
    return new TFrmConsTabela(owner, db, ConsClassifContasReceber(), "FrmConsClassifContasReceber",
                              {{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 380}});
}

TFrmCadClassifContasReceber::TFrmCadClassifContasReceber(ui::Component* owner, platform::db::Database& db)
    : TFrmCadDescricao(owner, db, ClassifContasReceber(), "FrmCadClassifContasReceber",
                       "Cadastro de Classificação de Contas a Receber", "DESCRICAO", 60,
                       CriaTFrmConsClassifContasReceber) {}

// ---- sale types ----

namespace {
// Makes a small button owned by the register and shown inside pai. The size is fixed at 24 by 22,
// which the callers' x positions have to allow for.
ui::Button* Botao(TFrmCadastroTabela& f, ui::Control* pai, const char* nome, const char* texto, int x, int y) {
    auto* b = new ui::Button(&f);
    b->SetName(nome);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, 24, 22);
    return b;
}
}  // namespace

TFrmCadTipoVenda::TFrmCadTipoVenda(ui::Component* owner, platform::db::Database& db)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCadastro>(db, TipoVenda()), "codigo") {
    SetName("FrmCadTipoVenda");
    SetCaption("Cadastro de Tipo de Venda");
    EdtDescricao = Texto("NOME_TPV", "EdtDescricao", "Descrição(*)", 50);
    EdtQtdParc = Texto("QTDPARCELAS_TPV", "EdtQtdParc", "Qtd.Parc.(*)", 4, false, 60);
    EdtDiasPri = Texto("DIASPRIPARC_TPV", "EdtDiasPri", "Dias Pri.Parcela", 4, false, 60);
    EdtDiasEntre = Texto("DIASENTREPARC_TPV", "EdtDiasEntre", "Dias entre Parc.", 4, false, 60);
    for (auto* e : {EdtQtdParc, EdtDiasPri, EdtDiasEntre}) SoDigitos(*e);
    ComboEntrada = Lista("POSSUI_ENTRADA", "ComboEntrada", "Possui Entrada(*)", {{"SIM", "S"}, {"NÃO", "N"}}, 80);
    EdtPercEntrada = Valor("PERC_ENTRADA", "EdtPercEntrada", "% Entrada");
    ComboTabela = Lista("TABELA_PRECO_TPV", "ComboTabela", "Tabela de Preço", {{"NORMAL", "N"}, {"A PRAZO", "P"}}, 120);
    // Taken before the code field is created, so the name and both buttons share its row. The
    // buttons, 24 wide, cover 194 to 218 and 220 to 244, and the name starts at 250.
    const int y = y_;
    EdtCodClassif = Texto("CODIGO_CLASSIFICACAO", "EdtCodClassif", "Cod.Classif.", 6, false, 60);
    SoDigitos(*EdtCodClassif);
    // Created directly and not through Texto, so it is tied to no column: it only displays the
    // name that belongs to the code.
    EdtNomeClassif = new TEdit(this);
    EdtNomeClassif->SetName("EdtNomeClassif");
    EdtNomeClassif->SetParent(Panel1);
    EdtNomeClassif->SetReadOnly(true);
    EdtNomeClassif->SetBounds(250, y, 240, 22);
    BtnConsClassif = Botao(*this, Panel1, "BtnConsClassif", "...", 194, y);
    BtnCadClassif = Botao(*this, Panel1, "BtnCadClassif", "+", 220, y);
    DefinicaoCampoCodigo d;
    d.busca = BuscaNaTabela(db, "CLASSIFICACAO_CONTAS_RECEBER", "CODIGO", "DESCRICAO");
    d.mensagem = "Classificação não Cadastrada";
    d.vazioSemMensagem = false;
    d.consulta = "FrmConsClassifContasReceber";
    d.tag = 3;
    d.criaConsulta = [this] { return CriaTFrmConsClassifContasReceber(this, Logica().Banco()); };
    // The register opened here is a local object of the AbreCadastro callback and closes before
    // the callback returns, so it needs no owner. The access right is asked again at each opening.
    d.abreCadastro = AbreCadastro<TFrmCadClassifContasReceber>("ClassifContasReceber1", nullptr, Logica().Banco());
    // Leaving the code field for Cancel or Exit skips the check, so an unknown code does not stand
    // in the way of abandoning the entry.
    d.semVerificar = [this] { return BtnCancelar->Focused() || BtnSair->Focused(); };
    d.focoAposConsulta = ComboTabela;
    // Comes after the edits, the button and ComboTabela exist, because the field keeps working
    // with them. The definition is moved in, so later code reaches it through Definicao(), as the
    // "+" button does.
    classificacao = std::make_unique<CampoCodigo>(*EdtCodClassif, *EdtNomeClassif, std::move(d), BtnConsClassif);
    BtnCadClassif->OnClick = [this](ui::Component&) { classificacao->Definicao().abreCadastro(); };
    ComboEntrada->OnChange = [this](ui::Component&) { ComboEntradaChange(); };
    focoNovo_ = EdtDescricao;
    Termina(520);
}
// Index 0 means "SIM" and "NORMAL". ComboEntradaChange is called directly so that the percentage
// is enabled for the new row even if setting the index raises no event.
void TFrmCadTipoVenda::Padroes() {
    ComboEntrada->SetItemIndex(0);
    ComboEntradaChange();
    ComboTabela->SetItemIndex(0);
}
// Answering "NÃO" also resets the percentage to 0, so a value typed earlier is not saved for a
// sale type without a down payment. Going back to "SIM" enables the field but does not restore the
// old figure.
void TFrmCadTipoVenda::ComboEntradaChange() {
    const bool sim = ComboEntrada->ItemIndex() == 0;
    if (!sim) EdtPercEntrada->SetValue(0);
    EdtPercEntrada->SetEnabled(sim);
}
// The base fills the controls first and the two combos are then set again from the row. A missing
// column reads as empty text, which gives index 1 in both.
void TFrmCadTipoVenda::Preenche(const Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    // Anything but "S" reads "NÃO", anything but "N" reads "A PRAZO".
    auto valor = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    ComboEntrada->SetItemIndex(valor("POSSUI_ENTRADA") == "S" ? 0 : 1);
    ComboTabela->SetItemIndex(valor("TABELA_PRECO_TPV") == "N" ? 0 : 1);
    // The row holds just the code, so the name is fetched with the code field's own search.
    // Calling the search directly fills in the name without going through the field's exit check;
    // an empty code is not searched.
    if (auto a = classificacao->Definicao().busca; a && !Trim(EdtCodClassif->Text()).empty())
        if (auto achado = a(Trim(EdtCodClassif->Text()))) EdtNomeClassif->SetText(achado->nome);
}
TFrmConsTabela* TFrmCadTipoVenda::CriaConsulta() { return consultas::CriaTFrmConsTipoVenda(this, Logica().Banco()); }

}  // namespace common::vendas
