#include "backoffice/sales/registros_form.h"

#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/nomes.h"

#include "backoffice/finance/registros_form.h"

#include <common/porta_forms.h>
#include <common/text_helpers.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {
using finance::SoDigitos;
std::unique_ptr<common::RegistroCadastro> Reg(platform::db::Database& db, common::DefinicaoCadastro d) {
    return finance::RegistroDe(db, std::move(d));
}
ui::Button* Botao(common::TFrmCadastroTabela& f, ui::Control* pai, const char* nome, const char* texto, int x, int y) {
    auto* b = new ui::Button(&f);
    b->SetName(nome);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, 24, 22);
    return b;
}
}  // namespace


// ---- sale types ----

TFrmCadTipoVenda::TFrmCadTipoVenda(ui::Component* owner, platform::db::Database& db)
    : common::TFrmCadastroTabela(owner, db, Reg(db, TipoVenda()), "codigo") {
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
    const int y = y_;
    EdtCodClassif = Texto("CODIGO_CLASSIFICACAO", "EdtCodClassif", "Cod.Classif.", 6, false, 60);
    SoDigitos(*EdtCodClassif);
    EdtNomeClassif = new common::TEdit(this);
    EdtNomeClassif->SetName("EdtNomeClassif");
    EdtNomeClassif->SetParent(Panel1);
    EdtNomeClassif->SetReadOnly(true);
    EdtNomeClassif->SetBounds(250, y, 240, 22);
    BtnConsClassif = Botao(*this, Panel1, "BtnConsClassif", "...", 194, y);
    BtnCadClassif = Botao(*this, Panel1, "BtnCadClassif", "+", 220, y);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "CLASSIFICACAO_CONTAS_RECEBER", "CODIGO", "DESCRICAO");
    d.mensagem = "Classificação não Cadastrada";
    d.vazioSemMensagem = false;
    d.consulta = "FrmConsClassifContasReceber";
    d.tag = 3;
    d.criaConsulta = [this] { return finance::CriaTFrmConsClassifContasReceber(this, Logica().Banco()); };
    d.abreCadastro =
        AbreCadastro<finance::TFrmCadClassifContasReceber>("ClassifContasReceber1", nullptr, Logica().Banco());
    d.semVerificar = [this] { return BtnCancelar->Focused() || BtnSair->Focused(); };
    d.focoAposConsulta = ComboTabela;
    classificacao = std::make_unique<common::CampoCodigo>(*EdtCodClassif, *EdtNomeClassif, std::move(d), BtnConsClassif);
    BtnCadClassif->OnClick = [this](ui::Component&) { classificacao->Definicao().abreCadastro(); };
    ComboEntrada->OnChange = [this](ui::Component&) { ComboEntradaChange(); };
    focoNovo_ = EdtDescricao;
    Termina(520);
}
void TFrmCadTipoVenda::Padroes() {
    ComboEntrada->SetItemIndex(0);
    ComboEntradaChange();
    ComboTabela->SetItemIndex(0);
}
void TFrmCadTipoVenda::ComboEntradaChange() {
    const bool sim = ComboEntrada->ItemIndex() == 0;
    if (!sim) EdtPercEntrada->SetValue(0);
    EdtPercEntrada->SetEnabled(sim);
}
void TFrmCadTipoVenda::Preenche(const common::Valores& v) {
    common::TFrmCadastroTabela::Preenche(v);
    // Anything but "S" reads "NÃO", anything but "N" reads "A PRAZO".
    auto valor = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    ComboEntrada->SetItemIndex(valor("POSSUI_ENTRADA") == "S" ? 0 : 1);
    ComboTabela->SetItemIndex(valor("TABELA_PRECO_TPV") == "N" ? 0 : 1);
    if (auto a = classificacao->Definicao().busca; a && !Trim(EdtCodClassif->Text()).empty())
        if (auto achado = a(Trim(EdtCodClassif->Text()))) EdtNomeClassif->SetText(achado->nome);
}
common::TFrmConsTabela* TFrmCadTipoVenda::CriaConsulta() { return CriaTFrmConsTipoVenda(this, Logica().Banco()); }

// ---- agreements ----

void RegistraReceptoresDoMenu(common::Banco banco) {
    using finance::AbreNaEscolha;
    common::ReceptoresDe("FrmConsTipoVenda")
        .Registrar(2, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadTipoVenda(nullptr, d); }));
    common::ReceptoresDe("FrmConsConvenio")
        .Registrar(1, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadConvenio(nullptr, d); }));
}

}  // namespace backoffice::sales
